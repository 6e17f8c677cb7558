// The browser backend of Window: the page's canvas (#canvas) with a WebGL2 context, and
// the page's mouse, touch, key and visibility events. Under node there is no page, so no
// window opens and the program runs headless only.
//
// The browser calls the event callbacks between frames; they queue the events here, in
// the canvas's CSS pixels, and Pump hands them to the game as SDL would: the first
// finger down is also the pointer, the others are touches only.
#include "platform/app/Window.h"

#include "platform/input/KeyTable.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";

struct PageEvents {
  std::vector<InputEvent> queue;  // positions in CSS pixels of the canvas
  long pointerFinger = -1;        // the finger that is also the pointer; -1: none down
  bool hidden = false;
};

PageEvents& Events() {
  static PageEvents events;
  return events;
}

InputEvent At(InputEvent::Type type, long x, long y) {
  return InputEvent(type, glm::vec2(static_cast<float>(x), static_cast<float>(y)));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  PageEvents& ev = Events();
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    ev.queue.push_back(At(InputEvent::Type::PointerMove, e->targetX, e->targetY));
    return EM_FALSE;
  }
  if (e->button != 0) return EM_FALSE;
  ev.queue.push_back(At(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Type::PointerDown
                                                           : InputEvent::Type::PointerUp,
                        e->targetX, e->targetY));
  return EM_TRUE;
}

// Handled touches are not turned into mouse events by the browser, nor scroll or zoom.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  PageEvents& ev = Events();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    InputEvent::Type touch = InputEvent::Type::TouchMove;
    InputEvent::Type pointer = InputEvent::Type::PointerMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      touch = InputEvent::Type::TouchDown;
      pointer = InputEvent::Type::PointerDown;
      if (ev.pointerFinger < 0) ev.pointerFinger = t.identifier;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      touch = InputEvent::Type::TouchUp;
      pointer = InputEvent::Type::PointerUp;
    }
    InputEvent finger = At(touch, t.targetX, t.targetY);
    finger.finger = static_cast<int>(t.identifier);
    ev.queue.push_back(finger);
    if (t.identifier == ev.pointerFinger) {
      ev.queue.push_back(At(pointer, t.targetX, t.targetY));
      if (pointer == InputEvent::Type::PointerUp) ev.pointerFinger = -1;
    }
  }
  return EM_TRUE;
}

// The page's key names (KeyboardEvent.key) that differ from SDL's.
KeyCode KeyOf(const char* key) {
  static const struct {
    const char* page;
    const char* sdl;
  } kNames[] = {{"Enter", "Return"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"},
                {"ArrowDown", "Down"}, {" ", "Space"},     {"Control", "Left Ctrl"}, {"Shift", "Left Shift"},
                {"Alt", "Left Alt"}};
  for (const auto& n : kNames)
    if (std::strcmp(key, n.page) == 0) return TableKeyFromName(n.sdl);
  const size_t length = std::strlen(key);
  if (length == 1) {
    const unsigned char c = static_cast<unsigned char>(key[0]);
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
  }
  return TableKeyFromName(key);
}

// Whether a KeyboardEvent.key is the one character the key types (named keys such as
// "Enter" or "Shift" are longer words): one printable ASCII character, or one UTF-8
// sequence.
bool TypesText(const char* key) {
  const size_t length = std::strlen(key);
  const unsigned char first = static_cast<unsigned char>(key[0]);
  if (length == 1) return first >= ' ' && first != 127;
  const size_t sequence = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  return sequence == length;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (e->repeat && type == EMSCRIPTEN_EVENT_KEYDOWN) return EM_FALSE;
  const KeyCode key = KeyOf(e->key);
  if (key == 0) return EM_FALSE;
  PageEvents& ev = Events();
  InputEvent k(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
  k.key = key;
  ev.queue.push_back(k);
  // A key that types a character is also that text.
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->ctrlKey && !e->metaKey && TypesText(e->key)) {
    InputEvent t(InputEvent::Type::Text);
    t.text = e->key;
    ev.queue.push_back(t);
  }
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Events().hidden = e->hidden;
  return EM_FALSE;
}

}  // namespace

Window::~Window() {
  if (context_) emscripten_webgl_destroy_context(reinterpret_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool Window::DisplayAvailable() { return EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0; }

const char* Window::NoDisplayReason() { return "this is the program for node, which has no page to draw in"; }

bool Window::CanDrawOffscreen() { return false; }

bool Window::Open(const std::string&, bool hidden, std::string* error) {
  if (hidden || !DisplayAvailable()) {
    *error = NoDisplayReason();
    return false;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;  // the outline highlight
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    *error = "this browser has no WebGL2";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  context_ = reinterpret_cast<void*>(context);

  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  UpdateSize();
  return true;
}

bool Window::SetIcon(const TexturePixels&) { return false; }  // the page's manifest names the icon

// The canvas is drawn at the device's pixel ratio: its CSS size (set by the page) times
// the ratio, in whole pixels.
void Window::UpdateSize() {
  double cssWidth = kDefaultWidth, cssHeight = kDefaultHeight;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int oldWidth = 0, oldHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &oldWidth, &oldHeight);
  if (width != oldWidth || height != oldHeight) emscripten_set_canvas_element_size(kCanvas, width, height);
  pixelScale_ = static_cast<float>(ratio);
  pointers_.Resize(glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)),
                   glm::vec2(static_cast<float>(width), static_cast<float>(height)));
}

glm::ivec2 Window::drawableSize() const {
  int width = kDefaultWidth, height = kDefaultHeight;
  if (context_) emscripten_get_canvas_element_size(kCanvas, &width, &height);
  return {width, height};
}

bool Window::Pump(Input& input) {
  UpdateSize();  // the page resizes the canvas with the browser's window or the phone's turn
  PageEvents& ev = Events();
  minimized_ = ev.hidden;
  for (InputEvent& e : ev.queue) {
    if (e.type != InputEvent::Type::KeyDown && e.type != InputEvent::Type::KeyUp && e.type != InputEvent::Type::Text)
      e.position = pointers_.FromWindow(e.position);
    input.Push(std::move(e));
  }
  ev.queue.clear();
  return true;  // the page is closed by the browser, never by the game
}

void Window::Present() {}  // the browser shows the canvas when the frame returns

}  // namespace platform

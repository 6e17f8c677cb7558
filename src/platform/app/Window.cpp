#include "platform/app/Window.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// The GL driver keeps a few allocations of its own until the process ends; they
// are not ours to report. Its libraries stay loaded (see PinDriver) so that the
// leak check can still name them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libglapi.so\nleak:libLLVM\n";
}
#endif

namespace platform {

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Sanitizer builds: keeps the GL driver's libraries loaded to the end of the process.
void PinDriver() {
#if defined(__SANITIZE_ADDRESS__)
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

const char* Window::NoDisplayReason() { return "DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset"; }

bool Window::CanDrawOffscreen() { return true; }

bool Window::Open(const std::string& title, bool hidden, std::string* error) {
  // A hidden window on a machine without a display (CI, a server) still gets a
  // real GL context: Mesa's software renderer through SDL's offscreen driver.
  if (hidden && !DisplayAvailable())
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // The same shaders must run on phones: ask for an ES 3.0 context first; a
  // desktop driver without ES gets a 3.3 core context (the shaders swap headers).
  struct Attempt {
    int profile, major, minor;
    const char* name;
  };
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
                              {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"}};
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  std::string tried;
  for (const Attempt& a : attempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outline highlight
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                               kDefaultHeight, flags);
    if (!window_) {
      *error = std::string("cannot open a window: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    tried += std::string(tried.empty() ? "" : "; ") + a.name + ": " + SDL_GetError();
    // The window's surface was made for that kind of context; the next kind needs a new one.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    *error = "cannot create an OpenGL context (" + tried + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  PinDriver();
  SDL_GL_SetSwapInterval(1);  // vsync where the driver has it
  UpdateSize();
  return true;
}

bool Window::SetIcon(const TexturePixels& icon) {
  if (!window_ || !icon.valid()) return false;
  // SDL reads the pixels while it sets the icon and keeps no pointer to them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
  return true;
}

bool Window::Resize(glm::ivec2 points) {
  if (!window_) return false;
  SDL_SetWindowSize(window_, points.x, points.y);
  UpdateSize();
  return true;
}

void Window::UpdateSize() {
  int w = kDefaultWidth, h = kDefaultHeight;
  SDL_GetWindowSize(window_, &w, &h);
  const glm::vec2 drawable = drawableSize();
  pixelScale_ = w > 0 ? drawable.x / static_cast<float>(w) : 1.0f;
  pointers_.Resize(glm::vec2(w, h), drawable);
}

glm::ivec2 Window::drawableSize() const {
  int w = kDefaultWidth, h = kDefaultHeight;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

bool Window::Pump(Input& input) {
  SDL_Event e;
  bool open = true;
  auto toPixels = [&](Sint32 x, Sint32 y) { return pointers_.FromWindow(glm::vec2(x, y)); };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        input.Push({InputEvent::Type::PointerMove, toPixels(e.motion.x, e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        input.Push({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                    toPixels(e.button.x, e.button.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Fingers come in 0..1 of the window; SDL also turns the first finger into mouse events.
        InputEvent t{e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                     : e.type == SDL_FINGERUP   ? InputEvent::Type::TouchUp
                                                : InputEvent::Type::TouchMove,
                     pointers_.FromFraction({e.tfinger.x, e.tfinger.y})};
        t.finger = static_cast<int>(e.tfinger.fingerId);
        input.Push(t);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        {
          InputEvent k{e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp};
          k.key = static_cast<KeyCode>(e.key.keysym.sym);
          input.Push(k);
        }
        break;
      case SDL_TEXTINPUT: {
        InputEvent t{InputEvent::Type::Text};
        t.text = e.text.text;
        input.Push(t);
        break;
      }
      default: break;
    }
  }
  return open;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform

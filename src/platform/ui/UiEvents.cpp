#include "platform/ui/UiEvents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace platform::ui {

namespace {

// What one finger's press took hold of: at most one of them.
struct Press {
  Ref<Button> button;  // clicked if the release is over it
  Ref<Toggle> toggle;  // flipped if the release is over it
  Ref<Slider> slider;  // follows the finger until the release
};

// What the interface of one world remembers between calls.
struct PointerState {
  glm::ivec2 laidOutFor{0};       // the screen size the canvases were last laid out for
  std::map<int, Press> armed;     // by finger: what the press began on
};

// Reused by every DrawList call of one world.
struct DrawScratch {
  std::vector<Canvas*> canvases;
  // Every outermost canvas in scene order, switched on or not, as of a structure revision.
  std::vector<Canvas*> outermost;
  uint64_t revision = ~uint64_t{0};
  std::vector<DrawItem> hitTest;  // the list a hit test takes, kept for its memory
};

// What the group faders above a control say.
struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

template <typename T>
T* NearestUp(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

// The controls of `object` and below on the root canvas `root`, whose world-to-local
// matrix is `rootFromWorld` (one inverse for the whole canvas).
void CollectControls(SceneObject& object, GroupState group, const Canvas& root, const glm::mat4& rootFromWorld,
                     std::vector<DrawItem>& out) {
  if (!object.activeInHierarchy()) return;
  for (const auto& c : object.components())
    if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && !canvas->isActiveAndEnabled()) return;
  for (const auto& c : object.components())
    if (auto* fader = dynamic_cast<const GroupFader*>(c.get()); fader && fader->isActiveAndEnabled()) {
      group.alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
      group.blocksRaycasts = group.blocksRaycasts && fader->blocksRaycasts;
    }
  for (const auto& c : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->isActiveAndEnabled()) continue;
    const UiRect* rect = graphic->rect();
    if (!rect) continue;
    DrawItem item;
    item.graphic = graphic;
    item.canvas = &root;
    item.toCanvas = rect->ToCanvas(root, rootFromWorld);
    item.corners = rect->ScreenCorners(root, item.toCanvas);
    item.alpha = group.alpha;
    item.pixelsPerUnit = rect->PixelsPerUnit(root, item.toCanvas);
    item.blocksPointer = graphic->raycastTarget && group.blocksRaycasts && group.alpha > 0.0f;
    out.push_back(item);
  }
  for (size_t i = 0; i < object.childCount(); ++i)
    CollectControls(*object.GetChild(i), group, root, rootFromWorld, out);
}

// The control a press on `hit` takes hold of: the nearest button, toggle or slider
// on it or above it.
Press PressAt(SceneObject* hit) {
  Press press;
  for (SceneObject* o = hit; o; o = o->parent()) {
    press.button = o->GetComponent<Button>();
    press.toggle = o->GetComponent<Toggle>();
    press.slider = o->GetComponent<Slider>();
    if (press.button || press.toggle || press.slider) break;
  }
  return press;
}

// Sibling indices from the root down: the order in which a depth-first walk of the
// scene meets the object.
std::vector<size_t> ScenePlace(World& world, const SceneObject& object) {
  std::vector<size_t> place;
  const SceneObject* top = &object;
  for (; top->parent(); top = top->parent()) place.push_back(top->transform().GetSiblingIndex());
  const std::vector<SceneObject*>& roots = world.roots();
  place.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), top) - roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

// The outermost canvases, in scene order: canvases below one are nested in it,
// whether it is switched on or not. Only canvases that have woken can be drawn, so
// the search runs over those, never over the whole scene.
void FindOutermostCanvases(World& world, std::vector<Canvas*>& out) {
  std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
  for (Canvas* canvas : Canvas::AwakeCanvases(world)) {
    // An object's first canvas stands for it, as GetComponent answers.
    const SceneObject& object = canvas->gameObject();
    if (object.GetComponent<Canvas>() == canvas && canvas->isRootCanvas())
      placed.emplace_back(ScenePlace(world, object), canvas);
  }
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  for (const auto& p : placed) out.push_back(p.second);
}

}  // namespace

// --- screen ------------------------------------------------------------------------------

glm::vec2 ScreenSize(World& world) {
  const Screen& screen = world.Static<Screen>();
  return {screen.width, screen.height};
}

void SetScreenSize(World& world, glm::ivec2 pixels) {
  Screen& screen = world.Static<Screen>();
  screen.width = std::max(1, pixels.x);
  screen.height = std::max(1, pixels.y);
  Layout(world);
}

bool IsOnScreen(World& world, glm::vec2 pixel) {
  const glm::vec2 size = ScreenSize(world);
  return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= size.x && pixel.y <= size.y;
}

void Layout(World& world) {
  const Screen& screen = world.Static<Screen>();
  PointerState& state = world.Static<PointerState>();
  glm::ivec2 size(screen.width, screen.height);
  if (size == state.laidOutFor) return;
  state.laidOutFor = size;
  // A canvas that has not woken yet lays itself out for the current screen when it does.
  for (Canvas* canvas : Canvas::AwakeCanvases(world))
    if (canvas->isRootCanvas()) canvas->Refresh(glm::vec2(size));
}

// --- drawing ------------------------------------------------------------------------------

std::vector<DrawItem> DrawList(World& world) {
  std::vector<DrawItem> items;
  DrawList(world, items);
  return items;
}

void DrawList(World& world, std::vector<DrawItem>& out) {
  Layout(world);
  DrawScratch& scratch = world.Static<DrawScratch>();
  if (scratch.revision != world.structureRevision()) {
    scratch.revision = world.structureRevision();
    FindOutermostCanvases(world, scratch.outermost);
  }
  std::vector<Canvas*>& canvases = scratch.canvases;
  canvases.clear();
  // A canvas destroyed this frame is gone at once, though the scene drops it at the frame's end.
  for (Canvas* canvas : scratch.outermost)
    if (canvas->isActiveAndEnabled() && !canvas->destroyPending()) canvases.push_back(canvas);
  // Insertion sort: stable without the buffer std::stable_sort allocates, and the
  // handful of canvases is nearly always in order already.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  out.clear();
  for (Canvas* canvas : canvases)
    CollectControls(canvas->gameObject(), GroupState{}, *canvas, canvas->transform().worldToLocalMatrix(), out);
}

// --- hit tests --------------------------------------------------------------------------------

SceneObject* ControlAt(World& world, glm::vec2 pixel) {
  std::vector<DrawItem>& items = world.Static<DrawScratch>().hitTest;
  DrawList(world, items);
  return ControlAt(items, pixel);
}

SceneObject* ControlAt(const std::vector<DrawItem>& items, glm::vec2 pixel) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->blocksPointer && it->graphic->rect()->ContainsScreenPoint(pixel, *it->canvas, it->toCanvas))
      return &it->graphic->gameObject();
  return nullptr;
}

bool IsPointerOverControl(World& world, glm::vec2 pixel) { return ControlAt(world, pixel) != nullptr; }

std::optional<glm::vec2> ControlCenter(World& world, const SceneObject& control) {
  return ControlPoint(world, control, glm::vec2(0.5f));
}

std::optional<glm::vec2> ControlPoint(World& world, const SceneObject& control, glm::vec2 fraction) {
  Layout(world);
  const UiRect* rect = control.GetComponent<UiRect>();
  if (!rect || !control.activeInHierarchy()) return std::nullopt;
  const Canvas* canvas = rect->canvas();
  if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
  // Corners: lower-left, upper-left, upper-right, lower-right; the fraction runs from the top left.
  const std::array<glm::vec2, 4> c = rect->ScreenCorners();
  const glm::vec2 top = glm::mix(c[1], c[2], fraction.x);
  const glm::vec2 bottom = glm::mix(c[0], c[3], fraction.x);
  return glm::mix(top, bottom, fraction.y);
}

// --- events ---------------------------------------------------------------------------------------

void PointerDown(World& world, glm::vec2 pixel, int finger) {
  SceneObject* hit = ControlAt(world, pixel);

  InputField* field = hit ? NearestUp<InputField>(*hit) : nullptr;
  InputField* focused = InputField::Focused(world);
  if (focused && focused != field) focused->DeactivateInputField();
  if (field) field->ActivateInputField();

  std::map<int, Press>& armed = world.Static<PointerState>().armed;
  armed.erase(finger);
  Press press = PressAt(hit);
  if (press.button && !press.button->IsInteractable()) press.button.reset();
  if (press.toggle && !press.toggle->IsInteractable()) press.toggle.reset();
  if (press.slider && !press.slider->IsInteractable()) press.slider.reset();
  if (!press.button && !press.toggle && !press.slider) return;
  armed[finger] = press;
  // A slider's value jumps to where the finger lands, as on a phone.
  if (press.slider) press.slider->DragTo(pixel);
}

void PointerHeld(World& world, glm::vec2 pixel, int finger) {
  std::map<int, Press>& armed = world.Static<PointerState>().armed;
  auto it = armed.find(finger);
  if (it != armed.end() && it->second.slider) it->second.slider->DragTo(pixel);
}

void PointerUp(World& world, glm::vec2 pixel, int finger) {
  std::map<int, Press>& armed = world.Static<PointerState>().armed;
  auto it = armed.find(finger);
  if (it == armed.end()) return;
  const Press pressed = it->second;
  armed.erase(it);
  if (pressed.slider) {
    pressed.slider->DragTo(pixel);
    return;
  }
  const Press released = PressAt(ControlAt(world, pixel));
  if (pressed.button && released.button == pressed.button) pressed.button->Click();
  if (pressed.toggle && released.toggle == pressed.toggle) pressed.toggle->Click();
}

void TextInput(World& world, std::string_view utf8) {
  if (InputField* field = InputField::Focused(world)) field->AppendText(utf8);
}

void KeyDown(World& world, int32_t key) {
  InputField* field = InputField::Focused(world);
  if (!field) return;
  if (key == kKeyBackspace)
    field->Backspace();
  else if (key == kKeyReturn || key == kKeyKeypadEnter)
    field->Submit();
}

bool HasTextFocus(World& world) { return InputField::Focused(world) != nullptr; }

}  // namespace platform::ui

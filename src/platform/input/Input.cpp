/*
 * Queued pointer, touch, key and text events become the state the game polls during a frame, and
 * presses become calls on scene objects or UI controls. BeginFrame clears the previous frame's
 * edges and drains the queue in order; DispatchTaps must follow it, since it acts on the press and
 * release flags and positions left there. An object hit by a press is remembered across frames so
 * that holding keeps dragging it until the release. Key names are converted both ways by free
 * functions that share the "code:" form.
 */
#include "platform/input/Input.h"

#include "platform/input/KeyNames.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

constexpr float kPickDistance = 1000.0f;  // world units: farther than anything in a room
constexpr uint32_t kPickLayers = ~(1u << 2);  // layer 2 is never picked (ignore-raycast)

// Keys SDL has no name for (some layouts' own letters) are written by their code.
constexpr std::string_view kCodePrefix = "code:";

bool Has(const std::vector<KeyCode>& keys, KeyCode k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  if (name.starts_with(kCodePrefix)) {
    const std::string_view digits = name.substr(kCodePrefix.size());
    KeyCode code = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The whole suffix must be a positive number: "code:12" gives 12, while "code:12x" stops
    // before the end, "code:-5" is not positive and an overflowing number sets ec, so these give
    // 0.
    return ec == std::errc() && p == digits.data() + digits.size() && code > 0 ? code : 0;
  }
  return BackendKeyFromName(std::string(name));
}

std::string KeyNameOf(KeyCode key) {
  const std::string name = BackendKeyName(key);
  // A backend name is used only if it reads back as the same key; a name that leads to another key
  // would break a saved binding, so the numeric form is written instead.
  if (!name.empty() && KeyFromName(name) == key) return name;
  return std::string(kCodePrefix) + std::to_string(key);
}

Input& Input::Of(World& world) {
  if (Input* input = world.GetSystem<Input>()) return *input;
  auto input = std::make_unique<Input>();
  Input* raw = input.get();
  // Set here as well as in BeginFrame, so the over-control queries work before the first frame.
  // The raw pointer is taken earlier because the move empties the unique_ptr.
  raw->world_ = &world;
  world.AddSystem(std::move(input));
  return *raw;
}

bool Input::GetKeyDown(KeyCode key) const { return Has(keysDown_, key); }
bool Input::GetKeyUp(KeyCode key) const { return Has(keysUp_, key); }
bool Input::GetKey(KeyCode key) const { return Has(keysHeld_, key); }

float Input::GetAxis(std::string_view name) const {
  return name == "Mouse X" ? pointerDelta_.x * kMouseAxisScale : 0.0f;
}

bool Input::IsPointerOverControl() const { return world_ && ui::IsPointerOverControl(*world_, pointer_); }

bool Input::IsPointerOverControl(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return world_ && ui::IsPointerOverControl(*world_, t.position);
  return false;
}

bool Input::IsTapOverControl() const {
  // A touch that ended this frame is still listed, so a query made on release still tests that
  // finger.
  return touches_.empty() ? IsPointerOverControl() : IsPointerOverControl(touches_.front().fingerId);
}

void Input::BeginFrame(World& world) {
  world_ = &world;
  pressedThisFrame_ = releasedThisFrame_ = false;
  pointerDelta_ = glm::vec2(0.0f);
  keysDown_.clear();
  keysUp_.clear();
  // Touches that ended last frame are gone; the rest stand still until they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }

  while (!queue_.empty()) {
    InputEvent e = std::move(queue_.front());
    // The event leaves the queue before it is observed or applied; one pushed by the observer
    // joins the back and is applied in this same loop.
    queue_.pop_front();
    if (observer_) observer_(e);
    switch (e.type) {
      case InputEvent::Type::PointerMove:
        // Movement adds up over the frame: x going from 10 to 14 to 20 gives 4 + 6 = 10, which
        // "Mouse X" reads as 1.0.
        pointerDelta_ += e.position - pointer_;
        pointer_ = e.position;
        break;
      case InputEvent::Type::PointerDown:
        pointerDelta_ += e.position - pointer_;
        pointer_ = pressPosition_ = e.position;
        // A second down without an up between them moves the press position but is not counted as
        // a new press.
        if (!held_) {
          held_ = pressedThisFrame_ = true;
          ++presses_;
        }
        break;
      case InputEvent::Type::PointerUp:
        pointerDelta_ += e.position - pointer_;
        pointer_ = releasePosition_ = e.position;
        if (held_) {
          held_ = false;
          releasedThisFrame_ = true;
        }
        break;
      case InputEvent::Type::TouchDown:
        touches_.push_back(Touch{e.finger, e.position, glm::vec2(0.0f), TouchPhase::Began});
        break;
      case InputEvent::Type::TouchMove:
      case InputEvent::Type::TouchUp:
        for (Touch& t : touches_) {
          if (t.fingerId != e.finger) continue;
          t.deltaPosition += e.position - t.position;
          t.position = e.position;
          // A touch that moves in its first frame stays Began and still reports its delta. One
          // that lands and lifts within a frame shows only Ended.
          if (e.type == InputEvent::Type::TouchUp)
            t.phase = TouchPhase::Ended;
          else if (t.phase != TouchPhase::Began)
            t.phase = TouchPhase::Moved;
        }
        break;
      case InputEvent::Type::KeyDown:
        // Typing into a text field is not playing: those keys stay with the field.
        if (ui::HasTextFocus(world)) {
          ui::KeyDown(world, e.key);
          break;
        }
        // Repeated downs of a held key are dropped, so GetKeyDown is true only in the frame of the
        // first one.
        if (!Has(keysHeld_, e.key)) {
          keysHeld_.push_back(e.key);
          keysDown_.push_back(e.key);
        }
        break;
      case InputEvent::Type::KeyUp:
        // Releases are applied even while a text field has focus; otherwise a key pressed before
        // the field was entered would stay held.
        keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), e.key), keysHeld_.end());
        keysUp_.push_back(e.key);
        break;
      case InputEvent::Type::Text:
        ui::TextInput(world, e.text);
        break;
    }
  }
}

void Input::DispatchTaps(World& world) {
  if (pressedThisFrame_) {
    dragged_.reset();
    if (!ui::IsOnScreen(world, pressPosition_)) {
      // No finger lands off the glass; a ray from there would reach what the view does not show.
    } else if (ui::IsPointerOverControl(world, pressPosition_)) {
      ui::PointerDown(world, pressPosition_, ui::kMouseFinger);
    } else if (Camera* camera = Camera::Active(world)) {
      Ray ray = camera->ScreenPointToRay(pressPosition_, ui::ScreenSize(world));
      RaycastHit hit;
      if (Physics::Raycast(world, ray.origin, ray.direction, kPickDistance, kPickLayers, &hit) && hit.object) {
        dragged_ = hit.object;
        // Handlers may destroy or add components: call the ones there at the press.
        std::vector<Ref<Component>> handlers;
        for (const auto& c : hit.object->components()) handlers.emplace_back(c.get());
        for (auto& h : handlers)
          if (h && h->isActiveAndEnabled()) h->OnTap();
      }
    }
  } else if (held_) {
    // A held slider follows the finger; the scene's drag goes to the object pressed.
    ui::PointerHeld(world, pointer_, ui::kMouseFinger);
    // Reached only in frames after the press, so OnTap and OnDrag never run in the same frame.
    if (dragged_) {
      std::vector<Ref<Component>> handlers;
      for (const auto& c : dragged_->components()) handlers.emplace_back(c.get());
      for (auto& h : handlers)
        if (h && h->isActiveAndEnabled()) h->OnDrag();
    }
  }
  // Tested apart from the press, so a press and release within one frame deliver both, in that
  // order.
  if (releasedThisFrame_) {
    ui::PointerUp(world, releasePosition_, ui::kMouseFinger);
    dragged_.reset();
  }
}

}  // namespace platform

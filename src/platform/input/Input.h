#pragma once
// Input: pointer, touch and keys as the game reads them in one frame.
//
// Everything enters as InputEvents — from SDL in a window, from a script or the
// bot in a headless run — and is applied at the start of the frame, so synthetic
// input takes exactly the path a finger does. After the fixed steps the taps are
// dispatched: a press on the screen that is not over an on-screen control picks
// the object under it by a ray from the active camera and calls its OnTap; while
// the press is held, the same object's OnDrag runs every frame. A press outside
// the screen picks nothing.
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using KeyCode = int32_t;  // SDL key codes: printable keys are their lower-case character
namespace keys {
constexpr KeyCode Backspace = '\b';
constexpr KeyCode Return = '\r';
constexpr KeyCode Escape = 27;
constexpr KeyCode Space = ' ';
constexpr KeyCode E = 'e';
constexpr KeyCode J = 'j';
}  // namespace keys

// The key code of an SDL key name ("E", "Space", "Return") or of "code:N" (N the key
// code in decimal, for a key SDL has no name for), 0 when unknown.
KeyCode KeyFromName(std::string_view name);
// The name KeyFromName reads back as `key`: SDL's name, or "code:N" when it has none.
std::string KeyNameOf(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin top left
  glm::vec2 deltaPosition{0.0f};  // pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text };
  InputEvent(Type t = Type::PointerMove, glm::vec2 at = glm::vec2(0.0f)) : type(t), position(at) {}
  Type type;
  glm::vec2 position;        // pixels, origin top left (pointer and touch events)
  int finger = 0;            // touch events
  KeyCode key = 0;           // key events
  std::string text;          // text events (UTF-8)
};

class Input : public System {
 public:
  static constexpr float kMouseAxisScale = 0.1f;  // "Mouse X": pixels moved this frame × 0.1

  // The world's input, added on first use.
  static Input& Of(World& world);

  // Queues an event for the next frame.
  void Push(InputEvent event) { queue_.push_back(std::move(event)); }
  // Called with every event as it is applied, in order, whoever pushed it (a recording
  // of the play); null: none.
  void Observe(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  // --- what the game reads ----------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  glm::vec2 mousePosition() const { return pointer_; }
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && pressedThisFrame_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && (held_ || pressedThisFrame_); }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && releasedThisFrame_; }
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool GetKey(KeyCode key) const;
  // "Mouse X" (pointer movement this frame × 0.1); any other axis reads 0.
  float GetAxis(std::string_view name) const;
  // Whether the pointer, or the given finger, is over an on-screen control.
  bool IsPointerOverControl() const;
  bool IsPointerOverControl(int fingerId) const;
  // What every tap handler asks first: with a touch present, whether the first touch's
  // finger is over a control; otherwise whether the pointer is.
  bool IsTapOverControl() const;
  // Presses seen in all (the state dump reports it).
  int64_t pressCount() const { return presses_; }

  // --- the frame loop ---------------------------------------------------------------
  void BeginFrame(World& world) override;
  void DispatchTaps(World& world) override;

 private:
  World* world_ = nullptr;
  std::deque<InputEvent> queue_;
  std::function<void(const InputEvent&)> observer_;
  std::vector<Touch> touches_;
  std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;
  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerDelta_{0.0f};
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 releasePosition_{0.0f};
  Ref<SceneObject> dragged_;  // the object the current press landed on
  int64_t presses_ = 0;
};

}  // namespace platform

#pragma once
// StandInPlayer: a plain player for the soak while no automatic player is built
// in: it keeps the kitchen's stations busy (a tap on each idle or ready station,
// which starts the selected plate or sends the finished cake), and now and then
// goes to the dining room to pick up the money lying on the tables, sliding its
// camera over the far end and back for the money the counter hides, then comes
// back; it closes the level-up pop-up whenever it shows. It acts only through taps at the pixels where things show, one pointer,
// pressed on one frame and released on the next, as a finger does.
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <optional>

class StandInPlayer : public platform::Behaviour {
 public:
  enum class State { Kitchen, Dining, Leaving };

  static constexpr float kTapGap = 0.3f;        // seconds between two taps
  static constexpr float kKitchenStay = 20.0f;  // seconds of cooking between two rounds of the dining room
  static constexpr float kDiningStay = 8.0f;    // at most this long picking up money
  static constexpr float kCoinsLand = 2.0f;     // seconds for the last pick-up's coins to land before leaving
  static constexpr float kViewSettle = 1.0f;    // seconds after a view switch before the next tap
  static constexpr float kSlideTime = 0.5f;     // seconds of a drag that slides the dining camera
  // The drag from near the top of the screen down that carries the dining camera over the
  // far end of the room, where the counter hides the far tables' money (pixels).
  static constexpr glm::vec2 kSlideFrom{270.0f, 150.0f};
  static constexpr glm::vec2 kSlideBy{0.0f, 600.0f};

  const char* ClassName() const override { return "StandInPlayer"; }
  void DumpState(nlohmann::json& out) const override;

 protected:
  void Update() override;

 private:
  void InKitchen();
  void InDining();
  void Leaving();
  // The next station that a tap would move on (idle or ready), after the last one tapped.
  std::optional<glm::vec2> NextStation();
  // Money lying where the dining camera shows it.
  std::optional<glm::vec2> NextMoney();
  bool CloseLevelUp();  // taps the level-up pop-up's close control, if it shows
  bool TapViewButton();
  void Press(glm::vec2 pixel, float thenWait);
  // Presses at `from` and moves by `by` over kSlideTime, then lets go.
  void StartSlide(glm::vec2 from, glm::vec2 by);
  void ContinueSlide();
  // Where the middle of the object's collider shows through the active camera, if on screen.
  std::optional<glm::vec2> OnScreen(const platform::SceneObject& object);

  State state = State::Kitchen;
  float wait_ = kViewSettle;     // seconds before the next action
  float stay_ = 0.0f;            // seconds in the current room
  std::optional<glm::vec2> held_;  // pressed on this frame, released on the next
  struct Slide {
    glm::vec2 from{0.0f};
    glm::vec2 by{0.0f};
    float elapsed = 0.0f;
  };
  std::optional<Slide> slide_;   // a drag in progress
  bool slidAway_ = false;        // the dining camera is over the far end
  size_t nextStation_ = 0;
  size_t nextMoney_ = 0;
  int taps_ = 0;
};

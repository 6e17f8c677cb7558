#pragma once
// StandInPlayer: a plain player for the soak while no automatic player is built
// in: it keeps the kitchen's stations busy (a tap on each idle or ready station,
// which starts the selected plate or sends the finished cake), and now and then
// goes to the dining room to pick up the money lying on the tables, then comes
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
  // Where the middle of the object's collider shows through the active camera, if on screen.
  std::optional<glm::vec2> OnScreen(const platform::SceneObject& object);

  State state = State::Kitchen;
  float wait_ = kViewSettle;     // seconds before the next action
  float stay_ = 0.0f;            // seconds in the current room
  std::optional<glm::vec2> held_;  // pressed on this frame, released on the next
  size_t nextStation_ = 0;
  size_t nextMoney_ = 0;
  int taps_ = 0;
};

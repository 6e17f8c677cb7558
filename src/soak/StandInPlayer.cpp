/*
 * Plays by pushing pointer events into the world's input, with Update as the driver. A frame does
 * one thing: lift a held pointer, move a running drag, or, once wait_ has run out, close a pop-up
 * or take a step of the current state. The states go round from Kitchen to Dining to Leaving and
 * back to Kitchen. Press and StartSlide only begin a gesture and leave held_ or slide_ set for the
 * following frames to finish.
 */
#include "soak/StandInPlayer.h"

#include "game/GameManager.h"
#include "game/UulockUi.h"
#include "kitchen/CakePlate.h"
#include "restaurant/DinnerTable.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kViewButton = "UI/ViewButton";
constexpr const char* kCloseControl = "/Item/Close";  // under the level-up pop-up

bool KitchenShown() {
  const GameManager* manager = GameManager::manger();
  return manager && manager->main;
}
// Idle (nothing on it), or ready (its sparkle shows): a tap starts or sends a cake.
bool WantsTap(const CakePlate& station) {
  return !station.CurrCake || (station.Particle && station.Particle->activeInHierarchy());
}
}  // namespace

void StandInPlayer::Update() {
  // Lifting comes before anything else, so no second press can start while the pointer is down.
  // These frames and those of a drag return before the timers, so wait_ counts from the release.
  if (held_) {
    platform::Input::Of(world()).Push({platform::InputEvent::Type::PointerUp, *held_});
    held_.reset();
    return;
  }
  if (slide_) {
    ContinueSlide();
    return;
  }
  stay_ += world().deltaTime();
  wait_ -= world().deltaTime();
  if (wait_ > 0.0f) return;
  // The level-up pop-up covers both rooms: whatever the player was doing, it closes it first.
  if (CloseLevelUp()) return;
  switch (state) {
    case State::Kitchen: InKitchen(); break;
    case State::Dining: InDining(); break;
    case State::Leaving: Leaving(); break;
  }
}

void StandInPlayer::InKitchen() {
  // The wait is set after the tap because Press sets wait_ itself, to the shorter kTapGap. With no
  // button to tap, wait_ stays spent and the next frame tries again.
  if (!KitchenShown()) {
    // Left in the dining room (a start there, or a tap that missed): go back first.
    if (TapViewButton()) wait_ = kViewSettle;
    return;
  }
  if (stay_ >= kKitchenStay && TapViewButton()) {
    state = State::Dining;
    stay_ = 0.0f;
    wait_ = kViewSettle;
    return;
  }
  if (auto pixel = NextStation()) Press(*pixel, kTapGap);
  else wait_ = kTapGap;
}

void StandInPlayer::InDining() {
  // Once kDiningStay is up, money still lying there is treated as none. stay_ is reset after the
  // first drag, so each end of the room gets its own 8 s limit.
  const std::optional<glm::vec2> money = stay_ < kDiningStay ? NextMoney() : std::nullopt;
  if (money) {
    Press(*money, kTapGap);
    return;
  }
  if (!slidAway_) {
    StartSlide(kSlideFrom, kSlideBy);
    slidAway_ = true;
    stay_ = 0.0f;
    return;
  }
  // The same drag backwards: it starts at (270, 750) and ends at (270, 150).
  StartSlide(kSlideFrom + kSlideBy, -kSlideBy);
  slidAway_ = false;
  state = State::Leaving;
  wait_ = kCoinsLand;
}

void StandInPlayer::Leaving() {
  // With the kitchen already showing no tap is made, since the button would switch away from it
  // again.
  if (KitchenShown() || TapViewButton()) {
    state = State::Kitchen;
    stay_ = 0.0f;
    wait_ = kViewSettle;
  }
}

std::optional<glm::vec2> StandInPlayer::NextStation() {
  std::vector<CakePlate*> stations;
  for (CakePlate* station : world().FindComponents<CakePlate>())
    if (station->isActiveAndEnabled() && WantsTap(*station)) stations.push_back(station);
  // nextStation_ indexes a list rebuilt on each call, so the remainder keeps it in range when the
  // list gets shorter. With 3 stations and nextStation_ at 2 the order is 2, 0, 1; if 2 is off
  // screen and 0 is tapped, it becomes (2 + 1 + 1) % 3 = 1.
  for (size_t tried = 0; tried < stations.size(); ++tried) {
    CakePlate* station = stations[(nextStation_ + tried) % stations.size()];
    if (auto pixel = OnScreen(station->gameObject())) {
      nextStation_ = (nextStation_ + tried + 1) % stations.size();
      return pixel;
    }
  }
  return std::nullopt;
}

std::optional<glm::vec2> StandInPlayer::NextMoney() {
  std::vector<const platform::SceneObject*> moneys;
  for (const DinnerTable* table : world().FindComponents<DinnerTable>())
    for (const auto& money : table->Moneys)
      if (money && money->activeInHierarchy()) moneys.push_back(money.get());
  // Round the room: a coin that a tap cannot reach (behind a customer) holds up no other.
  for (size_t tried = 0; tried < moneys.size(); ++tried) {
    const size_t at = (nextMoney_ + tried) % moneys.size();
    if (auto pixel = OnScreen(*moneys[at])) {
      nextMoney_ = at + 1;
      return pixel;
    }
  }
  return std::nullopt;
}

bool StandInPlayer::CloseLevelUp() {
  for (const UulockUi* popup : world().FindComponents<UulockUi>()) {
    if (!popup->isActiveAndEnabled()) continue;
    const platform::SceneObject* close = world().Find(popup->gameObject().PathName() + kCloseControl);
    const std::optional<glm::vec2> centre = close ? platform::ui::ControlCenter(world(), *close) : std::nullopt;
    if (!centre) continue;
    Press(*centre, kViewSettle);
    return true;
  }
  return false;
}

// True means a tap was pushed, not that the view has changed; KitchenShown tells that later.
bool StandInPlayer::TapViewButton() {
  const platform::SceneObject* button = world().Find(kViewButton);
  const std::optional<glm::vec2> centre = button ? platform::ui::ControlCenter(world(), *button) : std::nullopt;
  if (!centre) return false;
  Press(*centre, kTapGap);
  return true;
}

void StandInPlayer::Press(glm::vec2 pixel, float thenWait) {
  platform::Input::Of(world()).Push({platform::InputEvent::Type::PointerDown, pixel});
  held_ = pixel;
  wait_ = thenWait;
  ++taps_;
}

void StandInPlayer::StartSlide(glm::vec2 from, glm::vec2 by) {
  platform::Input::Of(world()).Push({platform::InputEvent::Type::PointerDown, from});
  slide_ = Slide{from, by, 0.0f};
  ++taps_;
}

void StandInPlayer::ContinueSlide() {
  slide_->elapsed += world().deltaTime();
  // The cap makes the last move land on from + by. Halfway, at 0.25 s, kSlideFrom and kSlideBy
  // give (270, 450).
  const float share = std::min(1.0f, slide_->elapsed / kSlideTime);
  const glm::vec2 at = slide_->from + slide_->by * share;
  platform::Input::Of(world()).Push({platform::InputEvent::Type::PointerMove, at});
  if (share < 1.0f) return;
  // Lifted on the next frame, as a finger is: the camera sees the last move first.
  held_ = at;
  slide_.reset();
  wait_ = kViewSettle;
}

std::optional<glm::vec2> StandInPlayer::OnScreen(const platform::SceneObject& object) {
  platform::Camera* camera = platform::Camera::Active(world());
  if (!camera) return std::nullopt;
  glm::vec3 centre = object.transform().position();
  // An object's origin may lie away from its middle, so a collider's centre, taken from local to
  // world space, is preferred; without a collider the origin serves.
  if (const auto* collider = object.GetComponent<platform::Collider>())
    centre = object.transform().TransformPoint(collider->Shape().center);
  const glm::vec2 screen = platform::ui::ScreenSize(world());
  const glm::vec3 p = camera->WorldToScreenPoint(centre, screen);
  // Behind the camera (z <= 0) or off the glass: no finger reaches it.
  if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return std::nullopt;
  return glm::vec2(p);
}

void StandInPlayer::DumpState(nlohmann::json& out) const {
  out = {{"state", static_cast<int>(state)}, {"taps", taps_}};
}

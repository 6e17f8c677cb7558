#pragma once
// The kitchen at its busiest, for the benchmarks: every station bought, all nine
// making an iced cake at once (the brush-iced, colour-changing and dome kinds on
// the normal stations, the birthday cake on the two special ones), each started
// by a tap as a finger would, then played on to the moment `secondsAfterStart`.
// About 500 icing drops stand on each cake once its nozzle has finished piping.
#include "content/Content.h"
#include "content/Layout.h"
#include "kitchen/CakePlate.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kAllKindsLevel = 16;  // every lockable kind unlocked

inline std::vector<std::string> KitchenStations() {
  std::vector<std::string> paths{"Kitchen/Stations/Station0"};
  for (int level = 0; level < content::layout::kStationMarkers; ++level)
    paths.push_back("Kitchen/Stations/Station" + std::to_string(level + 1));
  return paths;
}

// Presses and lets go over the middle of the object's collider, one frame each.
inline void TapObject(platform::World& world, platform::SceneObject& object) {
  glm::vec3 centre = object.transform().position();
  if (auto* collider = object.GetComponent<platform::Collider>())
    centre = object.transform().TransformPoint(collider->Shape().center);
  const glm::vec2 pixel(
      platform::Camera::Active(world)->WorldToScreenPoint(centre, platform::ui::ScreenSize(world)));
  platform::Input& input = platform::Input::Of(world);
  input.Push({platform::InputEvent::Type::PointerDown, pixel});
  world.Frame(platform::Clock::kHeadlessFrameTime);
  input.Push({platform::InputEvent::Type::PointerUp, pixel});
  world.Frame(platform::Clock::kHeadlessFrameTime);
}

// Builds the busy kitchen in `world` (which may already have its renderer) and plays it on.
inline void FillBusyKitchen(platform::World& w, float secondsAfterStart) {
  platform::World* world = &w;
  platform::Store& store = world->GetStore();
  store.SetInt("GuideStep", 7);
  store.SetInt("CurrLevel", kAllKindsLevel);
  for (int level = 0; level < content::layout::kStationMarkers; ++level)
    store.SetInt(GameData::CakePlateKey(level), 1);
  platform::Input::Of(*world);
  content::BuildScene(*world);
  world->Frame(platform::Clock::kHeadlessFrameTime);

  GameManager* game = GameManager::manger();
  const char* normal[] = {"Plate_StrawberryCake", "Plate_RainbowCake", "Plate_ChocolateDome"};
  int next = 0;
  float started = 0.0f;
  for (const std::string& path : KitchenStations()) {
    platform::SceneObject* station = world->Find(path);
    if (!station) continue;
    const bool special = station->GetComponent<CakePlate>()->Special;
    // The kind wanted here goes to the head of the row and is selected, as a finger's tap on it would.
    platform::SceneObject* plate = world->Instantiate({special ? "Plate_BirthdayCake" : normal[next++ % 3]});
    plate->transform().SetPosition(game->CakePlate_Anchor->transform().position());
    game->Cake_WaitMade.insert(game->Cake_WaitMade.begin(), plate);
    game->SetCurrPlate(plate);
    TapObject(*world, *station);
    started += 2 * platform::Clock::kHeadlessFrameTime;
  }
  for (float t = started; t < secondsAfterStart; t += platform::Clock::kHeadlessFrameTime)
    world->Frame(platform::Clock::kHeadlessFrameTime);
}

inline std::unique_ptr<platform::World> BusyKitchen(float secondsAfterStart) {
  auto world = std::make_unique<platform::World>();
  FillBusyKitchen(*world, secondsAfterStart);
  return world;
}

}  // namespace bench

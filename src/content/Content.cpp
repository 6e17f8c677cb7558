/*
 * Puts the whole shop together and hands the platform the hooks to start, describe and steer it.
 * BuildScene registers templates, builds the kitchen and the dining room, lays the interface over
 * them and finally creates the managers. Each stage returns a struct of objects that later stages
 * read, so the order of the calls follows from what each one needs. The managers get their
 * references by having their fields filled in here.
 */
#include "content/Content.h"

#include "audio/MusicManger.h"
#include "audio/SoundEffectControl.h"
#include "cakes/ItemManager.h"
#include "content/CakeKinds.h"
#include "content/Characters.h"
#include "content/Clips.h"
#include "content/DiningRoom.h"
#include "content/Effects.h"
#include "content/Interface.h"
#include "content/Kitchen.h"
#include "content/Layout.h"
#include "content/Props.h"
#include "content/Traffic.h"
#include "content/ViewRequest.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "platform/app/StateDump.h"
#include "platform/nav/NavSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "restaurant/ServerManger.h"

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

constexpr int kFrameRate = 60;

// Where a world point shows on the reference screen, in canvas units from its centre.
glm::vec2 OnScreen(const SceneObject& camera, const glm::vec3& point) {
  // The origin moves from the screen's corner to its centre and y is turned over. On a W by H
  // screen, pixel (W/2, H/2) becomes (0, 0) and pixel (0, 0) becomes (-W/2, H/2). The object
  // passed in must carry a Camera.
  const glm::vec2 screen = platform::Canvas::kReferenceResolution;
  const glm::vec3 pixel = camera.GetComponent<platform::Camera>()->WorldToScreenPoint(point, screen);
  return {pixel.x - screen.x * 0.5f, screen.y * 0.5f - pixel.y};
}

// Each hint's fingertip, on the thing its words name: the station's board, seen
// from the bare worktop on its left; the front of the cake standing on slot 0 (the
// one a first cake lands on); the near edge of table 0's top; the hiring bell.
constexpr glm::vec3 kStationHint{-1.15f, layout::kStationStandHeight * 0.7f, 0.0f};
constexpr glm::vec3 kCounterCakeHint{0.0f, layout::kCounterStandHeight + 0.45f, -0.55f};
constexpr glm::vec3 kTableHint{0.0f, 0.9f, -1.0f};
constexpr glm::vec3 kHireHint{0.0f, 1.25f, -0.3f};

// The station is projected through the kitchen's camera and the rest through the dining room's, as
// each thing is seen in its own view. The points are worked out once from the positions at build
// time, so both rooms must be complete and have at least one slot.
HintTargets HintTargetsFor(const Kitchen& kitchen, const DiningRoom& dining) {
  HintTargets t;
  t.station = OnScreen(*kitchen.camera, kitchen.station->transform().position() + kStationHint);
  t.counterSlot = OnScreen(*dining.camera, dining.slots[0]->transform().position() + kCounterCakeHint);
  t.table = OnScreen(*dining.camera, dining.table->transform().position() + kTableHint);
  t.hireMarker = OnScreen(*dining.camera, dining.hireMarker->transform().position() + kHireHint);
  return t;
}

void BuildManagers(World& world, const Kitchen& kitchen, const DiningRoom& dining, const Interface& ui,
                   const CakeKinds& kinds, const std::vector<platform::Template>& customers) {
  auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
  game->ShopUi = kitchen.shopDisplay;
  game->MoneyUi = ui.money;
  game->CakeUi = kitchen.shopPoint;
  game->AllCanvas = {ui.kitchenCanvas, ui.diningCanvas};
  game->AllCamera = {kitchen.camera, dining.camera};
  game->StartItem = kitchen.decorationStart;
  // Plates are added in the kitchen's order, so their indices match those of kitchen.plates.
  for (SceneObject* plate : kitchen.plates) game->Cake_WaitMade.emplace_back(plate);
  game->CakePrefab = kinds.base;
  game->CakeLock = kinds.lockable;
  game->CakePlate_Anchor = kitchen.anchor;

  auto* items = world.CreateObject("ItemManager")->AddComponent<ItemManager>();
  items->IcingPrefab = world.LoadTemplate(kIcingDropTemplate);
  items->MoneyPrefab = world.LoadTemplate(kMoneyTemplate);

  auto* sounds = world.CreateObject("SoundEffectControl")->AddComponent<SoundEffectControl>();
  sounds->AllSounds = SoundClips();
  sounds->SoundPrefab = world.LoadTemplate(kSoundTemplate);

  // After the game manager, so that its start has shown the kitchen when the tunes begin.
  auto* music = world.CreateObject("MusicManger")->AddComponent<MusicManger>();
  // Shares the eating clip instead of synthesizing it twice, so AllSounds must be filled before
  // this line.
  music->AllMusic = MusicClips(sounds->AllSounds[SoundEffectControl::kEating]);
  music->AudioPrefab = world.LoadTemplate(kMusicTemplate);
  music->ViewTunes = true;

  auto* service = world.CreateObject("ServerManger")->AddComponent<ServerManger>();
  service->CakePlate = world.LoadTemplate(kCounterPlateTemplate);
  service->Radius = layout::kRestRadius;
  service->CustomerPrefabs = customers;
  service->Smoke = world.LoadTemplate(kSmokeTemplate);
  service->Buff = world.LoadTemplate(kBuffTemplate);
  // Appends in the order given, so a place's index in the dining room carries over; slot 0, which
  // the counter hint points at, goes into Anchors first.
  const auto fill = [](ServerManger::List& list, const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) list.emplace_back(o);
  };
  fill(service->Anchors, dining.slots);
  fill(service->CreatPos, dining.street);
  fill(service->AllVisitPos, dining.visits);
  fill(service->SeverRestpos, dining.rests);
  fill(service->QueueLocation, dining.queue);
}

}  // namespace

void BuildScene(World& world) {
  // The object is named so that it lasts until the function returns and spans everything built
  // below; an unnamed one would end on this line.
  World::Build build(world);
  world.targetFrameRate = kFrameRate;
  RegisterProps(world);
  RegisterCounterPlate(world);
  RegisterEffects(world);
  const std::vector<platform::Template> customers = RegisterCharacters(world);
  // The cake kinds come before the kitchen, which takes them as an argument; their pictures go to
  // the interface and their base and lockable lists to the game manager.
  const CakeKinds kinds = RegisterCakeKinds(world);
  const Kitchen kitchen = BuildKitchen(world, kinds);
  const DiningRoom dining = BuildDiningRoom(world);
  BuildTraffic(world, dining.root, RegisterCars(world));
  // Waits for both rooms, because the hint targets are measured through their cameras.
  const Interface ui = BuildInterface(world, HintTargetsFor(kitchen, dining), kinds.pictures);
  // Goes last, since it reads the results of nearly every stage above.
  BuildManagers(world, kitchen, dining, ui, kinds, customers);
}

platform::GameHooks Hooks() {
  platform::GameHooks hooks;
  hooks.buildScene = BuildScene;
  hooks.describe = [](World& world, nlohmann::json& state) {
    // Without a manager the view is reported as the kitchen; only a manager whose main is false
    // gives "dining".
    const GameManager* manager = GameManager::manger();
    state["view"] = manager && !manager->main ? "dining" : "kitchen";
    state["stats"] = GameStats::Of(world).ToJson();
    // The walkers: how many, and the longest any has walked without reaching where it was sent.
    const platform::NavCrowd& crowd = platform::NavSystem::Of(world).crowd();
    state["crowd"] = {{"agents", crowd.agentCount()}, {"longest_walk", platform::DumpRounded(crowd.longestWalk())},
                      {"longest_walker", crowd.longestWalker()}};
  };
  // Does not switch the view itself: each call adds a new object whose ViewRequest holds the
  // wanted name, and the name is not checked here.
  hooks.showView = [](World& world, const std::string& view) {
    world.CreateObject("ViewRequest")->AddComponent<ViewRequest>()->view = view;
  };
  return hooks;
}

}  // namespace content

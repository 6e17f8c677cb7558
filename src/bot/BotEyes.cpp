/*
 * Builds the snapshot that the player's rule decides from. The constructor finds the scene's parts
 * once; after that each Look starts a fresh Sight, reads what both views share, then fills either
 * the kitchen's fields or the dining room's, leaving the other room's at their defaults. Room
 * objects go through Aim, which wants a reachable pixel and a clear ray to it, and on-screen
 * controls through AimControl. Both test against the control list that Look refreshes first, so
 * they mean something only within a look.
 */
#include "bot/BotEyes.h"

#include "cakes/Animation_Base.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/Guide.h"
#include "game/UulockUi.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateUiControl.h"
#include "kitchen/UnlockPlate.h"
#include "platform/app/ScriptAim.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"
#include "restaurant/AddServer.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/UnlockTable.h"

namespace bot {

namespace {

constexpr float kSightDistance = 1000.0f;       // world units: farther than anything in a room
// Bit 2 is cleared and the other 31 stay set, so an object on layer 2 neither gets picked nor
// hides what stands behind it.
constexpr uint32_t kSeenLayers = ~(1u << 2);    // what a press can pick: all but the ignore-raycast layer

bool Shown(const platform::Ref<platform::SceneObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

// Adds up only the tables that could be aimed at in this look, so customers at a hidden table are
// not counted. In the kitchen view the list is empty and the sum is 0.
int Sight::seated() const {
  int n = 0;
  for (const Table& t : tables) n += t.seated;
  return n;
}

// A part the scene lacks leaves its reference empty, and the looks test each reference before
// using it, so that part simply goes unseen.
BotEyes::BotEyes(platform::World& world) : world_(world) {
  manager_ = world.FindComponent<GameManager>();
  service_ = world.FindComponent<ServerManger>();
  guide_ = world.FindComponent<Guide>();
  levelUp_ = world.FindComponent<UulockUi>();
  plateShop_ = world.FindComponent<PlateUiControl>();
  hire_ = world.FindComponent<AddServer>();
  stations_ = world.Find("Kitchen/Stations");
  table_ = world.Find("Kitchen/Table");
  tables_ = world.Find("Dining/Tables");
  tableMarkers_ = world.Find("Dining/Markers");
  viewButton_ = world.Find("UI/ViewButton");
  close_ = world.Find("UI/LevelUp/Item/Close");
}

// Two tests in turn: ScriptAim gives the pixel or the reason there is none, then InFront casts a
// ray through that pixel to learn whether another object would take the press.
std::optional<glm::vec2> BotEyes::Aim(const platform::SceneObject& object) const {
  const platform::ScriptAim aim = platform::ScriptAim::AtObject(world_, object, &controls_);
  if (aim.miss != platform::ScriptAim::Miss::None) return std::nullopt;
  if (!InFront(object, aim.pixel)) return std::nullopt;
  return aim.pixel;
}

bool BotEyes::InFront(const platform::SceneObject& object, glm::vec2 pixel) const {
  // Seen only when nothing stands in front of it: a press there would take the front one.
  platform::Camera* camera = platform::Camera::Active(world_);
  // With no active camera nothing can be picked, so the object counts as unseen.
  if (!camera) return false;
  const platform::Ray ray = camera->ScreenPointToRay(pixel, platform::ui::ScreenSize(world_));
  platform::RaycastHit hit;
  return platform::Physics::Raycast(world_, ray.origin, ray.direction, kSightDistance, kSeenLayers, &hit) &&
         hit.object && hit.object->transform().IsChildOf(object.transform());
}

// Unlike Aim, this casts no ray into the room: what stands there has no bearing on a press on a
// control.
std::optional<glm::vec2> BotEyes::AimControl(const platform::SceneObject& control) const {
  const platform::ScriptAim aim = platform::ScriptAim::AtControl(world_, control, &controls_);
  if (aim.miss != platform::ScriptAim::Miss::None) return std::nullopt;
  return aim.pixel;
}

std::optional<glm::vec2> BotEyes::BareFloor(std::initializer_list<glm::vec2> candidates) const {
  platform::Camera* camera = platform::Camera::Active(world_);
  if (!camera) return std::nullopt;
  for (glm::vec2 at : candidates) {
    // A press here would go to the control, so the next candidate is tried.
    if (platform::ScriptAim::ControlIn(controls_, at)) continue;
    const platform::Ray ray = camera->ScreenPointToRay(at, platform::ui::ScreenSize(world_));
    platform::RaycastHit hit;
    bool takesTaps = false;
    if (platform::Physics::Raycast(world_, ray.origin, ray.direction, kSightDistance, kSeenLayers, &hit) && hit.object)
      for (const auto& c : hit.object->components()) takesTaps = takesTaps || c->IsBehaviour();
    // Only the components of the nearest object hit are checked. A ray that hits nothing leaves
    // takesTaps false, so empty space counts as bare floor too.
    if (!takesTaps) return at;
  }
  return std::nullopt;
}

Sight BotEyes::Look() {
  // Must come before any aim: Aim, AimControl, BareFloor and the plate test all read controls_.
  platform::ui::DrawList(world_, controls_);
  Sight s;
  // Without a manager the view is taken to be the kitchen.
  s.kitchen = !manager_ || manager_->main;
  s.money = GameData::PlayerMoney();
  s.waiters = GameData::AddServerNumber();
  if (levelUp_ && levelUp_->gameObject().activeInHierarchy() && close_) s.levelUpClose = AimControl(*close_);
  if (guide_)
    for (size_t i = 0; i < guide_->AllImage.size(); ++i) {
      const platform::Ref<platform::SceneObject>& hint = guide_->AllImage[i];
      if (!Shown(hint)) continue;
      // A hint's own point is its fingertip.
      if (auto at = platform::ui::ControlCenter(world_, *hint)) {
        s.hint = static_cast<int>(i);
        s.hintPoint = *at;
      }
      // Only the first shown hint counts. If it has no centre on the screen, the search still ends
      // here and hint stays -1.
      break;
    }
  if (viewButton_) s.viewButton = AimControl(*viewButton_);
  if (s.kitchen)
    LookAtKitchen(s);
  else
    LookAtDining(s);
  return s;
}

// An offer that cannot be pressed now is left out altogether, so a price in the list always comes
// with a pixel to tap.
void BotEyes::LookAtOffer(Sight& s, platform::SceneObject& object, OfferKind kind, float price) {
  if (auto at = Aim(object)) s.offers.push_back({{&object, *at}, kind, price});
}

void BotEyes::LookAtKitchen(Sight& s) {
  if (stations_)
    for (size_t i = 0; i < stations_->childCount(); ++i) {
      platform::SceneObject* o = stations_->GetChild(i);
      // A child with a marker is a station for sale. It is handled first and skipped after that,
      // even when its offer could not be aimed at, so it never lands among the working stations.
      if (auto* marker = o->GetComponent<UnlockPlate>()) {
        LookAtOffer(s, *o, OfferKind::Station, marker->NeedMoney);
        continue;
      }
      auto* station = o->GetComponent<CakePlate>();
      if (!station) continue;
      auto at = Aim(*o);
      if (!at) continue;
      Sight::Station seen;
      seen.at = {o, *at};
      seen.idle = !station->CurrCake;
      seen.ready = Shown(station->Particle);
      seen.special = station->Special;
      if (station->sprite)
        if (const platform::MaterialPtr m = station->sprite->sharedMaterial())
          seen.ring = m->GetFloat(CakePlate::kAngleParameter);
      s.stations.push_back(seen);
    }
  if (manager_)
    for (const auto& plate : manager_->Cake_WaitMade) {
      if (!plate) continue;
      Sight::Plate seen;
      seen.object = plate;
      seen.selected = manager_->Curr_ChoseCake == plate;
      // Calls ScriptAim directly rather than Aim, because the reason for a miss matters here: a
      // plate off the screen can still be reached by sliding the row.
      const platform::ScriptAim aim = platform::ScriptAim::AtObject(world_, *plate, &controls_);
      // A plate on the screen but behind another (the row closing up) is out of reach,
      // and no slide brings it nearer: neither pixel nor side.
      if (aim.miss == platform::ScriptAim::Miss::None) {
        if (InFront(*plate, aim.pixel)) seen.pixel = aim.pixel;
      } else if (aim.miss == platform::ScriptAim::Miss::OffScreen) {
        // The pixel is still filled in for this miss, and its x tells the side: -40 gives -1,
        // while anything from 0 up gives 1.
        seen.side = aim.pixel.x < 0.0f ? -1 : 1;
      }
      if (const auto* cake = plate->GetComponentInChildren<Animation_Base>(true)) {
        seen.special = cake->special;
        // The number on its label.
        seen.price = static_cast<float>(GameData::CakeMoney(cake->MoneyIndex));
      }
      // Plates out of reach are kept too, unlike stations, so the list holds the whole row in
      // order and its size is the number of plates on it.
      s.plates.push_back(seen);
    }
  if (table_) s.slideTable = Aim(*table_);
  // The plate button shows only while the money is there.
  if (plateShop_ && Shown(plateShop_->Button))
    if (auto at = AimControl(*plateShop_->Button))
      s.offers.push_back({{plateShop_->Button, *at}, OfferKind::Plate, plateShop_->NeedMoney, true});
}

void BotEyes::LookAtDining(Sight& s) {
  if (service_) {
    for (const auto& slot : service_->Anchors) {
      const CakeAnchor* anchor = slot ? slot->GetComponent<CakeAnchor>() : nullptr;
      // An empty slot is no counter cake, so the list holds only slots with a cake that can be
      // pressed.
      if (!anchor || !anchor->Cake) continue;
      if (auto at = Aim(*slot))
        s.counter.push_back({{slot, *at}, anchor->locked, service_->CurrCake == slot});
    }
  }
  if (tables_)
    for (size_t i = 0; i < tables_->childCount(); ++i) {
      platform::SceneObject* o = tables_->GetChild(i);
      auto* table = o->GetComponent<DinnerTable>();
      if (!table || !o->activeInHierarchy()) continue;
      // Counted before the aim test, so tablesInUse can be larger than the number of entries in
      // tables.
      ++s.tablesInUse;
      // Money is looked at even where the table itself is hidden behind something.
      for (const auto& money : table->Moneys)
        if (money && money->activeInHierarchy())
          if (auto at = Aim(*money)) s.money_.push_back({money, *at});
      auto at = Aim(*o);
      if (!at) continue;
      Sight::Table seen;
      seen.at = {o, *at};
      seen.seated = static_cast<int>(table->Customers.size());
      // Waiting and eating can't both hold, since either a cake or a lock rules out waiting. Three
      // customers with Lock set and no cake yet give seated 3, waiting false, eating true; an
      // empty table with neither gives false for both.
      seen.waiting = !table->Customers.empty() && !table->Cake && !table->Lock;
      seen.eating = table->Cake || table->Lock;
      s.tables.push_back(seen);
    }
  // Points in the screen's logical layout, scaled to its pixels.
  const glm::vec2 scale = platform::ui::ScreenSize(world_) / glm::vec2(540.0f, 960.0f);
  // On a 1080 by 1920 screen the scale is 2, so (270, 200) is tried at pixel (540, 400). The
  // middle comes first and the points near the sides are tried only when it is taken.
  s.floorTop = BareFloor({glm::vec2(270, 200) * scale, glm::vec2(60, 220) * scale, glm::vec2(480, 220) * scale});
  s.floorBottom = BareFloor({glm::vec2(60, 850) * scale, glm::vec2(480, 850) * scale, glm::vec2(60, 800) * scale});
  if (tableMarkers_)
    for (size_t i = 0; i < tableMarkers_->childCount(); ++i) {
      platform::SceneObject* o = tableMarkers_->GetChild(i);
      if (auto* marker = o->GetComponent<UnlockTable>(); marker && o->activeInHierarchy())
        LookAtOffer(s, *o, OfferKind::Table, marker->NeedMoney);
    }
  if (hire_ && hire_->gameObject().activeInHierarchy())
    LookAtOffer(s, hire_->gameObject(), OfferKind::Waiter, hire_->NeedMoney);
}

}  // namespace bot

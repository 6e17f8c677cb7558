#include "game/GameManager.h"

#include "audio/MusicManger.h"
#include "audio/SoundEffectControl.h"
#include "cakes/Animation_Base.h"
#include "game/GameData.h"
#include "game/Guide.h"
#include "game/Settings.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateScript.h"
#include "kitchen/TableScript.h"
#include "platform/app/StateDump.h"
#include "platform/input/Input.h"
#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Haptics.h"
#include "platform/services/PublisherSdk.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweening.h"
#include "restaurant/ServerManger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <tuple>

namespace {

// The tutorial step that a view switch ends.
constexpr int kGuideStepOfViewSwitch = 2;

constexpr size_t kKitchen = 0;
constexpr size_t kDining = 1;

platform::SceneObject* At(const std::vector<platform::Ref<platform::SceneObject>>& list, size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

void SetActive(platform::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// None is made on demand: a bare manager would have no line-up, views or cameras to manage.
GameManager* GameManager::manger() { return CurrentInstance(); }

// --- lifecycle ----------------------------------------------------------------------------

void GameManager::Awake() {
  if (ClaimInstance()) gameObject().KeepAcrossLoads();
  // A duplicate asks too, before it goes; the SDK takes a repeated request in its stride.
  platform::PublisherSdk::Of(world()).Initialize({}, [] {});
}

void GameManager::Start() {
  // A duplicate is on its way out; it must not build a second line-up.
  if (!IsInstance()) return;
  Cake_Spare.clear();
  main = true;
  Init();
  RestoreUnlockedCakes();
  world().targetFrameRate = kFrameRate;
}

void GameManager::Update() {
  if (!IsInstance()) return;
  // Erasing the save is a developer's key: a stray press in a player's game must not wipe it.
  // The player's settings are not progress: they stay.
  if (world().debug && platform::Input::Of(world()).GetKeyDown(platform::keys::E))
    Settings::EraseProgress(world().GetStore());
}

void GameManager::DumpState(nlohmann::json& out) const {
  int selected = -1;
  for (size_t i = 0; i < Cake_WaitMade.size(); ++i)
    if (Curr_ChoseCake && Cake_WaitMade[i] == Curr_ChoseCake) selected = static_cast<int>(i);
  nlohmann::json kinds = nlohmann::json::array();
  for (const platform::Template& t : CakePrefab) kinds.push_back(t.name);
  out = {{"main", main},
         {"Cake_WaitMade", platform::DumpNames(Cake_WaitMade)},
         {"Cake_Spare", Cake_Spare.size()},
         {"selected", selected},
         {"Curr_ChoseCake", platform::DumpName(Curr_ChoseCake.get())},
         {"CakePrefab", kinds},
         {"offset", TableScript::offset()}};
}

// --- views and shared points ------------------------------------------------------------

void GameManager::ChangeScene() {
  const bool kitchenWasShown = main;
  main = !kitchenWasShown;
  const size_t shown = kitchenWasShown ? kDining : kKitchen;
  const size_t hidden = kitchenWasShown ? kKitchen : kDining;
  SetActive(At(AllCamera, hidden), false);
  SetActive(At(AllCamera, shown), true);
  SetActive(At(AllCanvas, hidden), false);
  SetActive(At(AllCanvas, shown), true);

  if (platform::SceneObject* camera = At(AllCamera, shown)) {
    const glm::vec3 inFront = camera->transform().position() + kSwitchSoundOffset;
    SoundEffectControl::Instance()->PlaySound(SoundEffectControl::kViewSwitch, inFront, kSwitchVolume);
  }
  if (MusicManger* music = MusicManger::music()) {
    music->StopPlay(kitchenWasShown);
    music->Continue(!kitchenWasShown);
  }

  TableScript::offset() = 0.0f;
  UpdateCakePlace();

  if (GameData::GuideStep() == kGuideStepOfViewSwitch) {
    Guide* guide = Guide::Instance();
    guide->FinishStep3();
    guide->StartStep4();
  }
}

glm::vec3 GameManager::CameraPos() const {
  platform::SceneObject* camera = At(AllCamera, kDining);
  return camera ? camera->transform().position() : glm::vec3(0.0f);
}

platform::Transform* GameManager::GetCanvas() const {
  platform::SceneObject* canvas = At(AllCanvas, kDining);
  return canvas ? &canvas->transform() : nullptr;
}

glm::vec3 GameManager::GetShopUiPos() const { return CakeUi ? CakeUi->transform().position() : glm::vec3(0.0f); }

platform::Routine GameManager::IShopUiStartAnimation() {
  if (platform::SceneObject* display = ShopUi.get()) {
    display->transform().SetLocalScale(glm::vec3(0.0f));
    platform::tween::Scale(display->transform(), glm::vec3(kShopPopScale), kShopPopTime)
        .SetEase(platform::Ease::OutBounce);
  }
  co_await platform::Wait(kShopPopWait);
}

void GameManager::PlayShopAnimation() { StartCoroutine(IShopUiStartAnimation()); }

void GameManager::AddCake(platform::SceneObject* cake) {
  if (!cake) return;
  cake->transform().SetLocalScale(glm::vec3(1.0f));
  if (ServerManger* service = ServerManger::Insetance()) service->AddCake(cake);
}

void GameManager::CloseOutline() {
  if (Curr_ChoseCake) SetOutline(*Curr_ChoseCake, false);
}

void GameManager::TureupOutline() {
  if (Curr_ChoseCake) SetOutline(*Curr_ChoseCake, true);
}

void GameManager::Ishake() { platform::Haptics::Of(world()).PulseWarning(); }

// --- the line-up ------------------------------------------------------------------------------

void GameManager::Select(platform::SceneObject& plate, bool outline) {
  platform::Transform& t = plate.transform();
  t.SetLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(0.0f, kSelectedRaise, 0.0f));
  if (outline) SetOutline(plate, true);
}

void GameManager::Deselect(platform::SceneObject& plate) {
  platform::Transform& t = plate.transform();
  t.SetLocalPosition(t.localPosition() - t.localRotation() * glm::vec3(0.0f, kSelectedRaise, 0.0f));
  SetOutline(plate, false);
}

void GameManager::SetOutline(platform::SceneObject& plate, bool on) {
  if (auto* outline = plate.GetComponent<platform::Outline>()) outline->SetEnabled(on);
}

glm::vec3 GameManager::SlotPosition(size_t index) const {
  const glm::vec3 anchor = CakePlate_Anchor ? CakePlate_Anchor->transform().position() : glm::vec3(0.0f);
  return anchor + glm::vec3(TableScript::offset() + kSlotSpacing * static_cast<float>(index), 0.0f, 0.0f);
}

void GameManager::Init() {
  if (Cake_WaitMade.empty() || !Cake_WaitMade[0]) return;
  Curr_ChoseCake = Cake_WaitMade[0];
  Select(*Curr_ChoseCake, true);
  for (int i = 0, n = GameData::AddplateNumber(); i < n; ++i) AddWaitMadeCake();
}

void GameManager::RestoreUnlockedCakes() {
  // A lockable kind arrives at every second level rise: levels 2, 4, 6... hold 1, 2, 3... of them,
  // and no level holds more than there are.
  const size_t unlocked = std::min(static_cast<size_t>(GameData::CurrLevel() / 2), CakeLock.size());
  CakePrefab.insert(CakePrefab.end(), CakeLock.begin(), CakeLock.begin() + static_cast<std::ptrdiff_t>(unlocked));
}

void GameManager::UnlockCake() {
  const size_t next = static_cast<size_t>(GameData::CurrLevel() / 2);
  if (next < CakeLock.size()) CakePrefab.push_back(CakeLock[next]);
}

int GameManager::IndexForDraw(int r, int kinds) {
  Weights weights{};
  const int n = std::min(kinds, static_cast<int>(weights.size()));
  for (int i = 0; i < n; ++i) weights[static_cast<size_t>(i)] = GameData::Probability[static_cast<size_t>(i)];
  return IndexForDraw(r, weights);
}

int GameManager::IndexForDraw(int r, const Weights& weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (r < sum) return static_cast<int>(i);
  }
  return 0;
}

int GameManager::Getindex() {
  static_assert(std::tuple_size_v<Weights> == GameData::Probability.size(), "a weight for every kind");
  const size_t kinds = std::min(CakePrefab.size(), GameData::Probability.size());
  // A special cake is made on a special station only, and a plate leaves the row only when
  // its cake starts: special plates drawn before such a station stands would fill the row
  // and stop the game. Until one stands, the special kinds weigh nothing.
  std::array<bool, std::tuple_size_v<Weights>> special{};
  bool anySpecial = false;
  for (size_t i = 0; i < kinds; ++i) {
    special[i] = IsSpecialKind(CakePrefab[i]);
    anySpecial = anySpecial || special[i];
  }
  const bool drawSpecial = anySpecial && SpecialStationStands();
  Weights weights{};
  for (size_t i = 0; i < kinds; ++i)
    if (!special[i] || drawSpecial) weights[i] = GameData::Probability[i];
  const int total = std::accumulate(weights.begin(), weights.end(), 0);
  return IndexForDraw(world().random().Range(0, total), weights);
}

bool GameManager::SpecialStationStands() {
  // Looked for again only when the scene has changed since the last look.
  if (stationsLookedAt != world().structureRevision()) {
    stationsLookedAt = world().structureRevision();
    specialStation = false;
    for (const CakePlate* station : world().FindComponents<CakePlate>()) specialStation |= station->Special;
  }
  return specialStation;
}

bool GameManager::IsSpecialKind(const platform::Template& kind) {
  if (const auto known = specialKinds.find(kind.name); known != specialKinds.end()) return known->second;
  // A copy looked at and thrown away before anything of it wakes: the template is the
  // only place that says.
  bool special = false;
  {
    platform::World::Build build(world());
    if (platform::SceneObject* copy = world().Instantiate(kind)) {
      if (const auto* animation = copy->GetComponentInChildren<Animation_Base>(true)) special = animation->special;
      copy->SetActive(false);
      world().Destroy(copy);
    }
  }
  specialKinds.emplace(kind.name, special);
  return special;
}

void GameManager::AddWaitMadeCake() {
  if (CakePrefab.empty()) return;
  platform::SceneObject* plate = world().Instantiate(CakePrefab[static_cast<size_t>(Getindex())]);
  if (!plate) return;
  plate->SetActive(true);
  if (Cake_WaitMade.size() < static_cast<size_t>(GameData::MaxCake_cansee)) {
    plate->transform().SetPosition(SlotPosition(Cake_WaitMade.size()));
    Cake_WaitMade.emplace_back(plate);
  } else {
    plate->SetActive(false);
    Cake_Spare.emplace_back(plate);
  }
}

void GameManager::SetCurrPlate(platform::SceneObject* plate) {
  if (!plate) return;
  if (Curr_ChoseCake) Deselect(*Curr_ChoseCake);
  Curr_ChoseCake = plate;
  Select(*plate, true);
}

platform::SceneObject* GameManager::StartMakeCake(platform::SceneObject* plate, bool special) {
  // A plate that has already left the row carries no cake any more: the station takes plate 0 instead.
  if (Curr_ChoseCake && std::find(Cake_WaitMade.begin(), Cake_WaitMade.end(), Curr_ChoseCake) == Cake_WaitMade.end())
    Curr_ChoseCake.reset();
  if (!Curr_ChoseCake) {
    if (Cake_WaitMade.empty() || !Cake_WaitMade[0]) return nullptr;
    Curr_ChoseCake = Cake_WaitMade[0];
    Select(*Curr_ChoseCake, false);
  }
  platform::SceneObject* chosen = Curr_ChoseCake.get();

  Animation_Base* animation = chosen->GetComponentInChildren<Animation_Base>();
  if (!animation) return nullptr;
  // Special cakes are made only on special stations; a special station takes every cake.
  if (animation->special && !special) {
    if (auto* script = chosen->GetComponent<PlateScript>()) script->StartShake();
    return nullptr;
  }

  animation->StartAnimation(plate);

  Cake_WaitMade.erase(std::remove(Cake_WaitMade.begin(), Cake_WaitMade.end(), Curr_ChoseCake), Cake_WaitMade.end());
  SetOutline(*chosen, false);

  platform::SceneObject& cake = animation->gameObject();
  cake.transform().SetParent(nullptr, true);
  if (&cake != chosen)
    if (auto* script = chosen->GetComponent<PlateScript>()) script->MovetoUi(GetShopUiPos());

  Curr_ChoseCake.reset();
  Invoke(&GameManager::SetNextCake, "SetNextCake", kNextCakeDelay);
  return &cake;
}

void GameManager::SetNextCake() {
  if (Cake_WaitMade.empty() || !Cake_WaitMade[0]) return;
  // A plate the player picked in the meantime goes down again, so that only one stands raised.
  if (Curr_ChoseCake) Deselect(*Curr_ChoseCake);
  Curr_ChoseCake = Cake_WaitMade[0];
  Select(*Curr_ChoseCake, true);

  if (Cake_Spare.empty()) return;
  platform::Ref<platform::SceneObject> spare = Cake_Spare.front();
  Cake_Spare.erase(Cake_Spare.begin());
  if (!spare) return;
  spare->SetActive(true);
  Cake_WaitMade.push_back(spare);
  // One slot beyond its own: it slides into place at the next UpdatePlace.
  spare->transform().SetPosition(SlotPosition(Cake_WaitMade.size()));
}

void GameManager::UpdatePlace() {
  if (!Cake_Spare.empty() && Cake_WaitMade.size() < static_cast<size_t>(GameData::MaxCake_cansee)) {
    platform::Ref<platform::SceneObject> spare = Cake_Spare.front();
    Cake_Spare.erase(Cake_Spare.begin());
    if (spare) {
      Cake_WaitMade.push_back(spare);
      spare->transform().SetPosition(SlotPosition(Cake_WaitMade.size()));
      spare->SetActive(true);
    }
  }
  for (size_t i = 0; i < Cake_WaitMade.size(); ++i) {
    platform::SceneObject* plate = Cake_WaitMade[i].get();
    if (!plate) continue;
    // Plates further from the anchor take longer, so the row closes up like a queue.
    const float seconds = kSlideTime + kSlideTimePerSlot * static_cast<float>(i);
    platform::tween::MoveX(plate->transform(), SlotPosition(i).x, seconds);
  }
}

void GameManager::UpdateCakePlace() {
  for (size_t i = 0; i < Cake_WaitMade.size(); ++i) {
    platform::SceneObject* plate = Cake_WaitMade[i].get();
    if (!plate) continue;
    // A plate still closing up (UpdatePlace) would slide on to its slot of the row as it
    // lay before this move, onto or into its neighbour, where no finger can pick it out:
    // its slide ends here, and the plate stands in its slot of the row as it is now.
    platform::tween::Kill(plate->transform(), true);
    const glm::vec3 slot = SlotPosition(i);
    // Each plate keeps its own height, so the selected one stays raised.
    plate->transform().SetPosition({slot.x, plate->transform().position().y, slot.z});
  }
}

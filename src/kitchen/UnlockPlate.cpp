#include "kitchen/UnlockPlate.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "game/PriceLabel.h"
#include "platform/input/Input.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kPricePrefix = "$ ";
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};  // the label of a price out of reach

}  // namespace

void UnlockPlate::Start() {
  // A marker placed past the price list cannot be bought: a scene mistake must not read past it.
  const bool priced = Level >= 0 && Level < static_cast<int>(GameData::CakePlate_UnlockNeedMoney.size());
  if (!priced) {
    gameObject().SetActive(false);
    return;
  }
  NeedMoney = static_cast<float>(GameData::CakePlate_UnlockNeedMoney[static_cast<size_t>(Level)]);

  // Bought in an earlier run: the station stands here again from the first frame.
  if (GameData::ReadData(GameData::CakePlateKey(Level)) != 0) {
    PlaceStation();
    return;
  }
  if (text) text->text = PriceLabel(NeedMoney, kPricePrefix);
  ChangeColor();
}

// The label's colour follows the money as it comes and goes.
void UnlockPlate::FixedUpdate() { ChangeColor(); }

void UnlockPlate::OnTap() {
  if (platform::Input::Of(world()).IsTapOverControl()) return;
  const float money = GameData::PlayerMoney();
  if (money < NeedMoney) return;
  GameData::PlayerMoney(money - NeedMoney);
  PlaceStation();
  GameData::SaveData(GameData::CakePlateKey(Level), 1);
  GameStats::Of(world()).purchases++;
}

void UnlockPlate::ChangeColor() {
  if (text) text->color = GameData::PlayerMoney() >= NeedMoney ? GreenColor : kRed;
}

void UnlockPlate::PlaceStation() {
  platform::SceneObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  {
    // Placed before it wakes, as a station stands where it is built.
    platform::World::Build build(world());
    // The template's own turn and scale under the marker's parent; only the place is the marker's.
    if (platform::SceneObject* station = PlatePrefab.valid() ? world().Instantiate(PlatePrefab, parent) : nullptr)
      station->transform().SetPosition(transform().position());
  }
  world().Destroy(&gameObject());
}

void UnlockPlate::DumpState(nlohmann::json& out) const {
  out = {{"Level", Level}, {"NeedMoney", NeedMoney}, {"text", text ? nlohmann::json(text->text) : nullptr}};
}

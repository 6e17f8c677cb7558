#pragma once
// A small dining room for the table and counter tests, in front of the game
// fixture's camera so that taps take the real path: the service manager with
// three counter slots, tables with seats, chairs, decorations, leftovers and a
// money marker, and customers that only carry an animation controller.
#include "game/GameFixture.h"

#include "audio/SoundEffectControl.h"
#include "cakes/CakesFixture.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ChairScript.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace diningtest {

using gametest::kFrame;

constexpr glm::vec3 kStreetAt{-20.0f, 0.0f, 0.0f};  // street point 0; point 1 is 5 further along z, turned 90°

// Opens `server`'s door: customers (walkers with a NavAgent) appear at street point 1
// of two and queue at `places` places, place i at `queueAt(i)` (all at the origin without it).
inline void OpenTheDoor(platform::World& world, ServerManger& server, int places,
                        const std::function<glm::vec3(int)>& queueAt = nullptr) {
  world.RegisterTemplate("Walker", [](platform::World& w) {
    platform::SceneObject* walker = w.CreateObject("Walker");
    walker->AddComponent<platform::NavAgent>();
    return walker;
  });
  server.CustomerPrefabs = {platform::Template{"Walker"}};
  for (int i = 0; i < 2; ++i) {
    platform::SceneObject* street = world.CreateObject("Street" + std::to_string(i));
    street->transform().SetPosition(kStreetAt + glm::vec3(0.0f, 0.0f, 5.0f * static_cast<float>(i)));
    street->transform().SetEulerAngles({0.0f, 90.0f * static_cast<float>(i), 0.0f});
    server.CreatPos.emplace_back(street);
  }
  for (int i = 0; i < places; ++i) {
    platform::SceneObject* place = world.CreateObject("Queue" + std::to_string(i));
    if (queueAt) place->transform().SetPosition(queueAt(i));
    server.QueueLocation.emplace_back(place);
  }
}

class DiningFixture : public gametest::GameFixture {
 protected:
  static constexpr int kSlots = 3;
  static constexpr int kCakeMoneyIndex = 4;

  DiningFixture() {
    world.RegisterTemplate("CounterPlate", [](platform::World& w) { return w.CreateObject("CounterPlate"); });
    platform::World::Build build(world);
    server = world.CreateObject("ServerManger")->AddComponent<ServerManger>();
    server->CakePlate = platform::Template{"CounterPlate"};
    platform::SceneObject* counter = world.CreateObject("Counter");
    for (int i = 0; i < kSlots; ++i) {
      platform::SceneObject* slot = world.CreateObject("Slot" + std::to_string(i), counter);
      slot->transform().SetPosition(SlotPos(i));
      slot->AddComponent<platform::BoxCollider>()->size = {1.2f, 0.5f, 1.2f};
      slots.push_back(slot->AddComponent<CakeAnchor>());
      server->Anchors.emplace_back(slot);
    }
    sounds = cakes_test::AddSoundControl(world, 0.5f);
  }

  static glm::vec3 SlotPos(int i) { return {-4.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f}; }

  // A finished cake of kCakeMoneyIndex handed to the manager, which stands it on a plate.
  platform::SceneObject* ServeToCounter() {
    platform::SceneObject* cake = world.CreateObject("Cake");
    cake->AddComponent<gametest::TestCake>()->MoneyIndex = kCakeMoneyIndex;
    server->AddCake(cake);
    return cake->parent();
  }

  struct TableParts {
    DinnerTable* table = nullptr;
    std::vector<ChairScript*> chairs;
  };

  // A table at `position` with `seats` seats and as many chairs, two decorations, hidden
  // leftovers, a cake spot 1 above it and a money marker beside that.
  TableParts MakeTable(const std::string& name, glm::vec3 position, int seats) {
    platform::World::Build build(world);
    platform::SceneObject* object = world.CreateObject(name);
    object->transform().SetPosition(position);
    auto* box = object->AddComponent<platform::BoxCollider>();
    box->center = {0.0f, 0.5f, 0.0f};
    box->size = {2.0f, 1.0f, 2.0f};
    TableParts parts;
    DinnerTable* table = parts.table = object->AddComponent<DinnerTable>();
    auto part = [&](const std::string& partName, glm::vec3 local) {
      platform::SceneObject* o = world.CreateObject(partName, object);
      o->transform().SetLocalPosition(local);
      return o;
    };
    for (int i = 0; i < seats; ++i) {
      const glm::vec3 around = platform::Dir(90.0f * static_cast<float>(i)) * 1.5f;
      table->Anchors_Custome.emplace_back(part("Seat" + std::to_string(i), around));
      platform::SceneObject* chair = part("Chair" + std::to_string(i), around);
      chair->transform().SetEulerAngles({0.0f, 90.0f * static_cast<float>(i) + 10.0f, 0.0f});
      parts.chairs.push_back(chair->AddComponent<ChairScript>());
      table->Chair.emplace_back(chair);
    }
    table->Anchor_Cake = part("CakeSpot", {0.0f, 1.0f, 0.0f});
    table->Money = part("MoneySpot", {0.5f, 1.0f, 0.2f});
    table->Food_Left = part("Leftovers", {0.0f, 1.0f, 0.0f});
    table->Food_Left->SetActive(false);
    for (int i = 0; i < 2; ++i) table->Flower.emplace_back(part("Flower" + std::to_string(i), {0.3f, 1.0f, 0.0f}));
    table->Cleanpos = part("CleanPos", {0.0f, 0.0f, -1.5f});
    return parts;
  }

  // A customer as the table sees one: an object with an animation controller.
  platform::SceneObject* Guest(const std::string& name) {
    platform::SceneObject* guest = world.CreateObject(name);
    guest->AddComponent<platform::Animator>();
    return guest;
  }
  static platform::Animator* AnimatorOf(platform::SceneObject* guest) {
    return guest->GetComponent<platform::Animator>();
  }

  ServerManger* server = nullptr;
  std::vector<CakeAnchor*> slots;
  SoundEffectControl* sounds = nullptr;
};

}  // namespace diningtest

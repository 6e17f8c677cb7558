/*
 * Builds a dining room in a fresh world whose purchase markers tests can act on and whose results
 * they can read back. Build makes the objects, wires tables, markers and labels together, and
 * leaves the handles in the fixture's fields. It runs from the constructor and also overrides the
 * base fixture's method, so it has to work again on a later world. Tests then look at these
 * fields, or use Roots to find objects made by name.
 */
#pragma once
// The dining room's purchases for tests: a camera over a row of table markers in a
// chain (each with its hidden table and price label), the waiter-hiring marker with
// its spawn point and a plain waiter template, the service manager's two effect
// templates; Restart() is the next start of the game.
#include "game/GameData.h"
#include "game/GameStats.h"
#include "restaurant/AddServer.h"
#include "restaurant/ServerManger.h"
#include "restaurant/UnlockTable.h"

#include "game/RestartFixture.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace purchase_test {

using restart_test::kFrame;

class PurchaseFixture : public restart_test::RestartFixture {
 protected:
  static constexpr int kMarkers = 3;
  static constexpr float kMarkerGap = 4.0f;
  static constexpr glm::vec3 kHireAt{0.0f, 0.0f, 6.0f};
  static constexpr glm::vec3 kSpawnAt{-3.0f, 0.0f, 8.0f};
  static constexpr glm::vec3 kSpawnFacing{0.0f, 135.0f, 0.0f};

  // A virtual call in a constructor runs this class's Build, not an override in a class derived
  // from it.
  PurchaseFixture() { Build(); }

  void Build() override {
    // Comes first, because `w` and every object below belong to the world it makes.
    NewWorld({4.0f, 3.0f, -20.0f});
    platform::World& w = *world;
    platform::World::Build build(w);

    // The lambda copies the pointer, which stays valid after the loop because it points to a
    // string literal. Each made object carries its template's name, which is what Roots searches
    // for.
    for (const char* effect : {"Smoke", "Buff", "Waiter"})
      w.RegisterTemplate(effect, [effect](platform::World& ww) { return ww.CreateObject(effect); });
    service = w.CreateObject("ServerManger")->AddComponent<ServerManger>();
    service->Smoke = platform::Template{"Smoke"};
    service->Buff = platform::Template{"Buff"};

    // On a second Build the lists still hold entries for the previous world's objects.
    tables.clear();
    markers.clear();
    // Tables are numbered from 1 but markers from 0, so Lock0 opens Table1.
    for (int i = 0; i < kMarkers; ++i) {
      platform::SceneObject* table = w.CreateObject("Table" + std::to_string(i + 1));
      table->SetActive(false);
      tables.push_back(table);
    }
    for (int i = 0; i < kMarkers; ++i) {
      platform::SceneObject* o = w.CreateObject("Lock" + std::to_string(i));
      o->transform().SetPosition({kMarkerGap * static_cast<float>(i), 0.0f, 0.0f});
      o->AddComponent<platform::BoxCollider>()->size = {1.5f, 1.0f, 1.5f};
      auto* marker = o->AddComponent<UnlockTable>();
      marker->level = i;
      marker->Table = tables[static_cast<size_t>(i)];
      marker->text = w.CreateObject("Price", o)->AddComponent<platform::TextLabel3D>();
      markers.push_back(marker);
    }
    // Links 0 to 1 and 1 to 2; the last marker gets no NextLock. Writing the bound as i + 1 avoids
    // unsigned wrap-around on an empty list.
    for (size_t i = 0; i + 1 < markers.size(); ++i) markers[i]->NextLock = &markers[i + 1]->gameObject();
    // Leaves marker 0 as the one visible at the start.
    for (size_t i = 1; i < markers.size(); ++i) markers[i]->gameObject().SetActive(false);

    // The anchor has its own position and a turn of 135 degrees, so a pose taken from it can be
    // told from the hiring marker's.
    platform::SceneObject* spawn = w.CreateObject("Anchor");
    spawn->transform().SetPosition(kSpawnAt);
    spawn->transform().SetEulerAngles(kSpawnFacing);
    platform::SceneObject* hire = w.CreateObject("AddServer");
    hire->transform().SetPosition(kHireAt);
    hire->AddComponent<platform::BoxCollider>()->size = {1.5f, 1.0f, 1.5f};
    hiring = hire->AddComponent<AddServer>();
    hiring->text = w.CreateObject("Price", hire)->AddComponent<platform::TextLabel3D>();
    hiring->ServerPrefab = platform::Template{"Waiter"};
    hiring->Anchor = spawn;
  }

  // The root objects named `name` (effects and waiters are made at the root).
  std::vector<platform::SceneObject*> Roots(const std::string& name) const {
    std::vector<platform::SceneObject*> found;
    for (platform::SceneObject* o : world->roots())
      if (o->name() == name && !o->destroyPending()) found.push_back(o);
    return found;
  }
  GameStats& stats() { return GameStats::Of(*world); }

  ServerManger* service = nullptr;
  // Refs turn empty when their object is destroyed, so a test can check for that instead of
  // holding a dangling pointer.
  std::vector<platform::Ref<platform::SceneObject>> tables;
  std::vector<platform::Ref<UnlockTable>> markers;
  platform::Ref<AddServer> hiring;
};

}  // namespace purchase_test

#pragma once
// ServerManger: the coordinator of the dining room. It keeps the bookkeeping that
// joins finished cakes, counter slots, waiters, dining tables and customers, and
// runs the dispatcher that works through it every 0.02 s. It owns the lists, not
// the objects in them.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SingleInstance.h"
#include "platform/scene/World.h"

#include <glm/vec3.hpp>

#include <vector>

class CakeAnchor;

namespace platform {
class SceneObject;
}

class ServerManger : public platform::SingleInstance<ServerManger> {
 public:
  static constexpr float kDispatchPeriod = 0.02f;  // seconds between dispatcher ticks
  static constexpr glm::vec3 kCakeOnPlate{0.0f, 0.4f, 0.0f};  // a cake's local place on its counter plate

  using List = std::vector<platform::Ref<platform::SceneObject>>;

  // The manager of the current world; a bare one (no scene values) is made when there is none.
  static ServerManger* Insetance();

  const char* ClassName() const override { return "ServerManger"; }
  void DumpState(nlohmann::json& out) const override;

  // Stands a finished cake on a copy of the plate template, on the first free counter slot,
  // or keeps it hidden among the spare cakes until a slot frees.
  void AddCake(platform::SceneObject* cake);
  // Moves the oldest spare cake onto the first free counter slot, if there are both.
  void UpdateCake();

  platform::Template CakePlate;  // the plate a finished cake stands on at the counter; set in the scene
  List Anchors;                  // the counter slots, each with a CakeAnchor, in search order; set in the scene

  List Table_Empty;              // tables with seated customers and no cake on the way, longest waiting first
  List Table_NeedClean;          // tables whose meal has ended, waiting for a waiter, oldest first
  platform::Ref<platform::SceneObject> CurrCake;  // the counter slot (not the cake) the player selected, or null

  // Read-only views of the private lists.
  const List& customerWait() const { return Customer_Wait; }
  const List& serverSpare() const { return Server_Spare; }
  const List& spareCakes() const { return SpareCakes; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The first slot holding a cake that no waiter has been sent for, or null.
  CakeAnchor* GetAnchor() const;
  // The first slot holding no cake, or null.
  CakeAnchor* GetAnchor_spare() const;
  // The dispatcher: one tick every kDispatchPeriod, renewing itself.
  platform::Routine IStartProcess();
  // Puts plate copy `plate` on `slot` and makes it the slot's cake.
  static void PlaceOn(CakeAnchor& slot, platform::SceneObject& plate);

  List Customer_Wait;  // customers queueing at the door, head first
  List Server_Spare;   // waiters free for a task, free longest first
  List SpareCakes;     // plate copies that found no free slot, inactive, oldest first
};

#pragma once
// ServerManger: the coordinator of the dining room. It keeps the bookkeeping that
// joins finished cakes, counter slots, waiters, dining tables and customers, runs
// the dispatcher that works through it every 0.02 s and the spawner that brings
// customers to the door in waves, and hands out the points walkers walk to. It
// owns the lists, not the objects in them.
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
  static constexpr float kSpawnChance = 0.4f;     // a spawn attempt makes a customer when a draw in [0, 1] is above this
  static constexpr float kSpawnGap = 0.3f;        // seconds between the attempts of one wave
  static constexpr float kWavePause = 1.5f;       // seconds after a wave's last attempt before the next wave
  static constexpr float kQueueMoveGap = 0.3f;    // seconds between customers stepping up the queue
  static constexpr int kSpawnEntry = 1;           // the street point new customers appear at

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
  // Sends the waiter free longest with the cake on the lowest unclaimed slot to the
  // table waiting longest; true if it did. One delivery per tick at most.
  bool TakeFood();
  // Sends the waiter free longest to clean the table waiting longest for it.
  void CleanTable();

  // A waiter is free for a task (no check for duplicates; null is ignored).
  void AddServer(platform::SceneObject* server);
  // A table has seated customers and waits for a cake.
  void Addtable(platform::SceneObject* table);
  // A table got its cake by hand: its first entry leaves Table_Empty.
  void RemoveTable(platform::SceneObject* table);
  // A table's meal has ended: it waits for cleaning.
  void AddTable_Needclean(platform::SceneObject* table);
  // Takes the head of the queue (and moves the others up), or null when nobody waits.
  platform::SceneObject* AddCustomer();

  glm::vec3 GetBeginpos() const;  // a random street point (world)
  glm::vec3 GetVisitPos() const;  // a random visiting spot (world)
  glm::vec3 GetRestPos() const;   // a point within Radius of a random rest spot (world)
  // Switches off the outline of the selected counter cake; the selection stays.
  void CloseOutline();

  platform::Template CakePlate;  // the plate a finished cake stands on at the counter; set in the scene
  float Radius = 1.0f;           // scatter around a waiter rest spot (GetRestPos), world units; set in the scene
  List Anchors;                  // the counter slots, each with a CakeAnchor, in search order; set in the scene
  std::vector<platform::Template> CustomerPrefabs;  // the customer looks, each with CustomerAi and NavAgent
  List CreatPos;                 // street points; customers appear at entry kSpawnEntry, leave to any
  List AllVisitPos;              // spots a customer may stroll to before taking its seat
  List SeverRestpos;             // rest spots of idle waiters
  List QueueLocation;            // the queue places at the door, head first; their number is the queue's room
  platform::Template Smoke;      // puff where a table is bought or a waiter hired by touch
  platform::Template Buff;       // the hiring effect of a mouse click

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
  // The spawner: one wave of UnlockTableNumber attempts, then it renews itself.
  platform::Routine IAddPeople();
  // The queue moves up: each customer to its place, kQueueMoveGap apart.
  platform::Routine CustomerStartMove();
  // Puts plate copy `plate` on `slot` and makes it the slot's cake.
  static void PlaceOn(CakeAnchor& slot, platform::SceneObject& plate);
  // One successful spawn attempt: a random look at the street entry, sent to the back of the queue.
  void SpawnCustomer();
  // An entry of `list` drawn uniformly at random; `list` must not be empty.
  template <typename T>
  const T& RandomEntry(const std::vector<T>& list) const {
    return list[static_cast<size_t>(world().random().Range(0, static_cast<int>(list.size())))];
  }
  // The world position of a random entry of `points` (the manager's own without any).
  glm::vec3 PositionOfRandom(const List& points) const;

  List Customer_Wait;  // customers queueing at the door, head first
  List Server_Spare;   // waiters free for a task, free longest first
  List SpareCakes;     // plate copies that found no free slot, inactive, oldest first
};

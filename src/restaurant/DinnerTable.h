#pragma once
// DinnerTable: a dining table. It calls customers from the queue to its seats,
// waits for a cake (brought by a waiter, or by hand: tap a selected counter cake,
// then the table), times the meal, drops the money the meal earns, and waits to be
// cleaned. When it starts it cuts its area out of the walkable floor.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace platform {
class SceneObject;
struct NavBox;
}  // namespace platform

class DinnerTable : public platform::Behaviour {
 public:
  using List = std::vector<platform::Ref<platform::SceneObject>>;

  // Where the table is in its cycle, read from its fields; numbered as the dump shows it.
  enum class State {
    Calling = 1,         // handing out seats, nobody seated yet
    WaitingForCake = 2,  // customers seated, no cake sent
    CakeOnWay = 3,       // a waiter carries it, or it flies there
    Eating = 4,          // the cake is on the table: the meal clock runs while customers sit
    WaitingForClean = 5, // leftovers, chairs askew, waiting for a waiter's broom
  };

  static constexpr float kFirstCallDelay = 2.0f;       // seconds from the table's start to its first call
  static constexpr float kCallPeriod = 1.0f;           // seconds between asks of the queue
  static constexpr glm::vec3 kNavBoxHalf{4.0f, 4.0f, 4.0f};  // the most its floor cut reaches each way from its centre
  static constexpr float kHandScale = 0.7f;            // a hand-delivered cake is shrunk to this
  static constexpr float kHandFlight = 1.0f;           // seconds of its flight
  static constexpr int kPathPoints = 18;               // points of the half circle it flies on
  static constexpr float kPathStepDegrees = 10.0f;
  static constexpr int kPathResolution = 10;
  static constexpr float kMoneyScatter = 2.0f;         // later drops land this far from the Money marker ...
  static constexpr float kMoneyInset = 0.2f;           // ... but on the table's top, this far inside its edge
  // The walkable floor cut out where a table without box colliders stands (half sizes, world units).
  static constexpr glm::vec3 kFallbackFootprintHalf{1.0f, 0.5f, 1.0f};
  static constexpr int kGuideStepOfHandDelivery = 4;   // the tutorial step that a hand delivery finishes

  const char* ClassName() const override { return "DinnerTable"; }
  void DumpState(nlohmann::json& out) const override;

  // A cake has arrived (by waiter, or at the end of its flight); null is ignored.
  void Addcake(platform::SceneObject* cake);
  // A customer has sat down at its seat; null is ignored.
  void AddCustomer(platform::SceneObject* customer);
  // The waiter has finished sweeping: tidy up, call customers, one more cake in the kitchen.
  void CleanUp();
  // The player collected money object `obj` from this table.
  void RemoveMoney(platform::SceneObject* obj);
  // Adds 1 to AddNumber (nothing in the game calls it).
  void UpdataNumber();
  State state() const;
  // Where money may lie, world x and z from `low` to `high`: the table's top (the box
  // around its colliders, or the fallback footprint), kMoneyInset inside its edge. A
  // drop scattered past the top would hang in the air beside the table, where the
  // camera, sliding only along the room, may never show it: no finger could pick it up.
  void MoneyArea(glm::vec2* low, glm::vec2* high) const;

  // The 18 points of the upward half circle from `start` to `target` (not `start` itself).
  static std::array<glm::vec3, kPathPoints> GetPath(const glm::vec3& start, const glm::vec3& target);

  platform::Ref<platform::SceneObject> Cake;     // the plate copy on the table, or null
  List Anchors_Custome;                          // the seat markers; their number is the seats; set in the scene
  platform::Ref<platform::SceneObject> Anchor_Cake;  // where a cake stands; set in the scene
  List Customers;                                // customers seated and not yet gone
  List Flower;                                   // decorations, hidden when a cake arrives; set in the scene
  List Chair;                                    // the chairs, each with a ChairScript; set in the scene
  platform::Ref<platform::SceneObject> Food_Left;    // leftovers, shown from a meal's end to the cleaning
  platform::Ref<platform::SceneObject> Money;    // where money is dropped; set in the scene
  bool sofa = false;                             // leaving customers step forward, not back; set in the scene
  float time = 0.0f;                             // the meal clock (seconds × seated customers)
  int AddNumber = 0;                             // the next seat to hand out in this seating pass
  platform::Ref<platform::SceneObject> Cleanpos; // where a waiter stands to serve and to sweep, and its facing
  bool NeedClean = false;
  bool HasPeople = false;                        // customers sat down while it needed cleaning
  int Moneyindex = 0;                            // the MoneyIndex of the last eaten cake
  bool Lock = false;                             // a cake has been sent here; no second one until cleaned
  List Moneys;                                   // money objects dropped here and not yet collected

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;  // switched off, its routines stop: a seating pass ends with them
  // Hand delivery of the selected counter cake.
  void OnTap() override;

 private:
  void Addcustomer();                  // delayed, kFirstCallDelay after the start
  // Starts a seating pass unless one is running (two at once would ask twice a second).
  void StartCalling();
  platform::Routine IAddCustomer_Auto();
  // The walkable floor it takes: the box around its colliders, down to its feet.
  platform::NavBox FootprintBox() const;
  void UpdateEating();
  void EndMeal();
  void DropMoney();
  void UpsetChairPos();
  void RecoverChair();

  bool calling_ = false;  // a seating pass is running
};

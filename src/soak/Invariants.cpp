/*
 * Takes a snapshot of the world's waiters, tables, stations, counter slots and walkers, then runs
 * the rules over it one after another until one returns a message. The cake and coin rules work
 * like bookkeeping: a running total must equal the sum of the places where its items can be found
 * now. All rules but the last depend on the snapshot alone; the last also keeps a start time
 * between calls, so one Invariants object has to follow one world through successive checks. Apart
 * from the rules, WorldCounts measures what the world holds, and Bounded compares two such
 * measurements taken at different times.
 */
#include "soak/Invariants.h"

#include "audio/SoundEffectControl.h"
#include "cakes/ItemManager.h"
#include "game/GameStats.h"
#include "kitchen/CakePlate.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/ServerScript.h"

#include "platform/nav/NavAgent.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace soak {

using platform::SceneObject;
using platform::World;

// The lists hold plain pointers into the world and own nothing, so a Scene is good only while that
// world stays unchanged. Check builds a new one for each call and drops it on return.
struct Invariants::Scene {
  double now = 0;
  GameStats stats;
  const ServerManger* manager = nullptr;  // the one placed in the scene; never a bare one made on demand
  std::vector<const CakeAnchor*> slots;   // the manager's counter slots, in order
  std::vector<const ServerScript*> waiters;
  std::vector<const DinnerTable*> tables;  // bought or not: a cake or a coin may lie on any
  std::vector<const CakePlate*> stations;
  std::vector<const platform::NavAgent*> agents;

  // The time and a copy of the totals are taken first, so the rules all compare against the same
  // moment.
  explicit Scene(World& world) : now(world.timeExact()), stats(GameStats::Of(world)) {
    for (const platform::Component* c : world.allComponents()) {
      if (!c) continue;
      // The else-if chain puts a component in one list at most. Of several managers, the first one
      // met is kept.
      if (auto* w = dynamic_cast<const ServerScript*>(c)) waiters.push_back(w);
      else if (auto* t = dynamic_cast<const DinnerTable*>(c)) tables.push_back(t);
      else if (auto* s = dynamic_cast<const CakePlate*>(c)) stations.push_back(s);
      else if (auto* a = dynamic_cast<const platform::NavAgent*>(c)) agents.push_back(a);
      else if (auto* m = dynamic_cast<const ServerManger*>(c); m && !manager) manager = m;
    }
    // With no manager there are no slots either, so the rules that walk the slots find nothing to
    // report.
    if (!manager) return;
    // Null anchors and objects without a CakeAnchor are left out, so `slots` may be shorter than
    // Anchors.
    for (const auto& slot : manager->Anchors)
      if (const CakeAnchor* anchor = slot ? slot->GetComponent<CakeAnchor>() : nullptr) slots.push_back(anchor);
  }
};

namespace {

// `object` and all below it, with their components, added to `objects` and `components`.
void CountTree(const SceneObject& object, size_t& objects, size_t& components) {
  // Nothing is tested for being active, so inactive branches count too. An object with two
  // components and one child with a single component adds 2 objects and 3 components.
  ++objects;
  components += object.components().size();
  for (size_t i = 0; i < object.childCount(); ++i) CountTree(*object.GetChild(i), objects, components);
}

// A pooled object counts as in use while it is itself active; null entries count neither as used
// nor as idle.
size_t InUse(const std::vector<platform::Ref<SceneObject>>& pool) {
  return static_cast<size_t>(
      std::count_if(pool.begin(), pool.end(), [](const auto& o) { return o && o->activeSelf(); }));
}

// The pool's idle objects, and all below them, into `counts`.
void CountIdle(const std::vector<platform::Ref<SceneObject>>& pool, WorldCounts& counts) {
  // Adds to the totals already there, so the pools can be counted one after another. These objects
  // must also have been met in the walk from the roots: objectsInPlay subtracts them as unsigned
  // numbers, and a larger idle count would wrap round.
  for (const auto& o : pool)
    if (o && !o->activeSelf()) CountTree(*o, counts.idleObjects, counts.idleComponents);
}

// Accepts null, so a message can name a cake that is no longer there.
std::string NameOf(const SceneObject* object) { return object ? object->PathName() : "(none)"; }
// Unlike the overload above, this one needs a component that is not null.
std::string NameOf(const platform::Component* component) { return NameOf(&component->gameObject()); }

// Counts the entries that still refer to something, which may be fewer than the list's size. The
// result is signed, to go into sums and differences with the running totals.
template <typename List>
int64_t Live(const List& list) {
  return std::count_if(list.begin(), list.end(), [](const auto& o) { return bool(o); });
}

// Gives a count rather than a yes or no, so that callers can tell a duplicate entry from a single
// one.
size_t Occurrences(const ServerManger::List& list, const SceneObject* object) {
  return static_cast<size_t>(std::count(list.begin(), list.end(), object));
}

// A state outside these three counts as having a task, so a new idle state has to be added here.
bool IsFree(ServerScript::State state) {
  return state == ServerScript::State::Wander || state == ServerScript::State::GoRest ||
         state == ServerScript::State::Rest;
}

}  // namespace

// Walks the tree for the objects and asks the world's own services for the rest. Where there is no
// ItemManager or SoundEffectControl, the counts of its pools stay 0.
WorldCounts WorldCounts::Of(World& world) {
  WorldCounts counts;
  size_t treeComponents = 0;  // the world's own count of its components is the one kept
  for (const SceneObject* root : world.roots()) CountTree(*root, counts.objects, treeComponents);
  counts.components = world.componentCount();
  counts.routines = world.routines().Count();
  counts.tweens = world.tweens().ActiveCount();
  counts.invokes = world.scheduler().Pending();
  if (const ItemManager* items = world.FindComponent<ItemManager>()) {
    counts.icingPool = items->icingPool().size();
    counts.moneyPool = items->moneyPool().size();
    counts.icingInUse = InUse(items->icingPool());
    counts.moneyInUse = InUse(items->moneyPool());
    CountIdle(items->icingPool(), counts);
    CountIdle(items->moneyPool(), counts);
  }
  if (const SoundEffectControl* sounds = world.FindComponent<SoundEffectControl>()) {
    counts.soundPool = sounds->soundPool().size();
    counts.soundInUse = InUse(sounds->soundPool());
    CountIdle(sounds->soundPool(), counts);
  }
  // Must follow both blocks above, since it sums what they filled in.
  counts.pooledInUse = counts.icingInUse + counts.moneyInUse + counts.soundInUse;
  return counts;
}

// The order of the rules decides which message is given when several are broken at once.
std::string Invariants::Check(World& world) {
  const Scene scene(world);
  // These nine are static, so plain function pointers can stand in one list. The tenth needs the
  // object's own state and is called by itself below. When one of the nine is broken the tenth is
  // not run, and its timer stays as it was.
  for (auto rule : {&Invariants::WaiterSpareExactlyWhileFree, &Invariants::TableEmptyAsWritten,
                    &Invariants::OneCakePerSlot, &Invariants::LockedSlotHasWaiterOnTheWay,
                    &Invariants::StartedCakesAccountedFor, &Invariants::SentCakesAccountedFor,
                    &Invariants::DroppedMoneyAccountedFor, &Invariants::PaidNoMoreThanCollected,
                    &Invariants::NoWalkerStuck})
    if (std::string broken = rule(scene); !broken.empty()) return broken;
  return SpareCakesOnlyWhileCounterFull(scene);
}

// --- the service manager's lists ----------------------------------------------------------

std::string Invariants::WaiterSpareExactlyWhileFree(const Scene& scene) {
  // With no manager there is no list to compare with, so the rule counts as kept.
  if (!scene.manager) return {};
  for (const ServerScript* waiter : scene.waiters) {
    const size_t listed = Occurrences(scene.manager->serverSpare(), &waiter->gameObject());
    const bool free = IsFree(waiter->state);
    // Duplicates are reported first, whatever the state. After this `listed` is 0 or 1, and the
    // two tests below cover both ways it can disagree with `free`. A waiter in Rest must be listed
    // once, one in Fetch not at all.
    if (listed > 1) return fmt::format("waiter {} is {} times in Server_Spare", NameOf(waiter), listed);
    if (free && listed == 0)
      return fmt::format("waiter {} has no task (state {}) but is not in Server_Spare", NameOf(waiter),
                         static_cast<int>(waiter->state));
    if (!free && listed == 1)
      return fmt::format("waiter {} has a task (state {}) but is still in Server_Spare", NameOf(waiter),
                         static_cast<int>(waiter->state));
  }
  return {};
}

// Compares Table_Empty with what each table says about itself, in both directions: a waiting table
// must be listed once, another active table not at all. Two seated with NeedClean and Lock both
// false means waiting; setting either flag means the table must be off the list.
std::string Invariants::TableEmptyAsWritten(const Scene& scene) {
  if (!scene.manager) return {};
  for (const DinnerTable* table : scene.tables) {
    if (!table->isActiveAndEnabled()) continue;  // not bought: it takes part in nothing
    const size_t listed = Occurrences(scene.manager->Table_Empty, &table->gameObject());
    const int64_t seated = Live(table->Customers);
    // Seated customers, no cleaning due and no cake sent: it waits for one.
    const bool waits = seated > 0 && !table->NeedClean && !table->Lock;
    if (listed > 1) return fmt::format("table {} is {} times in Table_Empty", NameOf(table), listed);
    if (waits && listed == 0)
      return fmt::format("table {} has {} seated, no cake sent and no cleaning due, but is not in Table_Empty",
                         NameOf(table), seated);
    if (!waits && listed == 1)
      return fmt::format("table {} is in Table_Empty with {} seated, NeedClean {}, Lock {}", NameOf(table), seated,
                         table->NeedClean, table->Lock);
    // Holds one way only. A table may be locked without a cake, as while the cake is still on its
    // way.
    if (table->Cake && !table->Lock) return fmt::format("table {} has a cake but no Lock", NameOf(table));
  }
  return {};
}

std::string Invariants::OneCakePerSlot(const Scene& scene) {
  if (!scene.manager) return {};
  // Collects the cakes seen so far; an insert that adds nothing means an earlier slot holds the
  // same cake.
  std::set<const SceneObject*> placed;
  for (const CakeAnchor* slot : scene.slots) {
    if (!slot->Cake) continue;
    if (!placed.insert(slot->Cake.get()).second)
      return fmt::format("cake {} stands on two counter slots", NameOf(slot->Cake.get()));
    // A cake in both places would be counted twice by SentCakesAccountedFor; here the message
    // names the cake and the slot.
    if (Occurrences(scene.manager->spareCakes(), slot->Cake.get()) > 0)
      return fmt::format("cake {} is on counter slot {} and among the spare cakes too", NameOf(slot->Cake.get()),
                         NameOf(slot));
  }
  return {};
}

std::string Invariants::LockedSlotHasWaiterOnTheWay(const Scene& scene) {
  // A lock reserves a slot's cake for one waiter. If no waiter matches, nobody is coming to take
  // the cake and release the slot.
  for (const CakeAnchor* slot : scene.slots) {
    if (!slot->locked) continue;
    // State, anchor and cake must all agree. A waiter fetching from another slot does not count,
    // nor does one already in Carry, so the lock has to be gone by the time the waiter changes
    // state.
    const bool fetched = std::any_of(scene.waiters.begin(), scene.waiters.end(), [&](const ServerScript* w) {
      return w->state == ServerScript::State::Fetch && w->anchor == &slot->gameObject() && w->cake == slot->Cake;
    });
    if (!fetched)
      return fmt::format("counter slot {} is locked but no waiter is fetching its cake {}", NameOf(slot),
                         NameOf(slot->Cake.get()));
  }
  return {};
}

// The one rule with a memory: it times how long a spare cake and a free slot have existed
// together, across calls. The slot or the cake may change meanwhile without restarting the clock.
std::string Invariants::SpareCakesOnlyWhileCounterFull(const Scene& scene) {
  const int64_t spare = scene.manager ? Live(scene.manager->spareCakes()) : 0;
  const CakeAnchor* free = nullptr;
  if (spare > 0)
    for (const CakeAnchor* slot : scene.slots)
      if (!slot->Cake) {
        // The first free slot in counter order is enough, as it serves only for the message.
        free = slot;
        break;
      }
  // Either no cake is spare or no slot is free. Clearing the start time keeps separate short waits
  // from adding up to a false report.
  if (!free) {
    spareBesideFreeSince_.reset();
    return {};
  }
  // A slot has just freed: the next dispatcher tick moves the oldest spare cake onto it.
  if (!spareBesideFreeSince_) spareBesideFreeSince_ = scene.now;
  // First seen at 12.00 s, the breach is let pass at 12.05 s and reported at 12.15 s, being over
  // the 0.1 s grace. The start time is kept after a report, so later checks go on reporting until
  // the breach ends.
  const double waited = scene.now - *spareBesideFreeSince_;
  if (waited <= kDispatchGrace) return {};
  return fmt::format("{} spare cakes have waited {:.2f} s while counter slot {} is free", spare, waited, NameOf(free));
}

// --- every cake -----------------------------------------------------------------------------

std::string Invariants::StartedCakesAccountedFor(const Scene& scene) {
  const GameStats& stats = scene.stats;
  const int64_t onStations =
      std::count_if(scene.stations.begin(), scene.stations.end(), [](const CakePlate* s) { return bool(s->CurrCake); });
  // An exact match catches both errors: a cake lost from a station makes the sum too small, one
  // counted as sent while still on its station makes it too large. With 12 started, 3 on stations
  // and 9 sent, the rule holds.
  if (stats.cakes_started == onStations + stats.cakes_sent) return {};
  return fmt::format("cakes: {} started but {} on stations + {} sent = {}", stats.cakes_started, onStations,
                     stats.cakes_sent, onStations + stats.cakes_sent);
}

std::string Invariants::SentCakesAccountedFor(const Scene& scene) {
  const GameStats& stats = scene.stats;
  // The two flights are timed tweens: what has left and not yet landed is in the air.
  const int64_t toDisplay = stats.cakes_sent - stats.cakes_displayed;
  // The same difference for the flight from a waiter's hand to a table: served but not yet landed.
  const int64_t toTable = stats.served_by_hand - stats.hand_landed;
  int64_t onCounter = 0;
  for (const CakeAnchor* slot : scene.slots)
    if (slot->Cake) ++onCounter;
  const int64_t spare = scene.manager ? Live(scene.manager->spareCakes()) : 0;
  // While fetching, the cake still stands on its slot; it is carried from the pick-up on.
  const int64_t carried = std::count_if(scene.waiters.begin(), scene.waiters.end(), [](const ServerScript* w) {
    return w->state == ServerScript::State::Carry && w->cake;
  });
  const int64_t onTables =
      std::count_if(scene.tables.begin(), scene.tables.end(), [](const DinnerTable* t) { return bool(t->Cake); });
  const int64_t eaten = stats.meals;  // each meal ends by removing its cake
  // For example, 20 sent: 1 flying to the display, 6 on the counter, 2 spare, 1 carried, 1 flying
  // to a table, 3 on tables and 6 eaten make 20. A new place where a cake can be needs its own
  // term here, or the sum falls short.
  const int64_t found = toDisplay + onCounter + spare + carried + toTable + onTables + eaten;
  // The flights are tested for their sign as well, because a landing counted twice gives -1 and
  // could cancel out a surplus cake elsewhere in the sum.
  if (toDisplay >= 0 && toTable >= 0 && found == stats.cakes_sent) return {};
  return fmt::format(
      "cakes: {} sent but {} flying to the display + {} on the counter + {} spare + {} carried + "
      "{} flying to a table + {} on tables + {} eaten = {}",
      stats.cakes_sent, toDisplay, onCounter, spare, carried, toTable, onTables, eaten, found);
}

// --- every coin -------------------------------------------------------------------------------

std::string Invariants::DroppedMoneyAccountedFor(const Scene& scene) {
  const GameStats& stats = scene.stats;
  // Only live coins count, so one destroyed without being collected leaves the sum short. With 30
  // dropped and 26 collected, 4 must be lying on the tables.
  int64_t lying = 0;
  for (const DinnerTable* table : scene.tables) lying += Live(table->Moneys);
  if (stats.money_dropped == stats.money_collected + lying) return {};
  return fmt::format("money: {} dropped but {} collected + {} lying on tables = {}", stats.money_dropped,
                     stats.money_collected, lying, stats.money_collected + lying);
}

std::string Invariants::PaidNoMoreThanCollected(const Scene& scene) {
  // Fewer is allowed: coins still in the air, or a pick-up whose coins were cut off by leaving the room.
  if (scene.stats.money_paid <= scene.stats.money_collected) return {};
  return fmt::format("money: {} pick-ups paid but only {} collected", scene.stats.money_paid,
                     scene.stats.money_collected);
}

// --- walkers ----------------------------------------------------------------------------------

std::string Invariants::NoWalkerStuck(const Scene& scene) {
  for (const platform::NavAgent* agent : scene.agents) {
    // A walk of exactly kLongestWalk still passes. Only the first walker over the limit is
    // reported.
    if (agent->walkingTime() <= kLongestWalk) continue;
    const glm::vec3 at = agent->transform().position();
    const glm::vec3 to = agent->destination();
    return fmt::format("walker {} has been on its way {:.1f} s without arriving, at ({:.2f}, {:.2f}, {:.2f}) "
                       "bound for ({:.2f}, {:.2f}, {:.2f})",
                       NameOf(agent), agent->walkingTime(), at.x, at.y, at.z, to.x, to.y, to.z);
  }
  return {};
}

// --- nothing grows ----------------------------------------------------------------------------

std::string Invariants::Bounded(const WorldCounts& reference, const WorldCounts& last) {
  // Pairs the name used in the message with the way to read the count, so that bounding another
  // count takes one more line in the table.
  struct Count {
    const char* name;
    size_t (*of)(const WorldCounts&);
  };
  // The lambdas capture nothing and so convert to plain function pointers, which lets the table be
  // constexpr.
  static constexpr Count kBounded[] = {
      {"objects in play", [](const WorldCounts& c) { return c.objectsInPlay(); }},
      {"components in play", [](const WorldCounts& c) { return c.componentsInPlay(); }},
      {"routines", [](const WorldCounts& c) { return c.routines; }},
  };
  for (const Count& count : kBounded) {
    const size_t was = count.of(reference);
    const size_t now = count.of(last);
    // Only a rise is growth: fewer at the end is a quieter moment (the routines swing
    // between 5 and 27 from one minute to the next), never a leak.
    const double allowed = std::max(static_cast<double>(was) * kGrowthShare, static_cast<double>(kGrowthFloor));
    // Converted to double before subtracting, because an unsigned difference would wrap to a huge
    // number when the count has fallen. From 500 the allowance is 50, so 550 passes and 551 is
    // reported; from 5 the share is only 0.5, so the floor of 2 applies, 7 passes and 8 is
    // reported.
    if (static_cast<double>(now) - static_cast<double>(was) > allowed)
      return fmt::format("{}: {} at the end against {} at the reference, more than {:.0f} % above", count.name, now,
                         was, kGrowthShare * 100);
  }
  return {};
}

}  // namespace soak

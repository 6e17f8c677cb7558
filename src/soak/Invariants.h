#pragma once
// Invariants: the rules the running shop must keep at every moment, checked on one
// World from the outside. Check gives the first broken rule as one readable line,
// or an empty string when they all hold. Each rule is one short method, named for
// it; they read the components' public state and the running totals (GameStats),
// and change nothing.
//
// One rule may be broken for a moment by design: a spare cake beside a free counter
// slot waits for the next dispatcher tick. Check remembers when it first saw that
// and reports it only when it lasts longer than kDispatchGrace; recheckSoon() asks
// the caller to look again on the next frame meanwhile.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {
class World;
}

namespace soak {

// What the world holds, for the check that nothing grows without bound.
//
// A pool never shrinks: its size is the most it has ever had handed out at once, a
// high-water mark that a busier moment than any before may still raise hours after
// the shop stopped growing, with nothing leaking. What a leak raises is what is in
// play: an object handed out and never given back stays in use, and one made and
// never freed stays in the tree. So the bound is on the objects and components in
// play — all of them less the pools' idle objects, waiting inactive to be handed out,
// which counts the pools' objects in use with the rest — and the pool sizes are only
// logged. Each pool's own count in use is logged too, not bounded by itself: what
// nine stations pipe at one instant swings by half from one ten minutes to the next.
struct WorldCounts {
  size_t objects = 0;     // scene objects in the tree, active or not
  size_t components = 0;
  size_t routines = 0;    // timed routines not yet finished
  size_t tweens = 0;
  size_t invokes = 0;     // delayed calls pending
  size_t icingPool = 0;   // pool sizes
  size_t moneyPool = 0;
  size_t soundPool = 0;
  size_t pooledInUse = 0; // icing drops, money objects and sound objects handed out now
  size_t icingInUse = 0;  // ... by pool
  size_t moneyInUse = 0;
  size_t soundInUse = 0;
  size_t idleObjects = 0;     // the pools' idle objects, with all below them
  size_t idleComponents = 0;  // and their components

  size_t objectsInPlay() const { return objects - idleObjects; }
  size_t componentsInPlay() const { return components - idleComponents; }

  static WorldCounts Of(platform::World& world);
};

class Invariants {
 public:
  static constexpr float kLongestWalk = 20.0f;       // seconds on the way without reaching the destination
  static constexpr double kDispatchGrace = 0.1;      // seconds; the dispatcher ticks every 0.02 s
  static constexpr double kGrowthShare = 0.10;       // the bounded counts may rise this much above the reference
  static constexpr size_t kGrowthFloor = 2;          // ... or by this many, for counts too small for a share

  // The first broken rule, as one line; empty when all hold.
  std::string Check(platform::World& world);
  // A momentary breach was seen and not yet excused or reported: check again soon.
  bool recheckSoon() const { return spareBesideFreeSince_.has_value(); }

  // The first count in play of `last` (WorldCounts says which) that is more than kGrowthShare
  // (or kGrowthFloor) above the same count of `reference`, as one line; empty when none grew.
  static std::string Bounded(const WorldCounts& reference, const WorldCounts& last);

 private:
  struct Scene;  // the components the rules read, gathered in one pass over the world

  static std::string WaiterSpareExactlyWhileFree(const Scene& scene);
  static std::string TableEmptyAsWritten(const Scene& scene);
  static std::string OneCakePerSlot(const Scene& scene);
  static std::string LockedSlotHasWaiterOnTheWay(const Scene& scene);
  static std::string StartedCakesAccountedFor(const Scene& scene);
  static std::string SentCakesAccountedFor(const Scene& scene);
  static std::string DroppedMoneyAccountedFor(const Scene& scene);
  static std::string PaidNoMoreThanCollected(const Scene& scene);
  static std::string NoWalkerStuck(const Scene& scene);
  std::string SpareCakesOnlyWhileCounterFull(const Scene& scene);

  std::optional<double> spareBesideFreeSince_;  // game time a spare cake was first seen beside a free slot
};

}  // namespace soak

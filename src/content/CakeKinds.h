#pragma once
// CakeKinds: the kinds of cake the line-up offers, each a plate template
// ("Plate_Cupcakes", ...) carrying its cake (see LineupPlate.h for the plate).
//
// Base kinds: sets of small cakes (CakeAnimation_Small): cupcakes, macarons and
// tartlets. Lockable kinds, in the order levels bring them: petit fours and mini
// bundts (small cakes), then the whole cakes of IcedCakes.h and LayerCakes.h —
// strawberry cake (brush-iced), rainbow cake (colour-changing), layer cake (cut),
// chocolate dome, birthday cake (brush-iced, special) and black forest (cut,
// special). The special ones are made only on a special station.
//
// A small-cakes kind's cake root holds the small cakes, each with its dollop
// ("Cream") and decorations ("Fruit0", ...).
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace content {

struct CakeKinds {
  std::vector<platform::Template> base;      // the kinds a new game starts with
  std::vector<platform::Template> lockable;  // the kinds levels unlock, in order
  // The lockable kinds finished and decorated, in the same order: what the level-up
  // pop-up pictures (the plates themselves carry their cakes bare).
  std::vector<platform::Template> pictures;
};

// Registers every kind's plate template in `world` and lists them.
CakeKinds RegisterCakeKinds(platform::World& world);

// Seconds a station must count down for a small-cakes kind to look finished when it
// says ready: the dollops, then the decorations flying in one after another.
float SmallCakesCountdown(int dollops, int decorations);

}  // namespace content

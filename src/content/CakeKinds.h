#pragma once
// CakeKinds: the kinds of cake the line-up offers, each a plate template
// ("Plate_Cupcakes", ...) carrying its cake: a set of small cakes with cream
// dollops and decorations, made on a station by CakeAnimation_Small.
//
// The plate template: the plate with PlateScript, an outline (off), a box
// collider and a child "Price" with the 3-D price label; its child "Cake" is the
// cake root with the animation component, whose children are the small cakes,
// each with its dollop ("Cream") and decorations ("Fruit0", ...).
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace content {

struct CakeKinds {
  std::vector<platform::Template> base;      // the kinds a new game starts with
  std::vector<platform::Template> lockable;  // the kinds levels unlock, in order
};

// Registers every kind's plate template in `world` and lists them.
CakeKinds RegisterCakeKinds(platform::World& world);

// Seconds a station must count down for a small-cakes kind to look finished when it
// says ready: the dollops, then the decorations flying in one after another.
float SmallCakesCountdown(int dollops, int decorations);

}  // namespace content

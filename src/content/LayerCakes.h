#pragma once
// LayerCakes: the kinds the knife cuts into their layers (CakeAnimation_cut).
//
// Under the cake root: "Board", the card the cake stands on; "Layer0", ..., the
// layers top first, each a skinned slab with the curl blend shape and a collider on
// the cake surface layer, carrying its band of cream ("Cream", hidden until the
// layer has settled back); the top layer also carries the dollops ("Dollop0", ...)
// and the decorations ("Deco0", ...); "KnifeAnchor" beside the top layer on +x.
#include "content/LineupPlate.h"

#include "cakes/CakeAnimation_cut.h"

#include <memory>

namespace content {

struct LayerCakeKinds {
  Kind layerCake;    // three pink and vanilla layers, pink cream, cherries
  Kind blackForest;  // four chocolate layers, white cream, cherries, curls; special
};

LayerCakeKinds RegisterLayerCakes(platform::World& world, const std::shared_ptr<const PlateKit>& kit);

// Seconds from a cut cake's landing until its last decoration has landed.
float CutMaking(int layers, int dollops, int decorations, const CakeData& data);

}  // namespace content

#pragma once
// IcedCakes: the kinds whose icing coat the brush brings into being over a bare
// sponge — round drums iced in one colour (CakeAnimation), a drum piped in bands of
// changing colour (CakeAnimation_Color) and a dome (CakeAnimation_Sphere).
//
// Under the cake root: "Sponge", the bare cake; "Icing", the coat the brush reveals
// (its vertices in its own unrotated, unscaled frame at the root); "Surface", the
// collider the tools' rays hit, on the cake surface layer; "Deco0", ..., the
// decorations, hidden until the cake is finished.
#include "content/LineupPlate.h"

#include <memory>

namespace content {

struct IcedCakeKinds {
  Kind strawberry;     // white icing, a crown of strawberries
  Kind rainbow;        // colour bands, meringue kisses and sprinkles
  Kind chocolateDome;  // a chocolate dome with white pearls and a cherry
  Kind birthday;       // sky-blue icing, lit candles; special
};

IcedCakeKinds RegisterIcedCakes(platform::World& world, const std::shared_ptr<const PlateKit>& kit);

// Seconds from a cake's landing until its last decoration has landed, for each kind
// of making with this many decorations.
float BrushIcedMaking(int decorations);
float ColourIcedMaking(int decorations);
float DomeMaking(int decorations);

}  // namespace content

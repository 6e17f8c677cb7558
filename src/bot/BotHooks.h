#pragma once
// The game's hooks with the automatic player added: it joins the world once the
// scene is built, and the state dump gets its report (under "bot"). Used by the
// program's --bot and by the soak.
#include "platform/app/App.h"

#include <cstdint>

namespace bot {

platform::GameHooks WithBot(platform::GameHooks hooks, uint64_t seed);

}  // namespace bot

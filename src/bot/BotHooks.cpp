/*
 * Replaces startBot and chains describe, so the earlier dump runs first.
 */
#include "bot/BotHooks.h"

#include "bot/Bot.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace bot {

platform::GameHooks WithBot(platform::GameHooks hooks, uint64_t seed) {
  hooks.startBot = [seed](platform::World& world) { Bot::Start(world, seed); };
  // The old describe moves into the new one's capture before hooks.describe is overwritten.
  hooks.describe = [describe = std::move(hooks.describe)](platform::World& world, nlohmann::json& state) {
    if (describe) describe(world, state);
    if (const Bot* player = Bot::Of(world)) state["bot"] = player->Report();
  };
  return hooks;
}

}  // namespace bot

/*
 * Keeps one set of totals per world, reached through a given world or the current one, and turns
 * it into JSON.
 */
#include "game/GameStats.h"

#include "platform/scene/World.h"

GameStats& GameStats::Of(platform::World& world) { return world.Static<GameStats>(); }
GameStats& GameStats::Current() { return Of(platform::World::Current()); }

nlohmann::json GameStats::ToJson() const {
  // Keys are written out by hand to match the field names, so a new total stays out of the JSON
  // until it is added here.
  return {{"cakes_started", cakes_started},
          {"cakes_sent", cakes_sent},
          {"cakes_displayed", cakes_displayed},
          {"cakes_on_counter", cakes_on_counter},
          {"served_by_waiter", served_by_waiter},
          {"served_by_hand", served_by_hand},
          {"hand_landed", hand_landed},
          {"meals", meals},
          {"money_dropped", money_dropped},
          {"money_collected", money_collected},
          {"money_paid", money_paid},
          {"level_ups", level_ups},
          {"purchases", purchases},
          {"customers_spawned", customers_spawned},
          {"customers_left", customers_left}};
}

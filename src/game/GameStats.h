#pragma once
// GameStats: running totals of one game, for the state dump and the bot's report.
// Each total is moved by the component whose event it counts.
#include <nlohmann/json.hpp>

#include <cstdint>

namespace platform {
class World;
}

struct GameStats {
  int64_t cakes_started = 0;
  int64_t cakes_sent = 0;
  int64_t cakes_displayed = 0;  // sent cakes that reached the shop display
  int64_t cakes_on_counter = 0;
  int64_t served_by_waiter = 0;
  int64_t served_by_hand = 0;
  int64_t hand_landed = 0;      // hand deliveries whose flight has ended
  int64_t meals = 0;
  int64_t money_dropped = 0;
  int64_t money_collected = 0;
  int64_t money_paid = 0;
  int64_t level_ups = 0;
  int64_t purchases = 0;
  int64_t customers_spawned = 0;
  int64_t customers_left = 0;

  // The totals of the current world.
  static GameStats& Of(platform::World& world);
  static GameStats& Current();

  nlohmann::json ToJson() const;
};

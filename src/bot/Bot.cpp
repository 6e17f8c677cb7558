/*
 * Runs the automatic player's round: once the finger is free and the pause is over, Update has
 * Think look, remember, choose, act and draw the next pause. Remember folds the look into memory_,
 * Choose decides from both, and Act then notes in memory_ what its press should change, so the
 * three keep that order. Only one room is in view at a time, so memory_ also carries what was last
 * seen of the other.
 */
#include "bot/Bot.h"

#include "platform/app/StateDump.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace bot {

namespace {

constexpr float kFullRing = 360.0f;  // degrees: the countdown is over

// Where the world keeps its automatic player.
struct BotSlot {
  platform::Ref<Bot> bot;
};

}  // namespace

Bot* Bot::Start(platform::World& world, uint64_t seed) {
  Bot* bot = world.CreateObject("Bot")->AddComponent<Bot>();
  bot->random_.Seed(seed ^ kSeedMix);
  world.Static<BotSlot>().bot = bot;
  return bot;
}

Bot* Bot::Of(platform::World& world) { return world.Static<BotSlot>().bot.get(); }

void Bot::Start() {
  eyes_ = std::make_unique<BotEyes>(world());
  nextThink_ = world().timeExact() + Pause();
}

float Bot::Pause() {
  const float u = random_.Value();
  return kShortestPause + kPauseSpread * u * u;
}

void Bot::Update() {
  hand_.Step(world());
  // The busy test is needed beside the pause: a drag takes 0.5 s, but the pause counted from its
  // start can be as short as 0.3 s.
  if (hand_.busy() || world().timeExact() < nextThink_) return;
  // One pointer: someone else's press is let go first.
  if (platform::Input::Of(world()).GetMouseButton()) return;
  Think();
}

void Bot::Think() {
  ++looks_;
  const Sight sight = eyes_->Look();
  memory_.now = world().timeExact();
  Remember(sight);
  Act(Choose(sight, memory_));
  // Stored after Choose, which compares the button with its place at the previous look; (-1, -1)
  // stands for no pop-up.
  memory_.closeWhenSeen = sight.levelUpClose.value_or(glm::vec2(-1.0f));
  nextThink_ = world().timeExact() + Pause();
}

// Updates only the room in view; the other room's values and time of sight stay, and Choose judges
// from them when to go back.
void Bot::Remember(const Sight& s) {
  Memory& m = memory_;
  const double now = m.now;
  if (s.kitchen) {
    // A slide after which its plate is still hidden the same way found the row's end.
    if (m.slidFor) {
      for (const Sight::Plate& p : s.plates)
        if (p.object == m.slidFor && !p.pixel && p.side != 0) m.rowEnds |= RowEnd(p.side);
      m.slidFor.reset();
    }
    // A changed plate count moves the row's ends, so both are forgotten, even one found just
    // above. This must precede the update of rowWhenSeen.
    if (static_cast<int>(s.plates.size()) != m.rowWhenSeen) m.rowEnds = 0;
    // A plate was bought since the last kitchen look but the row did not grow, for example 5
    // before and 5 now: it is full, and Choose stops wanting plates.
    if (m.rowBeforePlate >= 0 && static_cast<int>(s.plates.size()) <= m.rowBeforePlate) m.rowFull = true;
    m.rowBeforePlate = -1;
    m.kitchenSeenAt = now;
    m.rowWhenSeen = static_cast<int>(s.plates.size());
    m.stationsWhenSeen = std::max(1, static_cast<int>(s.stations.size()));
    m.idleWhenSeen = false;
    m.readyAt = -1.0;
    std::vector<RingSeen> rings;
    for (const Sight::Station& station : s.stations) {
      m.idleWhenSeen = m.idleWhenSeen || station.idle;
      if (station.idle || station.ready) continue;
      // The ring's pace between two looks tells when it closes; one look alone, soon.
      double done = now + kIdleLook;
      for (const RingSeen& before : rings_)
        if (before.station == station.at.object.get()) {
          // A ring at 90 degrees at 10 s and 120 at 12 s turns 15 degrees a second; the 240 left
          // take 16 s, so it is done at 28 s. A ring that stood still or went back keeps the
          // default.
          const double pace = (station.ring - before.angle) / (now - before.time);
          if (pace > 0.0) done = now + (kFullRing - station.ring) / pace;
        }
      rings.push_back({station.at.object, now, station.ring});
      m.readyAt = m.readyAt < 0.0 ? done : std::min(m.readyAt, done);
    }
    rings_ = std::move(rings);
  } else {
    m.diningSeenAt = now;
    m.stopsThisVisit |= 1u << m.cameraStop;
    m.sentSinceDining = 0;
    m.seatedWhenSeen = s.seated();
    // At least one, so that with no table in use and no waiter, 0 < 1 still makes the first waiter
    // worth hiring.
    m.tablesWhenSeen = std::max(1, s.tablesInUse);
    m.waitersWhenSeen = s.waiters;
    m.counterWhenSeen = static_cast<int>(s.counter.size());
    m.waitingWhenSeen = false;
    for (const Sight::Table& t : s.tables) m.waitingWhenSeen = m.waitingWhenSeen || t.waiting;
    m.mealsWhenSeen = !s.money_.empty();
    for (const Sight::Table& t : s.tables) m.mealsWhenSeen = m.mealsWhenSeen || t.seated > 0 || t.eating;
  }
  // The offers of this room, as they are now.
  for (size_t k = 0; k < m.prices.size(); ++k) {
    const auto kind = static_cast<OfferKind>(k);
    const bool kitchenKind = kind == OfferKind::Station || kind == OfferKind::Plate;
    if (kitchenKind != s.kitchen) continue;
    Memory::Price cheapest{-1.0f, s.kitchen};
    for (const Sight::Offer& o : s.offers)
      if (o.kind == kind && (cheapest.price < 0.0f || o.price < cheapest.price)) cheapest.price = o.price;
    // The kitchen shows all of itself at once; the dining room a stretch per camera stop.
    const unsigned from = s.kitchen ? 1u : 1u << m.cameraStop;
    const unsigned everywhere = s.kitchen ? 1u : (1u << kCameraStops) - 1u;
    // A price seen replaces the entry. A miss only adds this stop's bit, and the price is
    // forgotten once every stop has missed it; in the kitchen one miss is enough.
    Memory::Price& known = m.prices[k];
    if (cheapest.price >= 0.0f)
      known = cheapest;
    else if ((known.missedFrom |= from) == everywhere)
      known = cheapest;
  }
}

void Bot::Act(const Action& a) {
  // Waiting leaves the counts and recent actions alone; only its reason is kept, until the next
  // real action clears it.
  if (a.kind == Action::Kind::Wait) {
    waitingFor_ = a.what;
    return;
  }
  waitingFor_.clear();
  ++actions_;
  ++counts_[static_cast<size_t>(a.kind)];
  recent_.push_back({world().timeExact(), a.kind, a.what, a.pixel});
  if (recent_.size() > kRecentActions) recent_.pop_front();

  if (a.drag != glm::vec2(0.0f))
    hand_.Drag(a.pixel, a.drag, kDragSeconds);
  else
    hand_.Tap(a.pixel, 1 + random_.Range(0, kMostHoldFrames));

  if (a.sendsCake) ++memory_.sentSinceDining;
  if (a.kind == Action::Kind::SlideRow) memory_.slidFor = a.object;
  if (a.kind == Action::Kind::SwitchView) memory_.stopsThisVisit = 0;
  // The plate purchase is recognised by this label alone, so Choose must go on using the same
  // constant for it.
  if (a.kind == Action::Kind::Buy && a.what == kPlateShopButton) memory_.rowBeforePlate = memory_.rowWhenSeen;
  if (a.kind == Action::Kind::LookAlong) {
    // The stop is counted from the drags made, not read from the camera; after the last it wraps
    // to 0, the door.
    memory_.cameraStop = (memory_.cameraStop + 1) % kCameraStops;
    memory_.lookedAlongAt = memory_.now;
  }
}

nlohmann::json Bot::Report() const {
  nlohmann::json recent = nlohmann::json::array();
  for (const Done& d : recent_)
    recent.push_back({{"time", platform::DumpRounded(d.time)},
                      {"do", KindName(d.kind)},
                      {"what", d.what},
                      {"at", {static_cast<int>(d.pixel.x), static_cast<int>(d.pixel.y)}}});
  nlohmann::json counts = nlohmann::json::object();
  // Starts at 1 because kind 0 is the wait, which Act never counts.
  for (int k = 1; k < Action::kKinds; ++k)
    if (counts_[static_cast<size_t>(k)] > 0) counts[KindName(static_cast<Action::Kind>(k))] = counts_[static_cast<size_t>(k)];
  // The prices it has in mind, by what they buy.
  static const char* const kOffers[] = {"station", "plate", "table", "waiter"};
  nlohmann::json prices = nlohmann::json::object();
  for (size_t k = 0; k < memory_.prices.size(); ++k)
    if (memory_.prices[k].price >= 0.0f) prices[kOffers[k]] = memory_.prices[k].price;
  return {{"actions", actions_},
          {"prices", prices},
          {"camera_stop", memory_.cameraStop},
          {"looks", looks_},
          {"recent", recent},
          {"counts", counts},
          {"waiting_for", waitingFor_.empty() ? nlohmann::json(nullptr) : nlohmann::json(waitingFor_)}};
}

}  // namespace bot

#include "bot/BotChoice.h"

#include <glm/geometric.hpp>

#include <cfloat>

namespace bot {

namespace {

using Kind = Action::Kind;

// The tutorial's hints, by what they ask for.
constexpr int kHintStation = 0;
constexpr int kHintViewButton = 1;
constexpr int kHintCounterCake = 2;
constexpr int kHintTable = 3;
constexpr int kHintHire = 4;

Action Press(Kind kind, const Seen& seen, std::string what) {
  Action a;
  a.kind = kind;
  a.object = seen.object;
  a.pixel = seen.pixel;
  a.what = std::move(what);
  return a;
}

Action PressControl(Kind kind, glm::vec2 pixel, std::string what) {
  Action a;
  a.kind = kind;
  a.pixel = pixel;
  a.what = std::move(what);
  return a;
}

Action Waiting(std::string what) {
  Action a;
  a.what = std::move(what);
  return a;
}

std::string NameOf(const Seen& seen) { return seen.object ? seen.object->PathName() : std::string(); }

// Of `items`, the one whose point is nearest `point`; null when there are none.
template <typename T>
const T* Nearest(const std::vector<T>& items, glm::vec2 point) {
  const T* best = nullptr;
  float bestDistance = FLT_MAX;
  for (const T& item : items) {
    const float d = glm::distance(item.at.pixel, point);
    if (d < bestDistance) {
      bestDistance = d;
      best = &item;
    }
  }
  return best;
}

// The best plate `station` can make: the highest price, on screen or off it; of equal
// prices the selected one, then one on screen (the row may hold the same cake twice,
// one at each end, and sliding for the hidden one would hide the other).
const Sight::Plate* BestPlateFor(const Sight& s, const Memory& m, const Sight::Station& station) {
  auto rank = [](const Sight::Plate& p) { return p.selected ? 2 : p.pixel ? 1 : 0; };
  const Sight::Plate* best = nullptr;
  for (const Sight::Plate& p : s.plates) {
    if (p.special && !station.special) continue;
    // Out of reach, unless selected: a tap on the station starts the selected plate
    // wherever it lies (one chosen at the screen's edge may show just past it).
    if (!p.pixel && !p.selected && (p.side == 0 || (m.rowEnds & RowEnd(p.side)))) continue;
    if (!best || p.price > best->price || (p.price == best->price && rank(p) > rank(*best))) best = &p;
  }
  return best;
}

// Starts `station` with the best plate it can take: choose it, then tap the station.
std::optional<Action> StartStation(const Sight& s, const Memory& m, const Sight::Station& station) {
  const Sight::Plate* best = BestPlateFor(s, m, station);
  if (!best) return std::nullopt;
  if (best->selected) return Press(Kind::StartCake, station.at, NameOf(station.at));
  if (best->pixel) {
    Action a = PressControl(Kind::ChoosePlate, *best->pixel, best->object ? best->object->PathName() : "");
    a.object = best->object;
    return a;
  }
  // Beyond the edge: slide the row that way (dragging left brings the right-hand plates in).
  if (!s.slideTable) return std::nullopt;
  Action a = PressControl(Kind::SlideRow, *s.slideTable, best->side > 0 ? "left" : "right");
  a.drag = {best->side > 0 ? -kRowSlide : kRowSlide, 0.0f};
  a.object = best->object;
  return a;
}

std::optional<Action> FollowHint(const Sight& s, const Memory& m) {
  switch (s.hint) {
    case kHintStation: {
      const Sight::Station* station = Nearest(s.stations, s.hintPoint);
      if (!station) return Waiting("the station the hint points at");
      if (station->ready) {
        Action a = Press(Kind::FollowHint, station->at, NameOf(station->at));
        a.sendsCake = true;
        return a;
      }
      if (!station->idle) return Waiting("the hinted station's cake");
      if (auto start = StartStation(s, m, *station)) {
        if (start->kind == Kind::StartCake) start->kind = Kind::FollowHint;
        return start;
      }
      return Waiting("a plate for the hinted station");
    }
    case kHintViewButton:
      if (s.viewButton) return PressControl(Kind::FollowHint, *s.viewButton, "UI/ViewButton");
      return Waiting("the view button");
    case kHintCounterCake: {
      std::vector<Sight::CounterCake> free;
      for (const auto& c : s.counter)
        if (!c.claimed) free.push_back(c);
      if (const auto* cake = Nearest(free, s.hintPoint)) return Press(Kind::FollowHint, cake->at, NameOf(cake->at));
      return Waiting("a cake on the counter");
    }
    case kHintTable: {
      std::vector<Sight::Table> waiting;
      for (const auto& t : s.tables)
        if (t.waiting) waiting.push_back(t);
      if (const auto* table = Nearest(waiting, s.hintPoint)) return Press(Kind::FollowHint, table->at, NameOf(table->at));
      return Waiting("customers at the hinted table");
    }
    case kHintHire:
      for (const auto& o : s.offers)
        if (o.kind == OfferKind::Waiter) return Press(Kind::FollowHint, o.at, NameOf(o.at));
      return Waiting("the hire marker");
    default: return std::nullopt;
  }
}

std::optional<Action> InKitchen(const Sight& s, const Memory& m) {
  for (const Sight::Station& station : s.stations)
    if (station.ready) {
      Action a = Press(Kind::SendCake, station.at, NameOf(station.at));
      a.sendsCake = true;
      return a;
    }
  // The gold stations first: they alone take the special plates.
  for (int pass = 0; pass < 2; ++pass)
    for (const Sight::Station& station : s.stations)
      if (station.idle && station.special == (pass == 0))
        if (auto start = StartStation(s, m, station)) return start;
  return std::nullopt;
}

std::optional<Action> InDining(const Sight& s) {
  if (!s.money_.empty()) return Press(Kind::CollectMoney, s.money_.front(), NameOf(s.money_.front()));
  if (s.waiters * 2 >= s.seated()) return std::nullopt;
  const Sight::Table* waiting = nullptr;
  for (const auto& t : s.tables)
    if (t.waiting && (!waiting || t.seated > waiting->seated)) waiting = &t;
  if (!waiting) return std::nullopt;
  for (const auto& c : s.counter)
    if (c.selected && !c.claimed) return Press(Kind::ServeTable, waiting->at, NameOf(waiting->at));
  for (const auto& c : s.counter)
    if (!c.claimed) return Press(Kind::PickUpCake, c.at, NameOf(c.at));
  return std::nullopt;
}

const char* const kOfferNames[] = {"a station", "a plate", "a table", "a waiter"};

// Whether the other room has something to do, by what was seen there and the time since.
std::optional<std::string> OtherRoomCalls(const Sight& s, const Memory& m, bool purchaseThere) {
  if (purchaseThere) return std::string("the purchase");
  if (s.kitchen) {
    if (m.sentSinceDining > 0 && s.waiters * 2 < std::max(1, m.seatedWhenSeen)) return std::string("a cake to serve");
    if (m.mealsWhenSeen && m.now - m.diningSeenAt >= kMealLook) return std::string("money on the tables");
    if (m.sentSinceDining > 0 && m.now - m.diningSeenAt >= kMealLook) return std::string("money on the tables");
    return std::nullopt;
  }
  if (m.readyAt >= 0.0 && m.now >= m.readyAt) return std::string("a cake done");
  if (m.idleWhenSeen && m.now - m.kitchenSeenAt >= kIdleLook) return std::string("an idle station");
  return std::nullopt;
}

// Whether one more of `kind` would make the shop earn more now (the spending rule).
bool Helps(const Memory& m, OfferKind kind) {
  const bool kitchenBehind = m.waitingWhenSeen && m.counterWhenSeen < kCounterBacklog;
  switch (kind) {
    case OfferKind::Table: return true;
    case OfferKind::Waiter: return m.waitersWhenSeen < m.tablesWhenSeen;
    case OfferKind::Station: return kitchenBehind;
    case OfferKind::Plate: return kitchenBehind && !m.rowFull && m.rowWhenSeen < m.stationsWhenSeen;
  }
  return false;
}

}  // namespace

const char* KindName(Action::Kind kind) {
  static const char* const names[Action::kKinds] = {
      "wait",       "close_level_up", "follow_hint", "send_cake", "choose_plate", "start_cake", "slide_row",
      "collect_money", "pick_up_cake", "serve_table", "buy",       "switch_view", "look_along"};
  return names[static_cast<int>(kind)];
}

bool SettledPurchase(const Memory& m, OfferKind* kind, float* price) {
  bool found = false;
  for (size_t k = 0; k < m.prices.size(); ++k) {
    const Memory::Price& p = m.prices[k];
    if (p.price < 0.0f) continue;
    if (!Helps(m, static_cast<OfferKind>(k))) continue;
    if (!found || p.price < *price) {
      *kind = static_cast<OfferKind>(k);
      *price = p.price;
      found = true;
    }
  }
  return found;
}

Action Choose(const Sight& s, const Memory& m) {
  if (s.levelUpClose) {
    // The pop-up grows in; its OK is pressed once it stands still.
    if (*s.levelUpClose != m.closeWhenSeen) return Waiting("the level-up pop-up to open");
    return PressControl(Kind::CloseLevelUp, *s.levelUpClose, "UI/LevelUp/Item/Close");
  }
  if (auto hinted = FollowHint(s, m)) return *hinted;

  if (auto act = s.kitchen ? InKitchen(s, m) : InDining(s)) return *act;

  OfferKind kind = OfferKind::Station;
  float price = 0.0f;
  bool purchaseThere = false;
  bool purchaseHereUnseen = false;
  std::string waitingFor;
  if (SettledPurchase(m, &kind, &price)) {
    const std::string name = kOfferNames[static_cast<int>(kind)];
    if (s.money >= price) {
      if (m.prices[static_cast<size_t>(kind)].kitchen == s.kitchen) {
        for (const auto& o : s.offers)
          if (o.kind == kind && o.price == price)
            return o.control ? PressControl(Kind::Buy, o.at.pixel, kPlateShopButton)
                             : Press(Kind::Buy, o.at, NameOf(o.at));
        purchaseHereUnseen = true;
      } else {
        purchaseThere = true;
      }
      waitingFor = name + " to come into view";
    } else {
      waitingFor = "money for " + name;
    }
  }
  // From the door the far tables show small or hidden behind the counter, and the next
  // table's marker stands behind it. A finger going down the screen carries the camera
  // along the room, going up brings it back. Each time in the dining room the player
  // looks from every stop before the kitchen may call it back: the money of the tables
  // seen from no stop it happens to be at would lie there for ever.
  const int next = (m.cameraStop + 1) % kCameraStops;
  const std::optional<glm::vec2>& from = next > m.cameraStop ? s.floorTop : s.floorBottom;
  const bool roomLookedOver = m.stopsThisVisit == (1u << kCameraStops) - 1u;
  if (auto call = OtherRoomCalls(s, m, purchaseThere); call && (s.kitchen || roomLookedOver || !from)) {
    if (s.viewButton) return PressControl(Kind::SwitchView, *s.viewButton, *call);
  }
  if (!s.kitchen && from &&
      (!roomLookedOver || purchaseHereUnseen || m.lookedAlongAt < 0.0 || m.now - m.lookedAlongAt >= kLookPeriod)) {
    Action a = PressControl(Kind::LookAlong, *from, next == 0 ? "back to the door" : "further along");
    a.drag = {0.0f, static_cast<float>(next - m.cameraStop) * kLookStep - (next == 0 ? kPastTheStart : 0.0f)};
    return a;
  }
  if (!waitingFor.empty()) return Waiting(waitingFor);
  return Waiting(s.kitchen ? "the stations" : "the customers");
}

}  // namespace bot

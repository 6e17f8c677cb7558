#pragma once
// BotChoice: the automatic player's rule — from one look and what it remembers of
// the other room, the one thing to do now. In order, the first that applies:
//
//  1. close the level-up pop-up;
//  2. on a new game, follow the tutorial's hint: tap what it points at, or wait for it
//     (a cake to finish, a cake on the counter, a customer to sit down);
//  kitchen:
//  3. send a ready cake;
//  4. keep every station busy with the most valuable plate it can take (only a gold
//     station takes a special cake): choose that plate, then tap the station; slide
//     the row when a better plate lies beyond the edge, unless the row is at its end;
//  dining room:
//  3. collect money lying on a table;
//  4. with fewer waiters than half the seated customers, serve by hand: pick up a
//     counter cake no waiter is fetching, then tap a table whose customers wait;
//  both:
//  5. buy what the spending rule has settled on, when it is in this room;
//  6. go to the other room when something is to be done there: in the dining room a
//     cake sent while waiters are few, money that meals have left by now, or the
//     purchase; in the kitchen a cake done by now, an idle station, or the purchase —
//     but from the dining room only once it has looked from every camera stop since
//     it came in; or slide the dining camera on along the room (at most every
//     kLookPeriod, at once while a stop is still unseen on this visit);
//  7. otherwise wait, and say what for.
//
// The spending rule: of everything it has seen for sale in either room, the cheapest
// that would help now. A table always; a waiter while there are fewer waiters than
// tables; a station while the dining room was last seen with a table waiting for its
// cake and fewer than kCounterBacklog cakes on the counter (else the kitchen is ahead
// of the tables); a plate on the same condition and while the row was last seen with
// fewer plates than there are stations, until a plate bought has not shown on the row
// (it holds no more). Nothing is held back: every purchase makes
// the shop earn more. A price is forgotten once its room has been looked at from every
// camera stop without seeing it (the last table or waiter bought, the button hidden).
#include "bot/BotEyes.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace bot {

// What the player remembers of the room it is not looking at, and when.
struct Memory {
  double now = 0.0;
  double kitchenSeenAt = -1.0;  // last look at the kitchen (game seconds), -1: never
  double diningSeenAt = -1.0;
  int sentSinceDining = 0;      // cakes sent since the last look at the dining room
  int seatedWhenSeen = 0;       // customers seated at that look
  bool mealsWhenSeen = false;   // tables eating or waiting for a cake at that look
  double readyAt = -1.0;        // when a cooking station left behind will be done, -1: none
  bool idleWhenSeen = false;    // a station was left idle for want of a plate
  double lookedAlongAt = -1.0;  // the last slide of the dining camera, -1: never
  int cameraStop = 0;           // where the dining camera is slid to: 0 at the door .. kCameraStops - 1
  unsigned stopsThisVisit = 0;  // camera stops looked from since it came into the dining room, bit per stop
  int rowWhenSeen = 0;          // plates on the row at the last look at the kitchen
  // The ends of the row found so far: a slide after which its plate was still hidden
  // the same way (bit 0: the left-hand end, whose hidden plates lie beyond the left
  // edge; bit 1: the right-hand end). A row longer than the screen and its slide has
  // both; knowing only the last found, the player went back and forth between them.
  unsigned rowEnds = 0;
  // The row showed no more plates after a plate was bought: it shows all it can, and
  // the plates bought beyond wait out of sight, helping nothing. -1: no plate bought
  // since the last look at the kitchen, else the plates on the row before the purchase.
  int rowBeforePlate = -1;
  bool rowFull = false;
  platform::Ref<platform::SceneObject> slidFor;  // the hidden plate the last slide was for
  int stationsWhenSeen = 1;
  int tablesWhenSeen = 1;
  int waitersWhenSeen = 0;       // tables in use at the last look at the dining room
  int counterWhenSeen = 0;      // cakes on the counter at that look, fetched or not
  bool waitingWhenSeen = false; // a table waited for its cake at that look
  glm::vec2 closeWhenSeen{-1.0f};  // the level-up pop-up's OK at the last look (it moves while opening)
  // The cheapest offer of each kind seen, where; price < 0: none seen.
  struct Price {
    float price = -1.0f;
    bool kitchen = true;
    unsigned missedFrom = 0;  // bit per camera stop looked from in its room since it was last seen
  };
  std::array<Price, 4> prices{};  // by OfferKind
};

struct Action {
  enum class Kind {
    Wait,
    CloseLevelUp,
    FollowHint,
    SendCake,
    ChoosePlate,
    StartCake,
    SlideRow,
    CollectMoney,
    PickUpCake,
    ServeTable,
    Buy,
    SwitchView,
    LookAlong,
  };
  static constexpr int kKinds = 13;

  Kind kind = Kind::Wait;
  platform::Ref<platform::SceneObject> object;  // what is pressed, when an object of the room
  glm::vec2 pixel{0.0f};                        // where the press lands
  glm::vec2 drag{0.0f};                         // a drag's travel in pixels; none for a tap
  std::string what;                             // for the dump: what and where, or what it waits for
  bool sendsCake = false;                       // the press sends a ready cake to the counter
};

const char* KindName(Action::Kind kind);

// Pixels of a drag on the sliding table that move the row about two slots.
constexpr float kRowSlide = 220.0f;
// The dining camera's places along the room, kLookStep pixels of drag apart: from the
// door, from just behind the counter (where the next table's marker shows), and far in.
constexpr int kCameraStops = 3;
constexpr float kLookStep = 350.0f;
// Seconds after which meals seen under way will have left money.
constexpr double kMealLook = 20.0;
// Seconds after which a station left idle may have a plate again.
constexpr double kIdleLook = 15.0;
// Cakes waiting on the counter from which the kitchen needs nothing more.
constexpr int kCounterBacklog = 2;
// Seconds between slides of the dining camera while nothing shows to do.
constexpr double kLookPeriod = 10.0;

// Pixels the drag back to the first stop goes on past it. A drag's slide falls a
// little short of the finger (the last frame's move is lost), so a round of the
// stops would creep the first one along the room; the slide stops at its start,
// and a drag past it lands the camera there exactly, whatever was lost before.
constexpr float kPastTheStart = 150.0f;

// What a plate's purchase presses (Action::what).
constexpr const char* kPlateShopButton = "UI/Kitchen/PlateShop/Button";

// The bit of Memory::rowEnds for the end whose hidden plates lie on `side` (-1 left, +1 right).
constexpr unsigned RowEnd(int side) { return side < 0 ? 1u : 2u; }

// The cheapest offer the spending rule would buy next, from memory; kind in `kind`.
bool SettledPurchase(const Memory& memory, OfferKind* kind, float* price);
// The rule above.
Action Choose(const Sight& sight, const Memory& memory);

}  // namespace bot

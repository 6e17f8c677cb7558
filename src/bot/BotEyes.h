#pragma once
// BotEyes: what the automatic player sees at one look. Only what the active view
// shows: an object counts when it is switched on, shows through the active camera
// inside the screen and no on-screen control covers it (the same test a scripted
// tap makes); a control when it is shown. Numbers are read where the screen shows
// them: a plate's price is its label's, a marker's price its board's, the money the
// counter's.
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiEvents.h"

#include <glm/vec2.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class GameManager;
class ServerManger;
class Guide;
class UulockUi;
class PlateUiControl;
class AddServer;

namespace platform {
class World;
}

namespace bot {

// Something the finger could press now, and where.
struct Seen {
  platform::Ref<platform::SceneObject> object;
  glm::vec2 pixel{0.0f};  // screen pixels, origin top left
};

// What can be bought, by the kind the spending rule alternates over.
enum class OfferKind { Station, Plate, Table, Waiter };

struct Sight {
  struct Station {
    Seen at;
    bool idle = false;   // no cake on it
    bool ready = false;  // its cake sparkles: done
    bool special = false;  // a gold station, which also makes the special cakes
    float ring = 0.0f;   // degrees of its countdown ring drawn, 0..360
  };
  struct Plate {
    platform::Ref<platform::SceneObject> object;
    std::optional<glm::vec2> pixel;  // none while off the screen or behind another
    int side = 0;                    // off the screen: -1 beyond the left edge, +1 beyond the right
    float price = 0.0f;              // what its label says the cake earns
    bool special = false;            // its cake needs a gold station
    bool selected = false;           // raised and outlined
  };
  struct Offer {
    Seen at;
    OfferKind kind = OfferKind::Station;
    float price = 0.0f;
    bool control = false;  // an on-screen button, not a marker in the room
  };
  struct CounterCake {
    Seen at;
    bool claimed = false;   // a waiter is on the way for it
    bool selected = false;  // raised for a hand delivery
  };
  struct Table {
    Seen at;
    int seated = 0;
    bool waiting = false;   // customers seated, no cake on it or on the way
    bool eating = false;    // a cake on it or on the way
  };

  bool kitchen = true;       // the view shown
  float money = 0.0f;        // the money counter
  std::optional<glm::vec2> levelUpClose;  // the level-up pop-up's OK while it shows
  int hint = -1;             // the tutorial hint shown in this view, -1 when none
  glm::vec2 hintPoint{0.0f}; // where its finger points
  std::optional<glm::vec2> viewButton;
  int waiters = 0;           // waiters in the shop (the hire marker's count)

  // kitchen
  std::vector<Station> stations;
  std::vector<Plate> plates;            // the row in slot order
  std::optional<glm::vec2> slideTable;  // a point on the sliding table, to drag the row
  // dining
  std::vector<CounterCake> counter;
  std::vector<Table> tables;            // those in view
  int tablesInUse = 0;                  // all the room's tables in use, seen or not
  std::vector<Seen> money_;             // money lying on the tables
  // Bare floor near the top and the bottom of the screen, where a drag moves the camera only.
  std::optional<glm::vec2> floorTop, floorBottom;
  // both: what this view offers for sale
  std::vector<Offer> offers;

  int seated() const;
};

class BotEyes {
 public:
  // Finds the scene's parts once; the looks then follow only what the view shows.
  explicit BotEyes(platform::World& world);
  Sight Look();

 private:
  void LookAtKitchen(Sight& s);
  void LookAtDining(Sight& s);
  void LookAtOffer(Sight& s, platform::SceneObject& object, OfferKind kind, float price);
  std::optional<glm::vec2> Aim(const platform::SceneObject& object) const;
  std::optional<glm::vec2> AimControl(const platform::SceneObject& control) const;
  // Whether a press at `pixel` picks `object` (or a part of it), nothing standing in front.
  bool InFront(const platform::SceneObject& object, glm::vec2 pixel) const;
  // The first of `candidates` under which lies neither a control nor anything that takes taps.
  std::optional<glm::vec2> BareFloor(std::initializer_list<glm::vec2> candidates) const;

  platform::World& world_;
  std::vector<platform::ui::DrawItem> controls_;  // the screen's controls at this look, shared by its aims
  platform::Ref<GameManager> manager_;
  platform::Ref<ServerManger> service_;
  platform::Ref<Guide> guide_;
  platform::Ref<UulockUi> levelUp_;
  platform::Ref<PlateUiControl> plateShop_;
  platform::Ref<AddServer> hire_;
  platform::Ref<platform::SceneObject> stations_, table_, tables_, tableMarkers_, viewButton_, close_;
};

}  // namespace bot

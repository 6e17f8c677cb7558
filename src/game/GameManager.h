#pragma once
// GameManager: ties the kitchen and the dining room together. It owns the cake
// line-up (the plates waiting on the sliding table), switches between the two
// views, hands finished cakes to the service manager and gives the scene points
// that other parts share (shop display, dining-room camera and canvas, coin target).
//
// One per game: the first one to wake is manger(); a second copy destroys its own
// object. It survives scene loads.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SingleInstance.h"
#include "platform/scene/World.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

class GameManager : public platform::SingleInstance<GameManager> {
 public:
  // --- line-up layout ----------------------------------------------------------------
  static constexpr float kSlotSpacing = 2.4f;        // world units between slots, along world +x
  static constexpr float kSelectedRaise = 0.4f;      // the selected plate stands this much higher (local up)
  static constexpr float kNextCakeDelay = 1.0f;      // seconds from a cake's start to the next selection
  static constexpr float kSlideTime = 0.5f;          // seconds for slot 0 to slide into place
  static constexpr float kSlideTimePerSlot = 0.2f;   // extra seconds per slot further from the anchor

  // --- view switch and shop display -----------------------------------------------------
  static constexpr float kSwitchVolume = 0.5f;
  static constexpr glm::vec3 kSwitchSoundOffset{0.0f, 0.0f, 4.0f};  // in front of the camera switched to
  static constexpr float kShopPopScale = 0.46f;      // the display's rest scale after its pop
  static constexpr float kShopPopTime = 0.8f;        // seconds of the pop (OutBounce)
  static constexpr float kShopPopWait = 0.2f;        // seconds the pop routine waits before it ends
  static constexpr int kFrameRate = 60;              // frames per second asked for at start

  // The single manager of the current world, or null when there is none.
  static GameManager* manger();

  const char* ClassName() const override { return "GameManager"; }
  void DumpState(nlohmann::json& out) const override;

  // --- scene data --------------------------------------------------------------------------
  platform::Ref<platform::SceneObject> ShopUi;     // the shop display's visual that pops on arrivals
  platform::Ref<platform::SceneObject> MoneyUi;    // the on-screen money counter, target of flying coins
  platform::Ref<platform::SceneObject> CakeUi;     // the point of the shop display plates and cakes fly to
  std::vector<platform::Ref<platform::SceneObject>> AllCanvas;  // on-screen canvases: [0] kitchen, [1] dining room
  std::vector<platform::Ref<platform::SceneObject>> AllCamera;  // cameras: [0] kitchen, [1] dining room
  bool main = false;                               // true while the kitchen view is shown (from the first frame)
  platform::Ref<platform::SceneObject> StartItem;  // where decorations appear before they move onto a cake

  // --- the line-up ---------------------------------------------------------------------------
  using Plates = std::vector<platform::Ref<platform::SceneObject>>;
  Plates Cake_WaitMade;                                 // visible plates in slot order; the scene's plates at start
  Plates Cake_Spare;                                    // hidden (inactive) plates waiting for room, oldest first
  platform::Ref<platform::SceneObject> Curr_ChoseCake;  // the selected plate, or none
  std::vector<platform::Template> CakePrefab;  // plate templates of the kinds available now (base kinds: scene)
  std::vector<platform::Template> CakeLock;    // plate templates of the lockable kinds, in unlock order
  platform::Ref<platform::SceneObject> CakePlate_Anchor;  // slot 0 of the line-up

  // --- views and shared points -------------------------------------------------------------
  // Switches to the other view (the on-screen view button).
  void ChangeScene();
  // World position of the dining-room camera, whichever view is shown.
  glm::vec3 CameraPos() const;
  // The dining-room canvas (parent of the coin reward effect), or null.
  platform::Transform* GetCanvas() const;
  // World position of the shop display point (CakeUi).
  glm::vec3 GetShopUiPos() const;
  // The shop display's pop; may be started on another component.
  platform::Routine IShopUiStartAnimation();
  // Starts the pop on the manager.
  void PlayShopAnimation();
  // Takes a finished cake that has reached the display and gives it to the service manager.
  void AddCake(platform::SceneObject* cake);
  // Outline of the selected plate off / on; nothing when none is selected.
  void CloseOutline();
  void TureupOutline();
  // One haptic pulse of the warning kind.
  void Ishake();

  // --- line-up operations -----------------------------------------------------------------
  // Selects plate 0 and adds the saved number of extra plates (at start).
  void Init();
  // Adds one plate of a randomly chosen available kind: visible if there is room, else hidden.
  void AddWaitMadeCake();
  // The weighted random choice of a kind among CakePrefab.
  int Getindex();
  // The kind chosen by draw `r` (0 .. total weight − 1) among the first `kinds` weights; 0 when none fits.
  static int IndexForDraw(int r, int kinds);
  // Makes `plate` the selected one (a tap on a plate).
  void SetCurrPlate(platform::SceneObject* plate);
  // Starts the selected cake on the station `plate`; the cake, or null when none started.
  platform::SceneObject* StartMakeCake(platform::SceneObject* plate, bool special);
  // Selects plate 0 and brings a hidden plate in (1 s after a cake started).
  void SetNextCake();
  // Brings a hidden plate in if there is room and slides the row into its slots.
  void UpdatePlace();
  // Puts every visible plate on its slot at once (keeping each plate's height).
  void UpdateCakePlace();
  // Makes the next lockable kind available (the level-up reward).
  void UnlockCake();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Raises `plate` and, with `outline`, switches its highlight on.
  static void Select(platform::SceneObject& plate, bool outline);
  static void Deselect(platform::SceneObject& plate);
  static void SetOutline(platform::SceneObject& plate, bool on);
  // World position of slot `index` at the current scroll offset.
  glm::vec3 SlotPosition(size_t index) const;
  // Appends the lockable kinds that earlier levels unlocked.
  void RestoreUnlockedCakes();

  // --- the draw's kinds ----------------------------------------------------------------
  using Weights = std::array<int, 11>;  // one per place in CakePrefab, as many as Probability has
  // The kind chosen by draw `r` among `weights`; 0 when none fits.
  static int IndexForDraw(int r, const Weights& weights);
  // Whether any station that takes special cakes stands in the kitchen now.
  bool SpecialStationStands();
  // Whether the plate template `kind` carries a special cake (learnt once per template).
  bool IsSpecialKind(const platform::Template& kind);

  std::map<std::string, bool> specialKinds;  // template name → its cake is special
  uint64_t stationsLookedAt = ~uint64_t{0};   // the scene's structure revision at the last look
  bool specialStation = false;                // what that look found
};

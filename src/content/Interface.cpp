#include "content/Interface.h"

#include "ambience/ChangeImage.h"
#include "ambience/DestoryAuto.h"
#include "ambience/InternetDetect.h"
#include "camera/CanvasControl.h"
#include "camera/HandUI.h"
#include "content/Bob.h"
#include "content/DiningRoom.h"
#include "content/Layout.h"
#include "content/Palette.h"
#include "content/SettingsUi.h"
#include "content/ViewButtonLabel.h"
#include "game/GameManager.h"
#include "game/Guide.h"
#include "game/Money_Ui.h"
#include "game/Progress.h"
#include "game/UulockUi.h"
#include "kitchen/PlateUiControl.h"
#include "platform/render/TemplatePicture.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "restaurant/MoneyEffectFactory.h"
#include "restaurant/MoneyRewardEffect.h"

#include <string>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr float kPanelRadius = 18.0f;
constexpr float kEdge = 3.0f;                 // canvas units of a dark edge around light shapes
constexpr float kMoneyFontSize = 30.0f;
constexpr float kLevelFontSize = 26.0f;
constexpr float kButtonFontSize = 30.0f;
constexpr float kBadgeSize = 46.0f;           // the level numbers' round badges
constexpr float kBarHeight = 20.0f;
constexpr float kCoinSize = 40.0f;           // one coin of the coin burst
constexpr float kTitleFontSize = 40.0f;
constexpr glm::vec2 kLevelUpSize{380.0f, 430.0f};
constexpr float kLevelUpRaise = 90.0f;       // above the screen's middle, clear of the view button
constexpr float kPictureSize = 220.0f;       // canvas units of a reward picture
constexpr int kPicturePixels = 256;          // texture size it is rendered at
constexpr glm::vec2 kCloseSize{180.0f, 64.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kNoticeSize{320.0f, 76.0f};
constexpr float kNoticeGap = 14.0f;          // below the top bar
constexpr float kNoticeDot = 44.0f;
constexpr float kNoticeFontSize = 24.0f;
constexpr float kNoticeSmallFontSize = 18.0f;

struct Placement {
  glm::vec2 anchor = kCentre;   // both anchors at one point: a fixed-size control
  glm::vec2 pivot = kCentre;
  glm::vec2 position{0.0f};     // from the anchor to the pivot
  glm::vec2 size{100.0f};
};

platform::UiRect* PlaceControl(SceneObject* o, const Placement& p) {
  auto* rect = o->AddComponent<platform::UiRect>();
  rect->SetAnchors(p.anchor, p.anchor);
  rect->SetPivot(p.pivot);
  rect->SetSizeDelta(p.size);
  rect->SetAnchoredPosition(p.position);
  return rect;
}

SceneObject* Control(World& world, std::string name, SceneObject* parent, const Placement& p) {
  SceneObject* o = world.CreateObject(std::move(name), parent);
  PlaceControl(o, p);
  return o;
}

platform::Image* Panel(World& world, std::string name, SceneObject* parent, const Placement& p, uint32_t colour,
                       float radius, bool blocks = true) {
  SceneObject* o = Control(world, std::move(name), parent, p);
  auto* image = o->AddComponent<platform::Image>();
  image->color = Rgb(colour);
  image->cornerRadius = radius;
  image->raycastTarget = blocks;
  return image;
}

platform::Text* Label(World& world, std::string name, SceneObject* parent, const Placement& p, std::string words,
                      float size, uint32_t colour, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
  SceneObject* o = Control(world, std::move(name), parent, p);
  auto* text = o->AddComponent<platform::Text>();
  text->text = std::move(words);
  text->fontSize = size;
  text->color = Rgb(colour);
  text->alignment = alignment;
  return text;
}

SceneObject* RoomCanvas(World& world, const char* name, SceneObject* root) {
  SceneObject* o = world.CreateObject(name, root);
  auto* canvas = o->AddComponent<platform::Canvas>();
  canvas->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  canvas->SetSizeDelta({0.0f, 0.0f});
  canvas->SetAnchoredPosition({0.0f, 0.0f});
  return o;
}

SceneObject* MoneyCounter(World& world, SceneObject* root) {
  const Placement at{kTopLeft, kTopLeft, {layout::kTopBarMargin, -layout::kTopBarMargin}, layout::kMoneyPanelSize};
  SceneObject* money = Control(world, "Money", root, at);
  const glm::vec2 size = layout::kMoneyPanelSize;
  Panel(world, "Edge", money, {kCentre, kCentre, {0, 0}, size + glm::vec2(2 * kEdge)}, palette::kPanelEdge,
        kPanelRadius + kEdge);
  Panel(world, "Back", money, {kCentre, kCentre, {0, 0}, size}, palette::kPanel, kPanelRadius);
  const float coin = size.y - 18.0f;
  const glm::vec2 coinAt{-size.x * 0.5f + coin * 0.5f + 10.0f, 0.0f};
  Panel(world, "CoinEdge", money, {kCentre, kCentre, coinAt, glm::vec2(coin)}, palette::kCoinEdge, coin * 0.5f, false);
  Panel(world, "Coin", money, {kCentre, kCentre, coinAt, glm::vec2(coin - 8.0f)}, palette::kCoin, coin * 0.5f, false);
  Label(world, "Sign", money, {kCentre, kCentre, coinAt, glm::vec2(coin)}, "$", kMoneyFontSize * 0.8f,
        palette::kCoinEdge);
  platform::Text* amount =
      Label(world, "Amount", money, {kCentre, kCentre, {coin * 0.5f + 4.0f, 0.0f}, {size.x - coin - 30.0f, size.y}},
            "0", kMoneyFontSize, palette::kInk, platform::TextAnchor::MiddleLeft);
  money->AddComponent<Money_Ui>()->text = amount;
  return money;
}

SceneObject* LevelBar(World& world, SceneObject* root) {
  const glm::vec2 size = layout::kLevelPanelSize;
  const Placement at{kTopRight, kTopRight, {-layout::kTopBarMargin, -layout::kTopBarMargin}, size};
  SceneObject* level = Control(world, "Level", root, at);
  Panel(world, "Edge", level, {kCentre, kCentre, {0, 0}, size + glm::vec2(2 * kEdge)}, palette::kPanelEdge,
        kPanelRadius + kEdge);
  Panel(world, "Back", level, {kCentre, kCentre, {0, 0}, size}, palette::kPanel, kPanelRadius);

  const float badgeX = size.x * 0.5f - kBadgeSize * 0.5f - 8.0f;
  const float barWidth = size.x - 2.0f * kBadgeSize - 36.0f;
  SceneObject* bar = Control(world, "Bar", level, {kCentre, kCentre, {0, 0}, {barWidth, kBarHeight}});
  Panel(world, "Track", bar, {kCentre, kCentre, {0, 0}, {barWidth, kBarHeight}}, palette::kBarBack, kBarHeight * 0.5f,
        false);
  platform::Image* fill = Panel(world, "Fill", bar, {kCentre, kCentre, {0, 0}, {barWidth, kBarHeight}},
                                palette::kBarFill, kBarHeight * 0.5f, false);
  auto* slider = bar->AddComponent<platform::Slider>();
  slider->SetRange(0.0f, 1.0f);
  slider->SetFillImage(fill);

  auto badge = [&](const char* name, float x, uint32_t colour) {
    SceneObject* b = Control(world, name, level, {kCentre, kCentre, {x, 0}, glm::vec2(kBadgeSize)});
    Panel(world, "Round", b, {kCentre, kCentre, {0, 0}, glm::vec2(kBadgeSize)}, colour, kBadgeSize * 0.5f, false);
    return Label(world, "Number", b, {kCentre, kCentre, {0, 0}, glm::vec2(kBadgeSize)}, "1", kLevelFontSize,
                 palette::kButtonText);
  };
  auto* progress = level->AddComponent<Progress>();
  progress->slider = slider;
  progress->currlevel = badge("Current", -badgeX, palette::kBarFill);
  progress->nextlevel = badge("Next", badgeX, palette::kButton);
  return level;
}

SceneObject* ViewButton(World& world, SceneObject* root) {
  const glm::vec2 size = layout::kViewButtonSize;
  SceneObject* button = Control(world, "ViewButton", root, {kBottom, kBottom, {0, layout::kViewButtonBottom}, size});
  auto* back = button->AddComponent<platform::Image>();
  back->color = Rgb(palette::kButton);
  back->cornerRadius = size.y * 0.5f;
  auto* label = Label(world, "Label", button, {kCentre, kCentre, {0, 0}, size}, ViewButtonLabel::kToDining,
                      kButtonFontSize, palette::kButtonText);
  button->AddComponent<ViewButtonLabel>()->text = label;
  button->AddComponent<platform::Button>()->AddListener([] {
    if (GameManager* manager = GameManager::manger()) manager->ChangeScene();
  });
  return button;
}

// The plate buy button: a small plate with "+1" over the price of one more. The control
// stays on while its button comes and goes with the money.
SceneObject* PlateShop(World& world, SceneObject* canvas) {
  const glm::vec2 size = layout::kPlateButtonSize;
  const glm::vec2 bottomRight{1.0f, 0.0f};
  SceneObject* shop = Control(world, "PlateShop", canvas,
                              {bottomRight, bottomRight, {-layout::kPlateButtonMargin, layout::kViewButtonBottom}, size});
  auto* control = shop->AddComponent<PlateUiControl>();
  SceneObject* button = Control(world, "Button", shop, {kCentre, kCentre, {0, 0}, size});
  auto* back = button->AddComponent<platform::Image>();
  back->color = Rgb(palette::kBarFill);
  back->cornerRadius = kPanelRadius;
  constexpr float kPlateSize = 34.0f;
  constexpr float kPriceFontSize = 26.0f;
  const glm::vec2 plateAt{-size.x * 0.5f + kPlateSize * 0.5f + 12.0f, size.y * 0.5f - kPlateSize * 0.5f - 10.0f};
  Panel(world, "PlateRim", button, {kCentre, kCentre, plateAt, glm::vec2(kPlateSize)}, palette::kPanelEdge,
        kPlateSize * 0.5f, false);
  Panel(world, "Plate", button, {kCentre, kCentre, plateAt, glm::vec2(kPlateSize - 10.0f)}, palette::kPanel,
        (kPlateSize - 10.0f) * 0.5f, false);
  Label(world, "Plus", button, {kCentre, kCentre, {plateAt.x + kPlateSize + 10.0f, plateAt.y}, {60.0f, kPlateSize}},
        "+1", kButtonFontSize, palette::kButtonText)
      ->bold = true;
  platform::Text* price = Label(world, "Price", button, {kCentre, kCentre, {0, -size.y * 0.5f + 22.0f}, {size.x, 34.0f}},
                                "", kPriceFontSize, palette::kButtonText);
  price->bold = true;
  control->text = price;
  control->Button = button;
  platform::Ref<PlateUiControl> buys(control);
  button->AddComponent<platform::Button>()->AddListener([buys] {
    if (buys) buys->BuyPlate();
  });
  return shop;
}

// --- coins and the level-up pop-up ------------------------------------------------------------

// The coin burst: an empty control carrying the effect, whose first (and only) child is
// one coin; the effect copies it for the rest of the burst.
void RegisterCoinEffect(World& world) {
  world.RegisterTemplate(MoneyEffectFactory::kTemplatePath, [](World& w) {
    SceneObject* effect = Control(w, "CoinRewardEffect", nullptr, {kCentre, kCentre, {0, 0}, {0, 0}});
    effect->AddComponent<MoneyRewardEffect>();
    // Its last coin lands in 1.3 s + 0.03 s a coin and removes it; 3 s is the backstop.
    effect->AddComponent<DestoryAuto>();
    platform::Image* coin =
        Panel(w, "Coin", effect, {kCentre, kCentre, {0, 0}, glm::vec2(kCoinSize)}, palette::kCoinEdge,
              kCoinSize * 0.5f, false);
    Panel(w, "Face", &coin->gameObject(), {kCentre, kCentre, {0, 0}, glm::vec2(kCoinSize - 8.0f)}, palette::kCoin,
          (kCoinSize - 8.0f) * 0.5f, false);
    return effect;
  });
}

// One reward picture: the template's rendering with a caption under it, hidden until
// the pop-up shows it.
SceneObject* RewardPicture(World& world, SceneObject* parent, const std::string& name,
                           const platform::Template& source, const char* caption) {
  SceneObject* picture = Control(world, name, parent, {kCentre, kCentre, {0, 20.0f}, glm::vec2(kPictureSize)});
  auto* image = picture->AddComponent<platform::Image>();
  image->sprite = platform::RenderTemplatePicture(world, source, kPicturePixels);
  image->raycastTarget = false;
  Label(world, "Caption", picture, {kCentre, kCentre, {0, -kPictureSize * 0.5f - 14.0f}, {kLevelUpSize.x, 40.0f}},
        caption, kLevelFontSize, palette::kInk);
  picture->SetActive(false);
  return picture;
}

// The level-up pop-up on the root canvas, so that it shows in both views: a panel that
// fades and grows in, its title, the reward's picture and the control that closes it.
// Pictures: 0 the free plate, then one per lockable kind in unlock order.
SceneObject* LevelUp(World& world, SceneObject* root, const std::vector<platform::Template>& lockable) {
  SceneObject* popup = Control(world, "LevelUp", root, {kCentre, kCentre, {0, kLevelUpRaise}, kLevelUpSize});
  auto* unlock = popup->AddComponent<UulockUi>();
  SceneObject* item = Control(world, "Item", popup, {kCentre, kCentre, {0, 0}, kLevelUpSize});
  item->AddComponent<platform::GroupFader>();
  unlock->Item = item;
  Panel(world, "Edge", item, {kCentre, kCentre, {0, 0}, kLevelUpSize + glm::vec2(2 * kEdge)}, palette::kPanelEdge,
        kPanelRadius + kEdge);
  Panel(world, "Back", item, {kCentre, kCentre, {0, 0}, kLevelUpSize}, palette::kPanel, kPanelRadius);
  Label(world, "Title", item, {kCentre, kCentre, {0, kLevelUpSize.y * 0.5f - 44.0f}, {kLevelUpSize.x, 56.0f}},
        "Level up!", kTitleFontSize, palette::kInk)
      ->bold = true;

  unlock->AllImage.emplace_back(
      RewardPicture(world, item, "Picture0", platform::Template{kCounterPlateTemplate}, "A free plate"));
  for (size_t k = 0; k < lockable.size(); ++k)
    unlock->AllImage.emplace_back(
        RewardPicture(world, item, "Picture" + std::to_string(k + 1), lockable[k], "A new cake"));

  SceneObject* close =
      Control(world, "Close", item, {kCentre, kCentre, {0, -kLevelUpSize.y * 0.5f + 50.0f}, kCloseSize});
  auto* back = close->AddComponent<platform::Image>();
  back->color = Rgb(palette::kButton);
  back->cornerRadius = kCloseSize.y * 0.5f;
  Label(world, "Label", close, {kCentre, kCentre, {0, 0}, kCloseSize}, "OK", kButtonFontSize, palette::kButtonText);
  platform::Ref<UulockUi> closes(unlock);
  close->AddComponent<platform::Button>()->AddListener([closes] {
    if (closes) closes->UiCloseAnimation();
  });

  popup->SetActive(false);
  return popup;
}

// --- hints -------------------------------------------------------------------------------------

// How a hint points: the way its finger points (degrees from straight up, positive
// turning towards the left) and where its bubble of words sits.
struct HintLook {
  glm::vec2 target{0.0f};     // the fingertip: canvas units from the screen's centre
  float turn = 0.0f;          // 0: the finger points up; 180: down; -90: to the right
  glm::vec2 bubble{0.0f};     // the bubble's centre from the fingertip
  std::string words;
};

// A hand of rounded shapes pointing up, its fingertip just below `hand`'s origin;
// none of them takes the pointer.
void HandShape(World& world, SceneObject* hand, uint32_t skin) {
  struct Part { const char* name; glm::vec2 at; glm::vec2 size; float radius; uint32_t colour; };
  // From the fingertip down: the index finger, the curled fingers and palm, the thumb, the cuff.
  const Part parts[] = {{"Finger", {0, -32}, {24, 64}, 12, skin},
                        {"Palm", {8, -84}, {62, 58}, 20, skin},
                        {"Thumb", {-24, -74}, {20, 38}, 10, skin},
                        {"Cuff", {8, -120}, {52, 16}, 6, palette::kButton}};
  for (const Part& p : parts)
    Panel(world, std::string(p.name) + "Edge", hand, {kCentre, kCentre, p.at, p.size + glm::vec2(2 * kEdge)},
          palette::kHandEdge, p.radius + kEdge, false);
  for (const Part& p : parts) Panel(world, p.name, hand, {kCentre, kCentre, p.at, p.size}, p.colour, p.radius, false);
}

// A hand made of rounded shapes whose fingertip is at the hint's own point, tapping
// towards it, and a speech bubble near it. Nothing of it takes the pointer: a hint
// must never stand between the player and what it points to.
SceneObject* Hint(World& world, int index, SceneObject* canvas, const HintLook& look) {
  SceneObject* hint = Control(world, "Hint" + std::to_string(index), canvas, {kCentre, kCentre, look.target, {0, 0}});
  // Where the finger taps, a ring and a glow by turns: a pulse under the fingertip.
  constexpr float kPulseSize = 56.0f;
  platform::Image* pulse = Panel(world, "Pulse", hint, {kCentre, kCentre, {0, 0}, glm::vec2(kPulseSize)},
                                 palette::kHandEdge, 0.0f, false);
  pulse->sprite = "Ring";
  pulse->gameObject().AddComponent<ChangeImage>()->AllSparit = {"Ring", "Glow"};
  SceneObject* pointer = Control(world, "Pointer", hint, {kCentre, kCentre, {0, 0}, {0, 0}});
  pointer->transform().SetLocalRotation(platform::AngleAxis(look.turn, {0.0f, 0.0f, 1.0f}));
  // Drawn pointing up: the hand lies below its fingertip and taps upwards.
  constexpr float kGap = 10.0f;      // fingertip to target at rest
  constexpr float kTapTravel = 16.0f;
  SceneObject* hand = Control(world, "Hand", pointer, {kCentre, kCentre, {0, -kGap - kTapTravel}, {0, 0}});
  hand->AddComponent<Bob>()->travel = {0.0f, kTapTravel, 0.0f};
  HandShape(world, hand, palette::kHand);

  constexpr float kBubbleHeight = 54.0f;
  const glm::vec2 bubbleSize{static_cast<float>(look.words.size()) * layout::kHintFontSize * 0.52f + 36.0f,
                             kBubbleHeight};
  Panel(world, "BubbleEdge", hint, {kCentre, kCentre, look.bubble, bubbleSize + glm::vec2(2 * kEdge)},
        palette::kPanelEdge, kBubbleHeight * 0.5f + kEdge, false);
  Panel(world, "Bubble", hint, {kCentre, kCentre, look.bubble, bubbleSize}, palette::kBubble, kBubbleHeight * 0.5f,
        false);
  Label(world, "Words", hint, {kCentre, kCentre, look.bubble, bubbleSize}, look.words, layout::kHintFontSize,
        palette::kInk);
  hint->SetActive(false);
  return hint;
}

// The developer's overlay, "UI/Debug": the hand cursor "UI/Debug/Hand" (its pictures
// "Idle" and "Pressed") and the level-jump field "UI/Debug/JumpLevel", hidden until J.
// Last on the root, so that it is drawn over everything; only the field takes the pointer.
void DebugOverlay(World& world, SceneObject* root) {
  SceneObject* overlay = RoomCanvas(world, "Debug", root);
  // The hand's origin is its fingertip, at the pointer; CanvasControl anchors it at the top left.
  SceneObject* hand = Control(world, "Hand", overlay, {kTopLeft, kCentre, {0, 0}, {0, 0}});
  // Tilted like a desktop cursor, so the fingertip, not the palm, covers the point.
  constexpr float kCursorTurn = 25.0f;  // degrees, towards the left
  constexpr float kCursorScale = 0.6f;
  constexpr float kPressedScale = 0.85f;  // the pressing hand: smaller, as if pushed into the glass
  constexpr float kFingertip = 4.0f;      // canvas units from the pointer to the finger's end
  for (const char* name : {"Idle", "Pressed"}) {
    SceneObject* picture = Control(world, name, hand, {kCentre, kCentre, {0, 0}, {0, 0}});
    picture->transform().SetLocalRotation(platform::AngleAxis(kCursorTurn, {0.0f, 0.0f, 1.0f}));
    const bool pressed = std::string(name) == "Pressed";
    picture->transform().SetLocalScale(glm::vec3(kCursorScale * (pressed ? kPressedScale : 1.0f)));
    SceneObject* shape = Control(world, "Shape", picture, {kCentre, kCentre, {0, kFingertip}, {0, 0}});
    HandShape(world, shape, pressed ? palette::kHandEdge : palette::kHand);
  }
  auto* handUI = hand->AddComponent<HandUI>();

  constexpr glm::vec2 kFieldSize{320.0f, 64.0f};
  constexpr float kFieldTop = 150.0f;  // below the top bar
  const Placement at{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kFieldTop}, kFieldSize};
  platform::Image* back = Panel(world, "JumpLevel", overlay, at, palette::kPanel, kPanelRadius);
  auto* field = back->gameObject().AddComponent<platform::InputField>();
  field->placeholder = "Jump to level";
  field->color = Rgb(palette::kInk);
  field->gameObject().SetActive(false);

  auto* control = overlay->AddComponent<CanvasControl>();
  control->handUI = handUI;
  control->jumpLevelUI = field;
}

// The offline notice: a small card under the top bar, shown by InternetDetect while the
// device has no connection. It blocks no taps: the shop goes on as before.
SceneObject* NetworkNotice(World& world, SceneObject* root) {
  const float top = layout::kTopBarMargin + layout::kMoneyPanelSize.y + kNoticeGap;
  SceneObject* holder = Control(world, "Network", root, {kTop, kTop, {0, -top}, kNoticeSize});
  SceneObject* card = Control(world, "Card", holder, {kCentre, kCentre, {0, 0}, kNoticeSize});
  card->SetActive(false);  // a connected device never sees it
  holder->AddComponent<InternetDetect>()->mInternetSignPanel = card;
  Panel(world, "Edge", card, {kCentre, kCentre, {0, 0}, kNoticeSize + glm::vec2(2 * kEdge)}, palette::kPanelEdge,
        kPanelRadius + kEdge, false);
  Panel(world, "Back", card, {kCentre, kCentre, {0, 0}, kNoticeSize}, palette::kPanel, kPanelRadius, false);
  const glm::vec2 dotAt{-kNoticeSize.x * 0.5f + kNoticeDot * 0.5f + 16.0f, 0.0f};
  Panel(world, "Dot", card, {kCentre, kCentre, dotAt, glm::vec2(kNoticeDot)}, palette::kButton, kNoticeDot * 0.5f,
        false);
  Label(world, "Mark", card, {kCentre, kCentre, dotAt, glm::vec2(kNoticeDot)}, "!", kNoticeFontSize,
        palette::kButtonText)
      ->bold = true;
  const float textLeft = dotAt.x + kNoticeDot * 0.5f + 12.0f;
  const glm::vec2 textSize{kNoticeSize.x * 0.5f - textLeft - 12.0f, 30.0f};
  const float textX = textLeft + textSize.x * 0.5f;
  Label(world, "Title", card, {kCentre, kCentre, {textX, 14.0f}, textSize}, "No connection", kNoticeFontSize,
        palette::kInk, platform::TextAnchor::MiddleLeft)
      ->bold = true;
  Label(world, "Words", card, {kCentre, kCentre, {textX, -16.0f}, textSize}, "The shop keeps baking",
        kNoticeSmallFontSize, palette::kInk, platform::TextAnchor::MiddleLeft);
  return holder;
}

// The view button's centre, from the screen's centre.
glm::vec2 ViewButtonCentre() {
  return {0.0f, -platform::Canvas::kReferenceResolution.y * 0.5f + layout::kViewButtonBottom +
                    layout::kViewButtonSize.y * 0.5f};
}

}  // namespace

Interface BuildInterface(World& world, const HintTargets& targets, const std::vector<platform::Template>& lockable) {
  Interface ui;
  ui.root = world.CreateObject("UI");
  ui.root->AddComponent<platform::Canvas>();
  ui.kitchenCanvas = RoomCanvas(world, "Kitchen", ui.root);
  ui.diningCanvas = RoomCanvas(world, "Dining", ui.root);
  ui.diningCanvas->SetActive(false);
  ui.money = MoneyCounter(world, ui.root);
  SceneObject* level = LevelBar(world, ui.root);
  ui.viewButton = ViewButton(world, ui.root);
  ui.plateShop = PlateShop(world, ui.kitchenCanvas);

  // In the order of the tutorial's steps: start (and send) the cake, go to the dining
  // room, pick the cake up, serve it, hire a waiter.
  ui.hints[0] = Hint(world, 0, ui.kitchenCanvas, {targets.station, 180.0f, {165.0f, 85.0f}, "Tap the station"});
  ui.hints[1] = Hint(world, 1, ui.kitchenCanvas,
                     {ViewButtonCentre() + glm::vec2(0.0f, layout::kViewButtonSize.y * 0.5f), 180.0f, {-60.0f, 170.0f},
                      "See the dining room"});
  ui.hints[2] = Hint(world, 2, ui.diningCanvas, {targets.counterSlot, 0.0f, {150.0f, -70.0f}, "Pick up the cake"});
  ui.hints[3] = Hint(world, 3, ui.diningCanvas, {targets.table, 0.0f, {150.0f, -70.0f}, "Serve the table"});
  ui.hints[4] = Hint(world, 4, ui.diningCanvas, {targets.hireMarker, 0.0f, {-130.0f, -70.0f}, "Hire a waiter"});

  auto* guide = ui.root->AddComponent<Guide>();
  for (SceneObject* h : ui.hints) guide->AllImage.emplace_back(h);

  ui.network = NetworkNotice(world, ui.root);

  // Last, so that it is drawn over everything else on the screen.
  RegisterCoinEffect(world);
  ui.levelUp = LevelUp(world, ui.root, lockable);
  level->GetComponent<Progress>()->UnlockUI = ui.levelUp;
  BuildSettingsUi(world, ui.root);
  if (world.debug) DebugOverlay(world, ui.root);
  return ui;
}

}  // namespace content

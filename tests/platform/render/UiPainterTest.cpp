// The on-screen interface as drawn: images (tint, rounding, fill), text in its
// rectangle, the text field's caret, group faders, canvas order and scaling.
#include "platform/render/RenderFixture.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <functional>

namespace platform {
namespace {

// Draws small interface scenes and checks single pixels or counts of dark ones. The fixture's Add
// hangs a control on the canvas, a test sets its fields, and Draw must be called again after each
// change before pixels are read. Sizes are given in canvas units and positions in pixels from the
// screen's centre, at two units to a pixel.
constexpr glm::vec4 kPink{0.98f, 0.55f, 0.65f, 1};
constexpr glm::vec4 kMint{0.45f, 0.80f, 0.60f, 1};
constexpr glm::vec4 kInk{0.15f, 0.10f, 0.10f, 1};
// Solid kInk sums to about 0.35 × 255 = 89, so a pixel counts as inked once roughly a third of it
// is covered, which takes in much of a letter's soft edge.
constexpr int kInkBelow = 500;  // r + g + b of an inked pixel; the background has about 690

class UiPainterTest : public RenderFixture {
 protected:
  // The base class comes first, because adding a canvas needs its world.
  void SetUp() override {
    RenderFixture::SetUp();
    canvas_ = AddCanvas("UI", 0);
  }

  Canvas* AddCanvas(const char* name, int sortOrder) {
    auto* canvas = world().CreateObject(name)->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
  }

  // A control of `size` canvas units centred on the screen (at scale 0.5: half as many pixels).
  template <typename T>
  T* Add(const char* name, glm::vec2 size, SceneObject* parent = nullptr, glm::vec2 offset = glm::vec2(0.0f)) {
    // Without a parent the control goes straight onto the fixture's canvas.
    SceneObject* o = world().CreateObject(name, parent ? parent : &canvas_->gameObject());
    // The rectangle is added and sized before the control itself, so T joins an object that
    // already has its place.
    auto* rect = o->AddComponent<UiRect>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return o->AddComponent<T>();
  }

  // Pixels of the screen's centre row and column, from the centre.
  Rgba FromCentre(int dx, int dy) const { return At(kSize.x / 2 + dx, kSize.y / 2 + dy); }

  // Inked pixels (clearly darker than the background) in a box around the
  // centre, and their mean x from the centre.
  std::pair<int, float> Ink(int halfWidth, int halfHeight) const {
    // The upper bounds are left out, so Ink(100, 30) looks at exactly 200 × 60 pixels, the whole
    // of a 400 × 120 control.
    int count = 0;
    float sumX = 0;
    for (int y = -halfHeight; y < halfHeight; ++y)
      for (int x = -halfWidth; x < halfWidth; ++x) {
        const Rgba p = FromCentre(x, y);
        if (p.r + p.g + p.b < kInkBelow) {
          ++count;
          sumX += static_cast<float>(x);
        }
      }
    // With no ink the mean is 0, the same as for centred ink, so a caller should look at the count
    // first.
    return {count, count ? sumX / static_cast<float>(count) : 0.0f};
  }

  Canvas* canvas_ = nullptr;
};

TEST_F(UiPainterTest, ControlsScaleWithTheScreen) {
  // 200 × 100 canvas units on a screen half the reference size: 100 × 50 pixels.
  Add<Image>("Panel", {200, 100})->color = kPink;
  Draw();
  // The panel reaches 50 pixels sideways and 25 up and down. (48, 23) is just inside its corner;
  // the two points below are just outside its right and bottom sides.
  EXPECT_TRUE(Near(FromCentre(48, 23), kPink, 2)) << FromCentre(48, 23);
  EXPECT_TRUE(Near(FromCentre(53, 0), RenderSystem::kNoCameraColor)) << FromCentre(53, 0);
  EXPECT_TRUE(Near(FromCentre(0, 28), RenderSystem::kNoCameraColor)) << FromCentre(0, 28);
}

TEST_F(UiPainterTest, FilledImagesShowTheirShare) {
  Image* bar = Add<Image>("Bar", {200, 200});
  bar->color = kMint;
  bar->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    float amount;
    glm::ivec2 shown, hidden;  // pixels from the centre
  };
  // The bar runs from -50 to 50 pixels. At a horizontal share of 0.25 the fill ends at -50 + 25 =
  // -25, so -30 is coloured and -10 is not. A full bar has no hidden part, so its last point lies
  // off the bar altogether.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0.5f, {-20, 0}, {20, 0}},   // from the left
      {Image::FillMethod::Horizontal, 0.25f, {-30, 0}, {-10, 0}},
      {Image::FillMethod::Vertical, 0.5f, {0, 20}, {0, -20}},     // from the bottom (pixel y runs down)
      {Image::FillMethod::Vertical, 1.0f, {0, 20}, {0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
    bar->fillMethod = c.method;
    bar->fillAmount = c.amount;
    Draw();
    EXPECT_TRUE(Near(FromCentre(c.shown.x, c.shown.y), kMint, 2)) << FromCentre(c.shown.x, c.shown.y);
    EXPECT_TRUE(Near(FromCentre(c.hidden.x, c.hidden.y), RenderSystem::kNoCameraColor))
        << FromCentre(c.hidden.x, c.hidden.y) << " " << Save("fill");
  }
  // Checked apart from the table, because at zero there is no pixel that should show the colour.
  bar->fillAmount = 0.0f;
  Draw();
  EXPECT_TRUE(Near(FromCentre(0, 0), RenderSystem::kNoCameraColor)) << "nothing at all at zero";
}

TEST_F(UiPainterTest, RoundedCornersLeaveTheCornerOut) {
  Image* panel = Add<Image>("Panel", {200, 200});  // 100 × 100 pixels
  panel->color = kPink;
  panel->cornerRadius = 60;  // 30 pixels
  Draw();
  // The corner's arc is centred at (-20, -20) with a radius of 30. (-49, -49) is about 41 away
  // from that centre and so outside the arc.
  EXPECT_TRUE(Near(FromCentre(-49, -49), RenderSystem::kNoCameraColor)) << FromCentre(-49, -49) << Save("rounded");
  EXPECT_TRUE(Near(FromCentre(-49, 0), kPink, 2)) << "the straight edge stays";
  // The same pixel is coloured once the radius is 0, so it was the rounding that left it out.
  panel->cornerRadius = 0;
  Draw();
  EXPECT_TRUE(Near(FromCentre(-49, -49), kPink, 2));
}

TEST_F(UiPainterTest, PicturesAreTintedByTheImageColour) {
  Image* coin = Add<Image>("Coin", {200, 200});
  // White times the tint gives the tint itself, so the expected colour is plain kMint.
  coin->sprite = "White";
  coin->color = kMint;
  Draw();
  EXPECT_TRUE(Near(FromCentre(0, 0), kMint, 2));
  coin->sprite = "Disc";  // a circle: its corners are see-through
  Draw();
  EXPECT_TRUE(Near(FromCentre(0, 0), kMint, 2));
  // The disc's radius is 50 pixels and this point is about 68 from the middle.
  EXPECT_TRUE(Near(FromCentre(-48, -48), RenderSystem::kNoCameraColor)) << FromCentre(-48, -48);
}

TEST_F(UiPainterTest, GroupFadersAndCanvasOrderDecideWhatShows) {
  auto* fader = Add<GroupFader>("Group", {400, 400});
  Add<Image>("Under", {200, 200}, &fader->gameObject())->color = kPink;
  // Order 5 against the first canvas's 0. This canvas is outside the fader's group, so the fader
  // does not touch it.
  Canvas* top = AddCanvas("Top", 5);
  SceneObject* o = world().CreateObject("Over", &top->gameObject());
  o->AddComponent<UiRect>()->SetSizeDelta({100, 100});
  o->AddComponent<Image>()->color = kMint;
  Draw();
  EXPECT_TRUE(Near(FromCentre(0, 0), kMint, 2)) << "the higher sort order is drawn on top";
  // The upper square reaches only 25 pixels from the centre, so at 40 the lower one is seen alone.
  EXPECT_TRUE(Near(FromCentre(40, 0), kPink, 2));
  fader->alpha = 0.5f;
  Draw();
  // At alpha 0.5 the result is the plain average of the image and the background.
  const glm::vec4 half = (kPink + RenderSystem::kNoCameraColor) * 0.5f;
  EXPECT_TRUE(Near(FromCentre(40, 0), half, 3)) << FromCentre(40, 0);
  fader->alpha = 0.0f;
  Draw();
  EXPECT_TRUE(Near(FromCentre(40, 0), RenderSystem::kNoCameraColor));
  // Now below the first canvas's order of 0; the fader goes back to full so that the lower square
  // is hidden by order alone.
  top->sortOrder = -1;
  fader->alpha = 1.0f;
  Draw();
  EXPECT_TRUE(Near(FromCentre(0, 0), kPink, 2)) << "now below the first canvas";
}

TEST_F(UiPainterTest, AButtonThatCannotBePressedIsDimmed) {
  Image* image = Add<Image>("Buy", {200, 100});
  image->color = kPink;
  auto* button = image->gameObject().AddComponent<Button>();
  Draw();
  EXPECT_TRUE(Near(FromCentre(0, 0), kPink, 2));
  button->interactable = false;
  Draw();
  // The tint multiplies alpha as well as colour, so the dimmed button lets some background
  // through; the next line blends the two by the alpha that is left.
  const glm::vec4 dim = kPink * UiPainter::kDisabledTint;
  const glm::vec4 shown = dim * dim.w + RenderSystem::kNoCameraColor * (1.0f - dim.w);
  EXPECT_TRUE(Near(FromCentre(0, 0), shown, 3)) << FromCentre(0, 0);
}

TEST_F(UiPainterTest, TextSitsWhereItsAlignmentSays) {
  Text* text = Add<Text>("Money", {400, 120});  // 200 × 60 pixels
  text->text = "12.4k";
  text->color = kInk;
  text->fontSize = 60;
  struct Case {
    TextAnchor anchor;
    // The bounds are loose on purpose of the check: they tell left, middle and right apart without
    // depending on exact letter shapes.
    std::function<bool(float)> meanX;  // where the ink's centre lies, pixels from the middle
  };
  const Case cases[] = {
      {TextAnchor::MiddleLeft, [](float x) { return x < -40; }},
      {TextAnchor::MiddleCenter, [](float x) { return x > -8 && x < 8; }},
      {TextAnchor::MiddleRight, [](float x) { return x > 40; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextAnchorName(c.anchor));
    text->alignment = c.anchor;
    Draw();
    const auto [ink, meanX] = Ink(100, 30);
    // Enough ink is required first, since the mean of an empty drawing would pass as centred.
    EXPECT_GT(ink, 80) << Save("text");
    EXPECT_TRUE(c.meanX(meanX)) << meanX;
  }
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;
  Draw();
  // This holds the count for the bold drawing made just above; the plain one is drawn next and
  // compared with it.
  const int regular = Ink(100, 30).first;
  text->bold = false;
  Draw();
  EXPECT_GT(regular, Ink(100, 30).first) << "bold letters carry more ink";
}

TEST_F(UiPainterTest, LongTextWrapsInsideItsRectangle) {
  Text* hint = Add<Text>("Hint", {300, 300});  // 150 × 150 pixels
  hint->text = "Tap a plate, then tap a free station";
  hint->color = kInk;
  hint->fontSize = 40;
  Draw();
  int outside = 0;
  // The rectangle ends 75 pixels from the centre on each side. The columns tested lie 10 and 20
  // pixels beyond that, over its full height.
  for (int y = -75; y < 75; ++y)
    for (int x : {-95, -85, 85, 95}) {
      const Rgba p = FromCentre(x, y);
      outside += p.r + p.g + p.b < kInkBelow;
    }
  EXPECT_EQ(outside, 0) << "no letter beyond the sides: " << Save("wrap");
  // Without this a text that was not drawn at all would pass the check above.
  EXPECT_GT(Ink(75, 75).first, 300);
}

TEST_F(UiPainterTest, AFocusedTextFieldShowsItsCaret) {
  InputField* field = Add<InputField>("Level", {300, 80});  // 150 × 40 pixels
  field->color = kInk;
  field->fontSize = 48;
  Draw();
  // The box is a little smaller than the field's 150 × 40 pixels. This empty count shows that the
  // ink found later comes from the caret or the text.
  EXPECT_EQ(Ink(70, 18).first, 0) << "empty and unfocused: nothing";
  field->ActivateInputField();
  Draw();  // at the start of a blink
  const auto [caret, caretX] = Ink(70, 18);
  EXPECT_GT(caret, 10) << Save("caret");
  // The field's left side is at -75, so a caret at its start lies well left of -50.
  EXPECT_LT(caretX, -50) << "at the start of the empty field";
  field->SetText("12");
  Draw();
  // The caret's own count is subtracted, so the caret alone cannot satisfy this; the digits have
  // to add more than 40 pixels.
  EXPECT_GT(Ink(70, 18).first, caret + 40) << "the text and the caret after it: " << Save("field");
}

}  // namespace
}  // namespace platform

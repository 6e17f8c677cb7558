// The colour-changing cake: the brush-iced timeline with its own brush placing
// and decoration pace, and the icing colours changing at their moments, counted
// from the start: later drops and the nozzle take the new colour, earlier drops
// and the icing layer keep theirs.
#include <gtest/gtest.h>

#include "cakes/IcedFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace iced_test;

constexpr float kChangeTolerance = 2.5f * kFrame;

TEST(CakeAnimation_ColorTest, TimelineFromTheFlightToTheDecorations) {
  // The brush starts 1 from the axis, and the decorations come 0.05 s apart.
  CheckTimeline(Iced::Colour, {.landing = 0.8f, .changeOfTools = 10.8f, .callsToFirstTurn = 180,
                               .callsToCircled = 360, .firstTurnRadius = 1.0f, .decorationGap = 0.05f});
}

struct ColourCase {
  int materials;                // colours following the first
  std::vector<float> changes;   // seconds from the start at which the colour changes
  int droppedColours;           // colours found on the drops at the end of piping
};

TEST(CakeAnimation_ColorTest, EachLaterDropTakesTheColourOfItsMomentAndEarlierOnesKeepTheirs) {
  const ColourCase cases[] = {
      {0, {}, 1},
      {2, {3.0f, 4.6f}, 3},
      // Five changes fall within the piping (0.8 to 10.8 s); the sixth colours only the hidden nozzle.
      {6, {3.0f, 4.6f, 6.2f, 7.8f, 9.4f, 11.0f}, 6},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.materials) + " materials");
    IcedScene scene;
    IcedCake& cake = scene.Add(Iced::Colour, kStation);
    auto* colour = static_cast<CakeAnimation_Color*>(cake.animation);
    std::vector<platform::MaterialPtr> palette{cake.icing};
    for (int i = 0; i < c.materials; ++i) {
      palette.push_back(std::make_shared<platform::Material>("band" + std::to_string(i)));
      colour->materials.push_back(palette.back());
    }
    const platform::MaterialPtr layerMaterial =
        cake.layer->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial();
    scene.Begin();

    // Which colour each drop took, by the moment it was placed.
    std::map<const platform::SceneObject*, platform::MaterialPtr> taken;
    int checked = 0;
    while (cake.step() != "brushing" && scene.Since() < 13.0f) {
      const int before = cake.animation->IcingDrops();
      scene.world.Frame(kFrame);
      if (cake.animation->IcingDrops() == before) continue;
      const platform::SceneObject* drop =
          scene.pool->icingPool()[static_cast<size_t>(scene.pool->icingIndex() - 1)].get();
      const platform::MaterialPtr m = drop->GetComponent<platform::MeshRenderer>()->sharedMaterial();
      taken[drop] = m;
      // The colour due at this moment: the first, or the last change that has come.
      const float t = scene.Since();
      size_t due = 0;
      bool nearChange = false;
      for (size_t k = 0; k < c.changes.size(); ++k) {
        due += t >= c.changes[k] ? 1 : 0;
        nearChange = nearChange || std::abs(t - c.changes[k]) < kChangeTolerance;
      }
      if (nearChange) continue;
      EXPECT_EQ(m, palette[due]) << "drop at " << t << " s";
      ++checked;
    }
    EXPECT_GT(checked, 450);

    // The drops placed keep their colours; the colours on them, one band each.
    std::map<const platform::Material*, int> bands;
    for (const auto& [drop, m] : taken) {
      EXPECT_EQ(drop->GetComponent<platform::MeshRenderer>()->sharedMaterial(), m);
      ++bands[m.get()];
    }
    EXPECT_EQ(static_cast<int>(bands.size()), c.droppedColours);

    scene.world.Advance(3.0f);
    const auto& body = cake.nozzle()->GetChild(0)->GetComponent<platform::MeshRenderer>()->sharedMaterials();
    EXPECT_EQ(body[0], palette.back()) << "the nozzle shows the last colour";
    EXPECT_EQ(body[1], palette.back());
    EXPECT_EQ(cake.nozzle()->GetChild(1)->GetComponent<platform::MeshRenderer>()->sharedMaterial(), palette.back());
    EXPECT_EQ(cake.dump()["index"], c.materials);
    EXPECT_EQ(cake.layer->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial(), layerMaterial)
        << "the icing layer keeps the scene's colour";
  }
}

TEST(CakeAnimation_ColorTest, TheChainEndsOneWaitAfterItsLastColour) {
  // A colour added to the list is used only while the chain still runs.
  struct Case {
    int materials;
    float addedAt;  // seconds from the start
    bool used;
  };
  const Case cases[] = {
      {0, 2.9f, true},   // before the first wait is over: taken at 3.0 s
      {0, 3.2f, false},  // an empty list ended the chain at 3.0 s
      {1, 4.4f, true},   // the second wait ends at 4.6 s
      {1, 4.8f, false},  // ... and found nothing more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.materials) + " materials, one added at " + std::to_string(c.addedAt));
    IcedScene scene;
    IcedCake& cake = scene.Add(Iced::Colour, kStation);
    auto* colour = static_cast<CakeAnimation_Color*>(cake.animation);
    for (int i = 0; i < c.materials; ++i) colour->materials.push_back(std::make_shared<platform::Material>("first"));
    scene.Begin();
    scene.world.Advance(c.addedAt);
    const auto late = std::make_shared<platform::Material>("late");
    colour->materials.push_back(late);
    scene.world.Advance(5.0f);
    EXPECT_EQ(colour->IcingMaterial == late, c.used);
    EXPECT_EQ(cake.dump()["index"], c.materials + (c.used ? 1 : 0));
  }
}

}  // namespace

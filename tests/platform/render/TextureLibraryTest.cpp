// The named pictures of a world: built-in ones made on first use, the game's own,
// and template pictures asked for by name.
#include "platform/render/TextureLibrary.h"

#include "platform/render/ProceduralTexture.h"
#include "platform/render/TemplatePicture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Covers how a world's TextureLibrary finds pictures by name: built-in ones, ones added by the
// game and ones requested from templates. Find returns the pixels or null, while Has only says
// whether the name is known, and the two can differ for template pictures. Each test makes its own
// world, so additions in one do not reach another.
TEST(TextureLibraryTest, BuiltInPicturesHaveSoftEdgesAndSeeThroughCorners) {
  World world;
  TextureLibrary& library = TextureLibrary::Of(world);
  for (const char* name : {"White", "Disc", "Ring", "Glow", "Star", "Sparkle", "Coin", "RoundedSquare"}) {
    SCOPED_TRACE(name);
    const TexturePixels* p = library.Find(name);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->valid());
    // White is held to no shape: the corner and edge checks are for the others.
    if (std::string_view(name) == "White") continue;
    // Rows follow one another with four bytes a pixel, alpha last. In a picture 64 wide, pixel (3,
    // 2) has its alpha at (2 × 64 + 3) × 4 + 3 = 527.
    auto alpha = [&](int x, int y) { return p->rgba[(static_cast<size_t>(y) * p->width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "a round picture's corner is see-through";
    int between = 0;  // neither see-through nor solid: an anti-aliased edge
    // The middle row crosses the outline on both sides, where the partly covered pixels lie.
    for (int x = 0; x < p->width; ++x) between += alpha(x, p->height / 2) > 0 && alpha(x, p->height / 2) < 255;
    EXPECT_GT(between, 0);
  }
  EXPECT_EQ(library.Find("NoSuchPicture"), nullptr);
  EXPECT_FALSE(library.Has("NoSuchPicture"));
}

TEST(TextureLibraryTest, TheRingIsHollow) {
  const TexturePixels ring = ProceduralTexture::Ring(0.5f, 64);
  auto alpha = [&](int x, int y) { return ring.rgba[(static_cast<size_t>(y) * ring.width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(32, 32), 0) << "the middle";
  // This point is 24 pixels from the middle, three quarters of the way to the edge.
  EXPECT_EQ(alpha(32, 8), 255) << "on the band";
}

TEST(TextureLibraryTest, AddedPicturesReplaceAndCountRevisions) {
  World world;
  TextureLibrary& library = TextureLibrary::Of(world);
  TexturePixels red{1, 1, {255, 0, 0, 255}};
  library.Add("Stripe", red);
  const uint64_t first = library.RevisionOf("Stripe");
  EXPECT_GT(first, 0u);
  TexturePixels blue{1, 1, {0, 0, 255, 255}};
  library.Add("Stripe", blue);
  EXPECT_GT(library.RevisionOf("Stripe"), first) << "the renderer uploads it again";
  EXPECT_EQ(library.Find("Stripe")->rgba[2], 255);
  // 2 × 2 pixels need 16 bytes, and only 3 are given.
  library.Add("Broken", TexturePixels{2, 2, {1, 2, 3}});
  EXPECT_FALSE(library.Has("Broken")) << "pixels that do not fill the size are refused";
  // The added picture is 1 × 1, so its width tells it from the built-in disc.
  library.Add("Disc", red);
  EXPECT_EQ(library.Find("Disc")->width, 1) << "the game's own picture wins over a built-in one";
}

TEST(TextureLibraryTest, TemplatePicturesAreNamedByTemplateAndSize) {
  World world;
  world.RegisterTemplate("Cakes/Cupcake", [](World& w) { return w.CreateObject("Cupcake"); });
  const Template cupcake = world.LoadTemplate("Cakes/Cupcake");
  // The size asked for is held to 1..1024 before it goes into the name, so 0 becomes 1 and 5000
  // becomes 1024.
  const struct {
    int asked;
    const char* name;
  } cases[] = {{128, "Picture/Cakes/Cupcake/128"}, {0, "Picture/Cakes/Cupcake/1"},
               {5000, "Picture/Cakes/Cupcake/1024"}};
  for (const auto& c : cases) EXPECT_EQ(RenderTemplatePicture(world, cupcake, c.asked), c.name);
  RenderTemplatePicture(world, cupcake, 128);
  TextureLibrary& library = TextureLibrary::Of(world);
  EXPECT_EQ(library.pictures().size(), 3u) << "asking again adds no second request";
  EXPECT_TRUE(library.Has("Picture/Cakes/Cupcake/128")) << "known by name before anything is drawn";
  EXPECT_EQ(library.Find("Picture/Cakes/Cupcake/128"), nullptr) << "its pixels live on the GPU only";
}

}  // namespace
}  // namespace platform

// Materials are shared until a renderer asks for its own copy.
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Checks how a renderer finds what it draws with: its materials slot by slot, its mesh through a
// filter on the same object, and the set of renderers an outline covers. Each test builds its own
// World, adds components and reads the result back. Reading through material() or materials()
// changes state, because it gives the renderer its own copy, while sharedMaterial() leaves the
// sharing as it is, so the order of calls matters in these tests.
TEST(RendererTest, OwnMaterialIsCopiedOnFirstUseAndLeavesTheSharedOneAlone) {
  World world;
  auto ring = std::make_shared<Material>("Ring", glm::vec4(1, 0.5f, 0, 1));
  ring->SetFloat("_Angle", 0.0f);
  auto* a = world.CreateObject("StationA")->AddComponent<SpriteRenderer>();
  auto* b = world.CreateObject("StationB")->AddComponent<SpriteRenderer>();
  a->SetMaterial(ring);
  b->SetMaterial(ring);

  a->material().SetFloat("_Angle", 90.0f);
  EXPECT_FLOAT_EQ(a->material().GetFloat("_Angle"), 90.0f);
  EXPECT_FLOAT_EQ(ring->GetFloat("_Angle"), 0.0f) << "the shared material is unchanged";
  // Nothing has called material() on b, so its slot must still hold the very same pointer.
  EXPECT_EQ(b->sharedMaterial(), ring) << "the other renderer still shares it";
  EXPECT_TRUE(a->ownsMaterial(0));
  EXPECT_FALSE(b->ownsMaterial(0));

  // The copy is made once: later uses get the same instance.
  Material* own = &a->material();
  // If this call made a second copy, own would stay at 90 and both checks below would fail.
  a->material().SetFloat("_Angle", 180.0f);
  EXPECT_EQ(&a->material(), own);
  EXPECT_FLOAT_EQ(own->GetFloat("_Angle"), 180.0f);
  EXPECT_EQ(own->color, ring->color) << "a copy, not a fresh material";

  // Giving it a material again shares that one as it is.
  a->SetMaterial(ring);
  EXPECT_FALSE(a->ownsMaterial(0));
  // The dropped copy held 180 and ring still holds 0, so a 0 here shows the copy's value did not
  // carry over.
  EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Angle"), 0.0f);
}

TEST(RendererTest, TheMeshIsTheFiltersThatIsThereNow) {
  World world;
  SceneObject* cake = world.CreateObject("Cake");
  auto sponge = std::make_shared<Mesh>(), cream = std::make_shared<Mesh>();
  sponge->name = "Sponge";
  cream->name = "Cream";
  MeshFilter* first = cake->AddComponent<MeshFilter>();
  first->sharedMesh = sponge;
  auto* renderer = cake->AddComponent<MeshRenderer>();
  ASSERT_NE(renderer->mesh(), nullptr);
  EXPECT_EQ(renderer->mesh()->name, "Sponge");

  // Its mesh swapped: the same filter, the new mesh.
  first->sharedMesh = cream;
  EXPECT_EQ(renderer->mesh()->name, "Cream");

  // The filter on its way out no longer counts, at once, and a second one takes over.
  MeshFilter* second = cake->AddComponent<MeshFilter>();
  second->sharedMesh = sponge;
  // No frame runs between this call and the checks, so the lookup cannot wait for the frame to
  // drop the filter, nor keep a pointer to it from the earlier calls.
  world.Destroy(first);
  EXPECT_EQ(renderer->meshFilter(), second);
  EXPECT_EQ(renderer->mesh()->name, "Sponge");
  world.Destroy(second);
  EXPECT_EQ(renderer->meshFilter(), nullptr);
  EXPECT_EQ(renderer->mesh(), nullptr);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(renderer->mesh(), nullptr) << "and once both are gone";

  // A filter added later is found.
  cake->AddComponent<MeshFilter>()->sharedMesh = cream;
  ASSERT_NE(renderer->mesh(), nullptr);
  EXPECT_EQ(renderer->mesh()->name, "Cream");
}

TEST(RendererTest, SlotsAndRenderersWithoutMaterials) {
  World world;
  SceneObject* nozzle = world.CreateObject("Nozzle");
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Nozzle";
  nozzle->AddComponent<MeshFilter>()->sharedMesh = mesh;
  auto* renderer = nozzle->AddComponent<MeshRenderer>();
  ASSERT_NE(renderer->mesh(), nullptr);
  EXPECT_EQ(renderer->mesh()->name, "Nozzle");

  auto icing = std::make_shared<Material>("Icing");
  // Both slots get the same pointer on purpose: copying once per distinct material, not once per
  // slot, would make own[0] and own[1] equal.
  renderer->SetMaterials({icing, icing});
  EXPECT_EQ(renderer->materialCount(), 2u);
  const std::vector<MaterialPtr>& own = renderer->materials();
  EXPECT_NE(own[0], icing);
  EXPECT_NE(own[0], own[1]) << "each slot gets its own copy";
  EXPECT_EQ(icing->name, "Icing");

  auto* bare = world.CreateObject("Bare")->AddComponent<MeshRenderer>();
  // Has to come before the material() call below, which fills the empty slot and brings the count
  // to 1.
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  EXPECT_EQ(bare->mesh(), nullptr);
  bare->material().color = {1, 0, 0, 1};  // a default material to change
  EXPECT_EQ(bare->materialCount(), 1u);
  // GetFloat gives 0 for a property that was never set, so only HasFloat tells a missing one from
  // a stored 0.
  EXPECT_FALSE(bare->material().HasFloat("_Angle"));
  EXPECT_FLOAT_EQ(bare->material().GetFloat("_Angle"), 0.0f);
}

TEST(RendererTest, OutlineCoversTheActiveRenderersBelowIt) {
  World world;
  SceneObject* plate = world.CreateObject("Plate");
  auto* plateRenderer = plate->AddComponent<MeshRenderer>();
  SceneObject* cake = world.CreateObject("Cake", plate);
  auto* cakeRenderer = cake->AddComponent<SpriteRenderer>();
  // Hidden sits under plate like the cake does, so being inactive is all that keeps it out: three
  // renderers exist, two are covered.
  world.CreateObject("Hidden", plate)->AddComponent<MeshRenderer>()->gameObject().SetActive(false);
  auto* outline = plate->AddComponent<Outline>();

  std::vector<Renderer*> covered = outline->Renderers();
  EXPECT_EQ(covered.size(), 2u);
  // Searching rather than indexing leaves the order of the covered renderers open.
  EXPECT_NE(std::find(covered.begin(), covered.end(), plateRenderer), covered.end());
  EXPECT_NE(std::find(covered.begin(), covered.end(), cakeRenderer), covered.end());
}

}  // namespace
}  // namespace platform

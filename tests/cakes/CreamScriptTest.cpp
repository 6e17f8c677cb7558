// The cream nozzle's colour: one material on both slots of child 0 and on child 1.
#include <gtest/gtest.h>

#include "cakes/CakesFixture.h"
#include "cakes/CreamScript.h"

namespace {

// Hangs a fresh nozzle with no parent, repaints it and reads the renderers back by child index,
// the order in which AddNozzle creates them: body first, then tip.
TEST(CreamScriptTest, UpdateMateriaColoursBothSlotsOfTheBodyAndTheTip) {
  platform::World world;
  platform::SceneObject* nozzle = cakes_test::AddNozzle(world, nullptr);
  auto* body = nozzle->GetChild(0)->GetComponent<platform::MeshRenderer>();
  auto* tip = nozzle->GetChild(1)->GetComponent<platform::MeshRenderer>();

  // The second colour shows that a later call replaces the earlier material and adds no slots.
  for (const char* colour : {"pink", "chocolate"}) {
    auto used = std::make_shared<platform::Material>(colour);
    nozzle->GetComponent<CreamScript>()->UpdateMateria(used);
    ASSERT_EQ(body->materialCount(), 2u);
    EXPECT_EQ(body->sharedMaterials()[0], used) << colour;
    EXPECT_EQ(body->sharedMaterials()[1], used) << colour;
    ASSERT_EQ(tip->materialCount(), 1u);
    EXPECT_EQ(tip->sharedMaterial(), used) << colour;
  }
}

}  // namespace

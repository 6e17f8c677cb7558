// How a frame's draws are batched and ordered.
#include "platform/render/DrawQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Stand-ins for GPU meshes: only their addresses matter to the queue.
const GpuMesh* MeshNo(uintptr_t n) { return reinterpret_cast<const GpuMesh*>(n * 64); }

QueuedDraw Draw(uintptr_t mesh, unsigned texture, float depth, float id = 0, uint8_t flags = 0) {
  QueuedDraw d;
  d.mesh = MeshNo(mesh);
  d.meshSerial = static_cast<uint32_t>(mesh);
  d.texture = texture;
  d.flags = flags;
  d.depth = depth;
  d.instance.params.w = id;  // to tell the instances apart
  return d;
}

TEST(DrawQueueTest, OpaqueCopiesOfOneMeshAndTextureAreOneRun) {
  DrawQueue q;
  q.AddOpaque(Draw(1, 0, 5, 0));
  q.AddOpaque(Draw(2, 0, 1, 1));
  q.AddOpaque(Draw(1, 0, 9, 2));
  q.AddOpaque(Draw(1, 7, 2, 3));                        // another texture
  q.AddOpaque(Draw(1, 0, 3, 4, QueuedDraw::kMirrored));  // mirrored: its front faces turn
  q.AddOpaque(Draw(1, 0, 4, 5));
  q.Finish();
  ASSERT_EQ(q.opaqueRuns().size(), 4u);
  uint32_t counted = 0;
  for (const DrawRun& r : q.opaqueRuns()) counted += r.count;
  EXPECT_EQ(counted, 6u);
  const DrawRun* three = nullptr;
  for (const DrawRun& r : q.opaqueRuns())
    if (r.count == 3) three = &r;
  ASSERT_NE(three, nullptr) << "mesh 1, no texture, not mirrored: three copies";
  EXPECT_EQ(q.instances()[three->first].params.w, 5.0f) << "near to far: depth 4, 5, 9";
  EXPECT_EQ(q.instances()[three->first + 1].params.w, 0.0f);
  EXPECT_EQ(q.instances()[three->first + 2].params.w, 2.0f);
}

// Opaque runs go out by how near the far side of their nearest member is, so the
// big floor behind everything comes last and what it hides is never shaded.
TEST(DrawQueueTest, OpaqueRunsGoNearToFarWithBigBackdropsLast) {
  DrawQueue q;
  QueuedDraw floor = Draw(1, 0, 6, 0);
  floor.radius = 20;  // its centre is nearer than the cakes', its far side much farther
  q.AddOpaque(floor);
  QueuedDraw farCake = Draw(2, 0, 9, 1);
  farCake.radius = 0.5f;
  q.AddOpaque(farCake);
  QueuedDraw table = Draw(3, 0, 7, 2);
  table.radius = 1;
  q.AddOpaque(table);
  QueuedDraw nearCake = Draw(2, 0, 3, 3);
  nearCake.radius = 0.5f;
  q.AddOpaque(nearCake);
  q.Finish();
  ASSERT_EQ(q.opaqueRuns().size(), 3u);
  std::vector<float> order;
  for (const DrawRun& r : q.opaqueRuns())
    for (uint32_t i = 0; i < r.count; ++i) order.push_back(q.instances()[r.first + i].params.w);
  EXPECT_EQ(order, (std::vector<float>{3, 1, 2, 0})) << "cakes (nearest reaches 3.5), table (8), floor (26)";
}

TEST(DrawQueueTest, SeeThroughDrawsGoFarToNearWithinTheirKind) {
  DrawQueue q;
  q.AddTransparent(Draw(9, 3, 4, 0, QueuedDraw::kSprite));  // rings
  q.AddTransparent(Draw(9, 5, 8, 1, QueuedDraw::kSprite));  // smoke, the farthest kind
  q.AddTransparent(Draw(9, 3, 6, 2, QueuedDraw::kSprite));
  q.AddTransparent(Draw(9, 5, 2, 3, QueuedDraw::kSprite));
  q.Finish();
  ASSERT_EQ(q.transparentRuns().size(), 2u) << "one run per kind, not one per change of kind";
  const DrawRun& first = q.transparentRuns()[0];
  EXPECT_EQ(first.draw->texture, 5u) << "the kind with the farthest member first";
  EXPECT_EQ(q.instances()[first.first].params.w, 1.0f) << "far before near";
  EXPECT_EQ(q.instances()[first.first + 1].params.w, 3.0f);
  const DrawRun& second = q.transparentRuns()[1];
  EXPECT_EQ(q.instances()[second.first].params.w, 2.0f);
  EXPECT_EQ(q.instances()[second.first + 1].params.w, 0.0f);
}

TEST(DrawQueueTest, ClearKeepsNothingButTheMemory) {
  DrawQueue q;
  for (int i = 0; i < 100; ++i) q.AddOpaque(Draw(1, 0, 1));
  q.AddCaster(Draw(2, 0, 1));
  q.AddStillCaster(Draw(2, 0, 1));
  q.AddOutline(Draw(3, 0, 1));
  q.Finish();
  EXPECT_EQ(q.instances().size(), 103u);
  q.Clear();
  q.Finish();
  EXPECT_TRUE(q.instances().empty());
  EXPECT_TRUE(q.opaqueRuns().empty());
  EXPECT_TRUE(q.casterRuns().empty());
  EXPECT_TRUE(q.stillCasterRuns().empty());
  EXPECT_TRUE(q.stillCasterInstances().empty());
  EXPECT_TRUE(q.outlineRuns().empty());
}

// The still casters' instances are one stretch of the frame's, which the renderer
// compares with what its kept shadow map holds: only theirs, in run order.
TEST(DrawQueueTest, StillCastersAreOneStretchOfTheirOwn) {
  DrawQueue q;
  q.AddOpaque(Draw(1, 0, 1, 1));
  q.AddCaster(Draw(9, 0, 1, 2));
  q.AddStillCaster(Draw(9, 0, 1, 3));
  q.AddStillCaster(Draw(9, 0, 1, 4, QueuedDraw::kMirrored));
  q.AddStillCaster(Draw(9, 0, 1, 5));
  q.AddOutline(Draw(1, 0, 1, 6));
  q.Finish();
  ASSERT_EQ(q.casterRuns().size(), 1u);
  ASSERT_EQ(q.stillCasterRuns().size(), 2u) << "mirrored apart";
  std::vector<float> ids;
  for (const InstanceData& i : q.stillCasterInstances()) ids.push_back(i.params.w);
  EXPECT_EQ(ids, (std::vector<float>{3, 5, 4}));
  for (const DrawRun& run : q.stillCasterRuns())
    for (uint32_t k = run.first; k < run.first + run.count; ++k)
      EXPECT_GE(q.instances()[k].params.w, 3.0f) << "a still run draws still casters alone";
}

}  // namespace
}  // namespace platform

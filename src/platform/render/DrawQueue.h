#pragma once
// DrawQueue: one frame's draws, sorted into batches. Opaque meshes are sorted by
// what they are drawn with (texture, flags, mesh), so every run of copies of one
// mesh and material becomes one instanced draw; see-through meshes and sprites
// are sorted far to near within each batch; shadow casters (moving and still
// apart, so the still ones' shadow map can be kept) and outlines have lists of
// their own. Every list keeps its memory between frames.
#include "platform/render/Frustum.h"
#include "platform/render/InstanceData.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class GpuMesh;

struct QueuedDraw {
  enum Flags : uint8_t {
    kMirrored = 1,  // the matrix mirrors (negative determinant): front faces turn
    kSprite = 2,    // a flat quad seen from both sides (sprites, particles)
    kImpostor = 4,  // a point sprite drawn as a lit ball, for a tiny mesh
  };

  const GpuMesh* mesh = nullptr;
  uint32_t meshSerial = 0;
  unsigned texture = 0;  // 0: none (base colour alone)
  uint8_t flags = 0;
  float depth = 0.0f;    // along the view, world units
  float radius = 0.0f;   // of the ball around it, world units
  InstanceData instance{};

  // Whether two draws can share one instanced call.
  bool SameBatch(const QueuedDraw& o) const {
    return mesh == o.mesh && texture == o.texture && flags == o.flags;
  }
};

// A run of draws that share one instanced call: `count` instances from `first`
// in the frame's instance buffer.
struct DrawRun {
  const QueuedDraw* draw = nullptr;  // the first of the run (mesh, texture, flags)
  uint32_t first = 0;
  uint32_t count = 0;
};

class DrawQueue {
 public:
  // Room for a full game's frame from the start, so the first frames with more
  // effects than before do not grow the lists.
  static constexpr size_t kOpaqueRoom = 2048, kTransparentRoom = 1024, kCasterRoom = 2048, kOutlineRoom = 128;

  DrawQueue();
  void Clear();

  void AddOpaque(const QueuedDraw& d) { opaque_.push_back(d); }            // drawn first, depth written
  void AddTransparent(const QueuedDraw& d) { transparent_.push_back(d); }  // blended, after the opaque
  void AddCaster(const QueuedDraw& d) { casters_.push_back(d); }           // into the shadow map
  void AddStillCaster(const QueuedDraw& d) { stillCasters_.push_back(d); } // into the kept part of it
  void AddOutline(const QueuedDraw& d) { outlines_.push_back(d); }         // highlight shells

  // Sorts every list, lays their instances out in one array and cuts the runs.
  void Finish();

  // After Finish: every instance in run order, and each list's runs into it.
  std::span<const InstanceData> instances() const { return instances_; }
  std::span<const DrawRun> opaqueRuns() const { return opaqueRuns_; }
  std::span<const DrawRun> transparentRuns() const { return transparentRuns_; }
  std::span<const DrawRun> casterRuns() const { return casterRuns_; }
  std::span<const DrawRun> stillCasterRuns() const { return stillCasterRuns_; }
  // The still casters' instances, in run order: what their kept shadow map holds.
  std::span<const InstanceData> stillCasterInstances() const {
    return std::span<const InstanceData>(instances_).subspan(stillFirst_, stillCasters_.size());
  }
  std::span<const DrawRun> outlineRuns() const { return outlineRuns_; }
  size_t opaqueCount() const { return opaque_.size(); }
  size_t transparentCount() const { return transparent_.size(); }

 private:
  void Lay(const std::vector<QueuedDraw>& list, const std::vector<uint32_t>& order, std::vector<DrawRun>& runs);

  std::vector<QueuedDraw> opaque_, transparent_, casters_, stillCasters_, outlines_;
  size_t stillFirst_ = 0;  // where the still casters' instances begin
  std::vector<uint32_t> order_;
  std::vector<uint64_t> keys_;
  std::vector<std::pair<uint64_t, float>> farthest_;  // per batch key: its farthest depth
  std::vector<uint32_t> runOrder_;
  std::vector<DrawRun> sortedRuns_;
  std::vector<float> reach_;                          // per opaque run: how far its nearest member reaches
  std::vector<InstanceData> instances_;
  std::vector<DrawRun> opaqueRuns_, transparentRuns_, casterRuns_, stillCasterRuns_, outlineRuns_;
};

}  // namespace platform

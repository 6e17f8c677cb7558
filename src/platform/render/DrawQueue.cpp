#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace platform {

namespace {

// Textured draws apart from plain ones (another shader), then by flags, texture and mesh.
uint64_t BatchKey(const QueuedDraw& d) {
  return (static_cast<uint64_t>(d.texture != 0) << 63) | (static_cast<uint64_t>(d.flags) << 52) |
         (static_cast<uint64_t>(d.texture & 0xFFFFFu) << 32) | d.meshSerial;
}

}  // namespace

DrawQueue::DrawQueue() {
  opaque_.reserve(kOpaqueRoom);
  transparent_.reserve(kTransparentRoom);
  casters_.reserve(kCasterRoom);
  stillCasters_.reserve(kCasterRoom);
  outlines_.reserve(kOutlineRoom);
  instances_.reserve(kOpaqueRoom + kTransparentRoom + 2 * kCasterRoom + kOutlineRoom);
  keys_.reserve(kOpaqueRoom);
  order_.reserve(kOpaqueRoom);
  reach_.reserve(kOpaqueRoom);
  runOrder_.reserve(kOpaqueRoom);
  sortedRuns_.reserve(kOpaqueRoom);
}

void DrawQueue::Clear() {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  stillCasters_.clear();
  stillFirst_ = 0;
  outlines_.clear();
  instances_.clear();
  opaqueRuns_.clear();
  transparentRuns_.clear();
  casterRuns_.clear();
  stillCasterRuns_.clear();
  outlineRuns_.clear();
}

void DrawQueue::Lay(const std::vector<QueuedDraw>& list, const std::vector<uint32_t>& order,
                    std::vector<DrawRun>& runs) {
  for (uint32_t index : order) {
    const QueuedDraw& d = list[index];
    const auto at = static_cast<uint32_t>(instances_.size());
    instances_.push_back(d.instance);
    if (!runs.empty() && runs.back().draw->SameBatch(d))
      ++runs.back().count;
    else
      runs.push_back({&d, at, 1});
  }
}

void DrawQueue::Finish() {
  // Sorted by key, ties in the order they came, so a frame draws as the one before.
  auto byKey = [this](const std::vector<QueuedDraw>& list) {
    keys_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) keys_[i] = BatchKey(list[i]);
    order_.resize(list.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return keys_[a] != keys_[b] ? keys_[a] < keys_[b] : a < b; });
  };
  // Opaque: by batch, near to far within it; then the runs by how far the far side
  // of their nearest member lies.
  byKey(opaque_);
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    if (keys_[a] != keys_[b]) return keys_[a] < keys_[b];
    const float da = opaque_[a].depth, db = opaque_[b].depth;
    return da != db ? da < db : a < b;
  });
  const auto base = static_cast<uint32_t>(instances_.size());
  Lay(opaque_, order_, opaqueRuns_);
  reach_.clear();
  for (const DrawRun& run : opaqueRuns_) {
    float reach = std::numeric_limits<float>::max();
    for (uint32_t k = run.first - base; k < run.first - base + run.count; ++k) {
      const QueuedDraw& d = opaque_[order_[k]];
      reach = std::min(reach, d.depth + d.radius);
    }
    reach_.push_back(reach);
  }
  runOrder_.resize(opaqueRuns_.size());
  std::iota(runOrder_.begin(), runOrder_.end(), 0u);
  std::sort(runOrder_.begin(), runOrder_.end(), [this](uint32_t a, uint32_t b) {
    return reach_[a] != reach_[b] ? reach_[a] < reach_[b] : a < b;
  });
  sortedRuns_.clear();
  for (uint32_t i : runOrder_) sortedRuns_.push_back(opaqueRuns_[i]);
  opaqueRuns_.swap(sortedRuns_);
  byKey(casters_);
  Lay(casters_, order_, casterRuns_);
  stillFirst_ = instances_.size();
  byKey(stillCasters_);
  Lay(stillCasters_, order_, stillCasterRuns_);
  byKey(outlines_);
  Lay(outlines_, order_, outlineRuns_);

  // See-through things far to near, so each blends over what lies behind it — within
  // each kind (countdown rings, one effect's sparkles): kinds seldom overlap one
  // another, and every draw call costs a software renderer dearly. The kinds go
  // out by their farthest member, far first.
  keys_.resize(transparent_.size());
  for (size_t i = 0; i < transparent_.size(); ++i) keys_[i] = BatchKey(transparent_[i]);
  farthest_.clear();
  for (size_t i = 0; i < transparent_.size(); ++i) {
    auto it = std::find_if(farthest_.begin(), farthest_.end(), [&](const auto& f) { return f.first == keys_[i]; });
    if (it == farthest_.end())
      farthest_.push_back({keys_[i], transparent_[i].depth});
    else
      it->second = std::max(it->second, transparent_[i].depth);
  }
  auto farthestOf = [this](uint64_t key) {
    for (const auto& f : farthest_)
      if (f.first == key) return f.second;
    return 0.0f;
  };
  order_.resize(transparent_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    if (keys_[a] != keys_[b]) {
      const float fa = farthestOf(keys_[a]), fb = farthestOf(keys_[b]);
      return fa != fb ? fa > fb : keys_[a] < keys_[b];
    }
    const float da = transparent_[a].depth, db = transparent_[b].depth;
    return da != db ? da > db : a < b;
  });
  Lay(transparent_, order_, transparentRuns_);
}

}  // namespace platform

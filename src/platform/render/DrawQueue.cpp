#include "platform/render/DrawQueue.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Textured draws apart from plain ones (another shader), then by flags, texture and mesh.
uint64_t BatchKey(const QueuedDraw& d) {
  return (static_cast<uint64_t>(d.texture != 0) << 63) | (static_cast<uint64_t>(d.flags) << 52) |
         (static_cast<uint64_t>(d.texture & 0xFFFFFu) << 32) | d.meshSerial;
}

}  // namespace

void DrawQueue::Clear() {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  outlines_.clear();
  instances_.clear();
  opaqueRuns_.clear();
  transparentRuns_.clear();
  casterRuns_.clear();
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
  byKey(opaque_);
  Lay(opaque_, order_, opaqueRuns_);
  byKey(casters_);
  Lay(casters_, order_, casterRuns_);
  byKey(outlines_);
  Lay(outlines_, order_, outlineRuns_);

  // See-through things far to near, so each blends over what lies behind it.
  order_.resize(transparent_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    const float da = transparent_[a].depth, db = transparent_[b].depth;
    return da != db ? da > db : a < b;
  });
  Lay(transparent_, order_, transparentRuns_);
}

}  // namespace platform

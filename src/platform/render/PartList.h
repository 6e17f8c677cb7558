#pragma once
// PartList: the components of one kind that a system walks, kept in the order
// they were made. Whoever walks it meets them in the same order as a walk over
// every component of the world would, so draw order and batching do not depend
// on when a part was switched on, and the walk costs only what is listed.
#include "platform/scene/Component.h"

#include <algorithm>
#include <vector>

namespace platform {

template <typename T>
class PartList {
 public:
  // Puts `part` in its place by creation order. Costs the length of the list.
  void Add(T* part) { parts_.insert(std::upper_bound(parts_.begin(), parts_.end(), part, MadeBefore), part); }
  // Takes `part` out; a part not in the list is ignored. Costs the length of the list.
  void Remove(const T* part) {
    auto at = std::lower_bound(parts_.begin(), parts_.end(), part, MadeBefore);
    if (at != parts_.end() && *at == part) parts_.erase(at);
  }
  // In creation order; valid until the next Add or Remove.
  const std::vector<T*>& parts() const { return parts_; }

 private:
  static bool MadeBefore(const Component* a, const Component* b) { return a->creationOrder() < b->creationOrder(); }

  // Creation ranks close up as components go but never change places, so the order
  // kept here stays right without sorting again.
  std::vector<T*> parts_;
};

}  // namespace platform

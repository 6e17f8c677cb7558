/*
 * Collects each drawn frame's working time and the span between frame starts, then reduces them to
 * a frame rate and two percentiles for one line of text.
 */
#include "platform/app/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::Add(double interval, double work) {
  if (!work_.empty()) elapsed_ += interval;
  work_.push_back(work);
}

double FrameTimes::rate() const {
  // Five frames have four intervals between them, so 4 over `elapsed_`, not 5.
  if (work_.size() < 2 || elapsed_ <= 0.0) return 0.0;
  return static_cast<double>(work_.size() - 1) / elapsed_;
}

double FrameTimes::Quantile(double q) const {
  if (work_.empty()) return 0.0;
  std::vector<double> sorted = work_;
  const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  // With 10 samples, q 0.95 gives rank 10 and index 9; the clamp turns rank 0 into 1, so q 0 picks
  // the smallest.
  const size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index];
}

std::string FrameTimes::Summary() const {
  return fmt::format("{} frames, {:.1f} frames/s; each frame's work {:.2f} ms (median), {:.2f} ms (95th percentile)",
                     frames(), rate(), medianWork() * 1000.0, slowWork() * 1000.0);
}

}  // namespace platform

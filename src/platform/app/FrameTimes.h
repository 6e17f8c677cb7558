#pragma once
// FrameTimes: how fast a window run drew, from the clock readings its loop already takes.
#include <string>
#include <vector>

namespace platform {

class FrameTimes {
 public:
  // One drawn frame: `interval` seconds since the previous frame began (the first
  // frame's is not counted in the rate), `work` seconds from its start to the picture
  // handed to the screen, before any wait for the next frame.
  void Add(double interval, double work);

  int frames() const { return static_cast<int>(work_.size()); }
  // Frames per second over the run: the frames after the first over the time they took; 0 below two frames.
  double rate() const;
  // The median and the 95th percentile of the work per frame, in seconds; 0 without frames.
  double medianWork() const { return Quantile(0.5); }
  double slowWork() const { return Quantile(0.95); }
  // One line for the end of the run: frames, rate, median and 95th percentile work in ms.
  std::string Summary() const;

 private:
  double Quantile(double q) const;  // nearest rank, q in 0..1

  std::vector<double> work_;
  double elapsed_ = 0.0;  // seconds between the first frame's start and the last one's
};

}  // namespace platform

#pragma once
// PublisherSdk: where an advertising and analytics SDK would plug in. The game
// only asks it to initialise with default settings and ignores its readiness,
// so this build links none: it records the request and contacts nothing.
//
//   platform::PublisherSdk::Of(world).Initialize({}, [] {});
#include <functional>

namespace platform {

class World;

// The SDK's settings: the game passes the defaults, and with no ad network or
// analytics service linked there is nothing to set.
struct PublisherSdkSettings {};

class PublisherSdk {
 public:
  using ReadinessHandler = std::function<void()>;

  // The world's SDK, made on first use.
  static PublisherSdk& Of(World& world);

  // Records one initialisation. The handler is dropped unrun: with no SDK behind
  // this there is never a readiness to report, and the game ignores it anyway.
  void Initialize(const PublisherSdkSettings& settings, ReadinessHandler onReady);

  // True once Initialize has been called in this world.
  bool initialized() const { return initializeCalls_ > 0; }
  // Initialize calls so far (a duplicate manager initialises too).
  int initializeCalls() const { return initializeCalls_; }

 private:
  int initializeCalls_ = 0;
};

}  // namespace platform

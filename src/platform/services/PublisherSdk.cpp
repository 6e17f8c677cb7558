#include "platform/services/PublisherSdk.h"

#include "platform/scene/World.h"

namespace platform {

PublisherSdk& PublisherSdk::Of(World& world) { return world.Static<PublisherSdk>(); }

// The handler is taken by value and goes out of scope here, so nothing it
// captured outlives the call.
void PublisherSdk::Initialize(const PublisherSdkSettings& /*settings*/, ReadinessHandler /*onReady*/) {
  ++initializeCalls_;
}

}  // namespace platform

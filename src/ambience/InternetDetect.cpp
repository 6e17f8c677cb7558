#include "ambience/InternetDetect.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/NetworkReachability.h"

#include <nlohmann/json.hpp>

void InternetDetect::DumpState(nlohmann::json& out) const {
  out = {{"status", static_cast<int>(platform::NetworkReachability::Of(world()).status())},
         {"shown", mInternetSignPanel && mInternetSignPanel->activeSelf()}};
}

// Before any Start: the first check is made at the next frame, and its event finds
// the handler in place.
void InternetDetect::Awake() {
  platform::NetworkReachability& checker = platform::NetworkReachability::Of(world());
  // The owner drops the handler with the component, so a destroyed copy is never called.
  checker.Subscribe([this](platform::NetStatus) { OnNetStatusChanged(); }, this);
  // Keep checking after a success: the connection can be lost at any time.
  checker.Start({.stopAfterSuccess = false, .interruptRunning = true});
  gameObject().KeepAcrossLoads();
}

void InternetDetect::OnNetStatusChanged() {
  using platform::NetStatus;
  const NetStatus status = platform::NetworkReachability::Of(world()).status();
  const char* message = nullptr;
  switch (status) {
    case NetStatus::CheckPending: message = "待处理"; break;
    case NetStatus::NoConnection: message = "离线"; break;
    case NetStatus::LimitedConnection: message = "受限的"; break;
    case NetStatus::Connected: message = "连接成功"; break;
  }
  if (!message) return;
  platform::log::Info("{}", message);
  if (mInternetSignPanel) mInternetSignPanel->SetActive(status != NetStatus::Connected);
}

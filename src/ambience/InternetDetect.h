#pragma once
// InternetDetect: the notice that the game has no connection. It follows the
// world's reachability checker: any status but Connected (a check still pending
// included) shows the notice panel, Connected hides it, and each change is logged.
// It lives for the whole run (its object is kept across scene loads) and only ever
// touches the panel's active flag and the log.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>

namespace platform {
class NetworkReachability;
class SceneObject;
}  // namespace platform

class InternetDetect : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "InternetDetect"; }
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::SceneObject> mInternetSignPanel;  // the notice panel, set in the scene
  // Kept from the first design: nothing sets or reads these. The checker is reached
  // through NetworkReachability::Of instead of mNetChecker.
  bool mIsNetworkReachable = false;
  std::function<void()> mStopAction;
  std::function<void()> mRecoverAction;
  platform::NetworkReachability* mNetChecker = nullptr;

  // The checker's status-changed handler: logs the status it now reads and shows or
  // hides the panel. A status the game does not know changes nothing.
  void OnNetStatusChanged();

 protected:
  void Awake() override;
};

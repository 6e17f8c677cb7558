#pragma once
// ViewButtonLabel: names the room the view button leads to, following the
// game manager's view, so the one button reads right in both rooms.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

namespace content {

class ViewButtonLabel : public platform::Component {
 public:
  static constexpr const char* kToDining = "Dining room";
  static constexpr const char* kToKitchen = "Kitchen";

  const char* ClassName() const override { return "ViewButtonLabel"; }

  platform::Ref<platform::Text> text;

 protected:
  void Update() override;
};

}  // namespace content

#pragma once
// PlayWhenShown: starts the particle system on its object each time the object
// is shown, so an effect that is switched on and off (a station's ready
// sparkle) plays every time, not only the first.
#include "platform/scene/Component.h"

namespace content {

class PlayWhenShown : public platform::Component {
 public:
  const char* ClassName() const override { return "PlayWhenShown"; }

 protected:
  void OnEnable() override;
};

}  // namespace content

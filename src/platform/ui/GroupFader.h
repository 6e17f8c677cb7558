#pragma once
// GroupFader: one alpha for an on-screen control and everything below it.
#include "platform/scene/Component.h"

namespace platform {

class GroupFader : public Component {
 public:
  const char* ClassName() const override { return "GroupFader"; }
  float alpha = 1.0f;  // 0 (invisible) to 1 (opaque); multiplies the alpha of the controls below
};

}  // namespace platform

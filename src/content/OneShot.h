#pragma once
// OneShot: a puff that plays once where it was made — it starts its particle
// systems on its first frame, once it stands where it was put. Its removal is
// the DestoryAuto the same template carries.
#include "platform/scene/Component.h"

namespace content {

class OneShot : public platform::Component {
 public:
  const char* ClassName() const override { return "OneShot"; }

 protected:
  void Start() override;
};

}  // namespace content

#pragma once
// OneShot: a puff that plays once where it was made and removes itself — it
// starts its particle systems on its first frame (once it stands where it was
// put) and destroys its object when they have had `lifetime` seconds.
#include "platform/scene/Component.h"

namespace content {

class OneShot : public platform::Component {
 public:
  const char* ClassName() const override { return "OneShot"; }

  float lifetime = 1.5f;  // seconds from the start to the removal

 protected:
  void Start() override;

 private:
  void Remove();
};

}  // namespace content

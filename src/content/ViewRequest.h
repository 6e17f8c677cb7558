#pragma once
// ViewRequest: opens the view the command line asked for (--view dining) on
// the first frame, once the game manager has started in the kitchen, and then
// removes itself.
#include "platform/scene/Component.h"

#include <string>

namespace content {

class ViewRequest : public platform::Component {
 public:
  const char* ClassName() const override { return "ViewRequest"; }

  std::string view;  // "kitchen" or "dining"

 protected:
  void Update() override;
};

}  // namespace content

#pragma once
// Image: a picture or a flat colour filling its rectangle, with rounded corners
// if asked. A filled image shows only a part of itself, as level bars do.
#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };  // grows from the left / from the bottom

  const char* ClassName() const override { return "Image"; }
  void DumpState(nlohmann::json& out) const override;

  std::string sprite;         // texture name; empty: a flat colour
  float cornerRadius = 0.0f;  // canvas units; 0: square corners
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;    // 0..1 of the rectangle shown when Filled (hits still cover all of it)
};

}  // namespace platform

#include "ambience/ChangeImage.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

void ChangeImage::DumpState(nlohmann::json& out) const {
  out = {{"AllSparit", AllSparit}, {"Straight", Straight}};
}

// Before Start on the first showing: the first flip is 0.2 s away, and Start has
// found the pictures to change by then.
void ChangeImage::OnEnable() { StartCoroutine(IChange()); }

void ChangeImage::Start() {
  image = gameObject().GetComponent<platform::Image>();
  spriteRenderer = gameObject().GetComponent<platform::SpriteRenderer>();
}

platform::Routine ChangeImage::IChange() {
  co_await platform::Wait(kFlipTime);
  const bool s = Straight;
  Straight = !s;
  const std::string& sprite = AllSparit[s ? 1 : 0];
  // The on-screen image wins when the object has both.
  if (image)
    image->sprite = sprite;
  else if (spriteRenderer)
    spriteRenderer->sprite = sprite;
  // A fresh routine rather than a loop: the chain runs in constant memory and ends
  // with the object's routines when it is hidden.
  StartCoroutine(IChange());
}

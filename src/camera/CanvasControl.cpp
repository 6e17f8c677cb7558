#include "camera/CanvasControl.h"

#include "camera/HandUI.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"

#include <nlohmann/json.hpp>

void CanvasControl::DumpState(nlohmann::json& out) const {
  out = {{"mXScale", mXScale},
         {"mYScale", mYScale},
         {"hand", handUI && handUI->gameObject().activeSelf()},
         {"jumpLevel", jumpLevelUI && jumpLevelUI->gameObject().activeSelf()},
         {"text", jumpLevelUI ? jumpLevelUI->text() : std::string()}};
}

void CanvasControl::Start() {
  if (handUI) mHandRT = handUI->gameObject().GetComponent<platform::UiRect>();
  mCanvasRT = gameObject().GetComponent<platform::UiRect>();
  // Once, at the start: the overlay is a developer's tool, and a window resized
  // afterwards only leaves the hand a little off the pointer.
  const auto* canvas = dynamic_cast<const platform::Canvas*>(mCanvasRT.get());
  const glm::vec2 pixels = canvas ? canvas->screenSize() : glm::vec2(1.0f);
  const glm::vec2 units = mCanvasRT ? mCanvasRT->size() : pixels;
  mXScale = units.x / pixels.x;
  mYScale = units.y / pixels.y;
  // The level jump is not wired up: the entered text is dropped.
  if (jumpLevelUI) jumpLevelUI->onEndEdit.push_back([](const std::string&) {});
}

void CanvasControl::Update() {
  // Debug keys act only with --debug (the overlay is not built without it either).
  if (!world().debug) return;
  const platform::Input& input = platform::Input::Of(world());
  const glm::vec2 pointer = input.mousePosition();
  // The pointer's pixels run down from the top left; the hand is anchored at the
  // canvas's top left, where canvas units run up.
  if (mHandRT) mHandRT->SetAnchoredPosition({pointer.x * mXScale, -pointer.y * mYScale});
  if (input.GetKeyDown(platform::keys::Space) && handUI)
    handUI->gameObject().SetActive(!handUI->gameObject().activeSelf());
  if (input.GetKeyDown(platform::keys::J) && jumpLevelUI)
    jumpLevelUI->gameObject().SetActive(!jumpLevelUI->gameObject().activeSelf());
}

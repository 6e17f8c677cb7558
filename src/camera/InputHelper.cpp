/*
 * Each key query asks IsKeySupported first and then the input of the current world, so a key it
 * refused would read as neither held, pressed nor released.
 */
#include "camera/InputHelper.h"

#include "platform/scene/World.h"

bool InputHelper::IsKeySupported(platform::KeyCode) { return true; }

bool InputHelper::GetKey(platform::KeyCode key) {
  return IsKeySupported(key) && platform::Input::Of(platform::World::Current()).GetKey(key);
}

bool InputHelper::GetKeyDown(platform::KeyCode key) {
  return IsKeySupported(key) && platform::Input::Of(platform::World::Current()).GetKeyDown(key);
}

bool InputHelper::GetKeyUp(platform::KeyCode key) {
  return IsKeySupported(key) && platform::Input::Of(platform::World::Current()).GetKeyUp(key);
}

#pragma once
// InputHelper: the key queries of the current world's input behind one name, so
// that a port to a device without a keyboard has one place to answer them.
// Nothing in the game calls it yet: the overlay asks the input directly.
#include "platform/input/Input.h"

class InputHelper {
 public:
  InputHelper() = delete;

  static bool GetKey(platform::KeyCode key);      // held
  static bool GetKeyDown(platform::KeyCode key);  // pressed this frame
  static bool GetKeyUp(platform::KeyCode key);    // released this frame

 private:
  // Every key this game names exists on every keyboard it runs with.
  static bool IsKeySupported(platform::KeyCode key);
};

#pragma once
// A bare room for the navigation tests: a 20 × 40 floor at height 0.
#include "platform/nav/NavBuildInput.h"

namespace platform::test {

constexpr float kRoomWidth = 20.0f;   // x
constexpr float kRoomDepth = 40.0f;   // z

inline NavBuildInput EmptyRoom() {
  NavBuildInput input;
  input.AddFloorRectangle({0.0f, 0.0f}, {kRoomWidth, kRoomDepth}, 0.0f);
  return input;
}

}  // namespace platform::test

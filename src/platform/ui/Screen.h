#pragma once
// Screen: the size of the drawing surface of one world, in pixels. Every canvas
// scales its controls to it. Reached as world.Static<Screen>(); changed through
// ui::SetScreenSize so that the canvases follow at once.
namespace platform {

struct Screen {
  static constexpr int kDefaultWidth = 540;   // pixels: the portrait reference size,
  static constexpr int kDefaultHeight = 960;  // so a headless run lays out 1:1

  int width = kDefaultWidth;    // pixels, at least 1 when laid out
  int height = kDefaultHeight;  // pixels, at least 1 when laid out
  float dpiScale = 1.0f;        // drawable pixels per window point (2 on a high-DPI display)
};

}  // namespace platform

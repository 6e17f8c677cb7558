#pragma once
// Window: the game's SDL window with an OpenGL ES 3.0-level context, and the
// translation of SDL's events into the game's input.
#include "platform/input/Input.h"
#include "platform/input/PointerMapping.h"
#include "platform/render/TexturePixels.h"

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace platform {

class Window {
 public:
  static constexpr int kDefaultWidth = 540;   // portrait 9:16, in screen points
  static constexpr int kDefaultHeight = 960;

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether a visible window has somewhere to show: DISPLAY or WAYLAND_DISPLAY is set, or
  // SDL_VIDEODRIVER names a driver (empty values count as unset).
  static bool DisplayAvailable();
  // What is missing when DisplayAvailable is false, for the message that says so.
  static const char* NoDisplayReason();
  // Whether a hidden window can draw pictures to files (--screenshot).
  static bool CanDrawOffscreen();
  // Opens the window (hidden for offscreen use). False with `error` set when it cannot.
  bool Open(const std::string& title, bool hidden, std::string* error);
  // The picture the desktop shows for the open window (task bar, switcher); an
  // invalid picture, or one before Open, changes nothing. False when SDL refuses it.
  bool SetIcon(const TexturePixels& icon);
  // Native only: sets the open window's size in screen points; the drawable follows at
  // once where the desktop allows that size. False before Open.
  bool Resize(glm::ivec2 points);
  // Moves SDL's pending events into `input`; false once the player has closed the window.
  bool Pump(Input& input);
  void Present();

  // Drawable size in pixels (larger than the window's size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  // Whether the game should stand still: minimised or not focused.
  bool paused() const { return minimized_ || !focused_; }
  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  SDL_Window* handle() const { return window_; }
  // Drawable pixels per window point (2 on a high-DPI display).
  float pixelScale() const { return pixelScale_; }
  // How mouse, finger and script positions map to drawable pixels for the current size.
  const PointerMapping& pointers() const { return pointers_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool minimized_ = false;
  bool focused_ = true;
  float pixelScale_ = 1.0f;  // drawable pixels per window point
  PointerMapping pointers_;

  void UpdateSize();
};

}  // namespace platform

// The browser backend of Window. Under node there is no page, so no window opens and
// the program runs headless only.
#include "platform/app/Window.h"

namespace platform {

Window::~Window() = default;

bool Window::DisplayAvailable() { return false; }

const char* Window::NoDisplayReason() { return "this is the program for node, which has no page to draw in"; }

bool Window::CanDrawOffscreen() { return false; }

bool Window::Open(const std::string&, bool, std::string* error) {
  context_ = nullptr;
  *error = NoDisplayReason();
  return false;
}

bool Window::SetIcon(const TexturePixels&) { return false; }

void Window::UpdateSize() {}

glm::ivec2 Window::drawableSize() const { return {kDefaultWidth, kDefaultHeight}; }

bool Window::Pump(Input&) { return false; }

void Window::Present() {}

}  // namespace platform

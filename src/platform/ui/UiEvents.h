#pragma once
// The on-screen interface of a world as a whole: the screen size, the order the
// controls are drawn in, which control lies under a pixel, and the pointer and
// keyboard events that the input layer hands over.
//
// Pixels have their origin at the top left, y down (as the input gives them).
// Every call first lays the canvases out again if the screen size changed.
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class Canvas;
class Graphic;

namespace ui {

constexpr int kMouseFinger = -1;  // the finger id of the mouse pointer

// Key codes the focused text field reacts to (SDL's, as Input's).
constexpr int32_t kKeyBackspace = '\b';
constexpr int32_t kKeyReturn = '\r';
constexpr int32_t kKeyKeypadEnter = 0x40000058;

// --- screen ---------------------------------------------------------------------------
// The world's screen size in pixels (540×960 until set).
glm::vec2 ScreenSize(World& world);
// Sets the screen size (each at least 1 pixel) and lays every canvas out for it.
void SetScreenSize(World& world, glm::ivec2 pixels);
// Lays every root canvas out for the world's Screen if it changed since the last
// time (after writing world.Static<Screen>() directly).
void Layout(World& world);
// Whether a pixel lies on the screen, edges included: nothing outside can be pressed.
bool IsOnScreen(World& world, glm::vec2 pixel);

// --- drawing ----------------------------------------------------------------------------
// One control to draw, in the order they are to be drawn (later ones on top).
struct DrawItem {
  Graphic* graphic = nullptr;            // Image, Text or InputField
  std::array<glm::vec2, 4> corners{};    // pixels: lower-left, upper-left, upper-right, lower-right
  float alpha = 1.0f;                    // product of the group faders above it, 0..1; times the colour's alpha
  float pixelsPerUnit = 1.0f;            // pixels per canvas unit, for font sizes and corner radii
  bool blocksPointer = true;             // a raycast target that no group fader lets the pointer through
  const Canvas* canvas = nullptr;        // the root canvas it is drawn on
  glm::mat4 toCanvas{1.0f};              // its own space → that canvas's units, as UiRect::ToCanvas
};
// Every control on an active root canvas that is active and enabled, bottom first:
// canvases by sort order (ties in scene order), then each canvas in scene order
// (a parent before its children, earlier siblings first).
std::vector<DrawItem> DrawList(World& world);
// The same list into `out` (cleared first), reusing its memory: a renderer that
// asks every frame does not allocate once the list has reached its size.
void DrawList(World& world, std::vector<DrawItem>& out);

// --- hit tests ------------------------------------------------------------------------------
// The object of the top-most control under `pixel` that takes the pointer: a raycast
// target with alpha above 0 under faders that block raycasts. Null over none.
SceneObject* ControlAt(World& world, glm::vec2 pixel);
// The same in a draw list taken this frame (several hit tests on one list).
SceneObject* ControlAt(const std::vector<DrawItem>& items, glm::vec2 pixel);
// Whether the pixel lies over such a control (taps on the scene are then ignored).
bool IsPointerOverControl(World& world, glm::vec2 pixel);
// The centre in pixels of a control's rectangle, if it is active on an active canvas.
std::optional<glm::vec2> ControlCenter(World& world, const SceneObject& control);
// The pixel at `fraction` of a control's rectangle, (0, 0) its top-left corner and (1, 1)
// its bottom-right as the screen shows it (turned and scaled with it); fractions outside
// 0..1 lie beyond its edges. Empty unless it is active on an active canvas.
std::optional<glm::vec2> ControlPoint(World& world, const SceneObject& control, glm::vec2 fraction);

// --- events -----------------------------------------------------------------------------------
// A press of `finger` (kMouseFinger for the mouse): focuses the text field under
// it (or takes the focus away), arms the button or toggle under it for the release,
// or takes hold of the slider under it and sets its value there. The nearest of
// them above the control hit wins.
void PointerDown(World& world, glm::vec2 pixel, int finger);
// `finger` held at `pixel` (each frame of a held press): the slider it holds follows.
void PointerHeld(World& world, glm::vec2 pixel, int finger);
// The release of `finger`: clicks the armed button or flips the armed toggle if the
// release is over it; a held slider takes the release's value and is let go.
void PointerUp(World& world, glm::vec2 pixel, int finger);
// Typed text (UTF-8) for the focused text field.
void TextInput(World& world, std::string_view utf8);
// A key press: Backspace and Return act on the focused text field.
void KeyDown(World& world, int32_t key);
// Whether a text field has the keyboard focus (keys are then typing, not commands).
bool HasTextFocus(World& world);

}  // namespace ui
}  // namespace platform

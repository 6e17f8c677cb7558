#pragma once
// Script: timed input for a headless (or windowed) run. A text file, one event
// per line: "<seconds> <verb> <arguments>", '#' starts a comment; a UTF-8
// byte-order mark at the start is skipped.
//
//   0.5  tap Kitchen/Plates/Plate0          press and release on an object (picked as a finger would)
//   1.0  tap-ui UI/ViewButton               press and release at an on-screen control's centre
//   1.5  tap-screen 270 480                 press and release at a point (origin top left)
//   2.0  drag Kitchen/Table -200 0 0.5      press on an object, move by (dx, dy) over 0.5 s, release
//   2.2  drag-screen 270 150 0 600 0.5      the same from a point (origin top left)
//   2.4  drag-ui UI/Slider 0.1 0.5 0.9 0.5 0.4   press a control at a point of its rectangle, move
//                                           to another over 0.4 s, release
//   2.5  key E                              press a key (SDL key name)
//   3.0  dump state-at-3s.json              write the state dump
//
// Points and offsets are logical pixels of the 540 x 960 portrait screen, whatever
// the window's size or pixel density: a tap-screen point must lie on it (0..540,
// 0..960), a drag's offset within its size, and a drag-screen's start and end on it,
// or the script is refused. drag-ui's points are fractions of the control's
// rectangle as the screen shows it, (0, 0) its top left and (1, 1) its bottom right:
// the finger lands on the control (both 0..1), and may let go beyond its edges.
//
// A tap or drag by name does only what a finger could: it presses the screen point
// where the object shows through the active camera, and the press picks whatever is
// in front there. An object that is not in the view, off the screen, or under an
// on-screen control is not pressed; the run warns once and goes on. A drag that
// would leave the screen stops at its edge.
//
// Events run in time order; lines with the same time in file order. There is one
// pointer: a tap or drag waits for the previous one's release (the next frame after
// a tap, the end of a drag), and the events after it wait with it.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScriptEvent {
  enum class Verb { Tap, TapUi, TapScreen, Drag, DragScreen, DragUi, Key, Dump };
  double time = 0;     // game seconds
  Verb verb = Verb::Tap;
  std::string target;  // object or control path, key name, or dump file
  float x = 0, y = 0;  // tap-screen point, or drag offset, in logical pixels (see above); drag-ui: end fraction
  float fromX = 0, fromY = 0;  // drag-screen start point, in logical pixels; drag-ui: start fraction
  float seconds = 0;   // drag duration
  int line = 0;        // for messages
};

// Parses a script's text. On the first bad line returns nullopt and sets `error` to
// "<name>:<line>: <reason>".
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, const std::string& name,
                                                    std::string* error);
// Reads and parses a script file; a missing or unreadable file is an error too.
std::optional<std::vector<ScriptEvent>> LoadScript(const std::string& path, std::string* error);

}  // namespace platform

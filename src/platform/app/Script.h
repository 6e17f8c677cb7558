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
//
// Recorded play (what --record writes) is input as it reached the game, frame by frame:
//
//   0       recorded seed=7 scene=game view=- debug=0 bot=0 save=8c1f03a2d4e5b6f7   the run replayed
//   0       window 540 960 1        drawable width and height in pixels, pixel density
//   0       frame 0.016666668       one frame of that many seconds
//   0       network Connected Wired the reachability checker's answer in that frame
//   0.0167  frame 0.017021          the next frame, and what reached the game in it:
//   0.0167  pointer-down 270.5 480  mouse press (pointer-move, pointer-up) at a logical point
//   0.0167  touch-down 3 270.5 480  finger 3 down (touch-move, touch-up)
//   0.0167  key-down Space          key press (key-up), by SDL name or as code:N
//   0.0167  text "12\x20a"          typed text: one quoted word, \" \\ and \xHH escapes
//   0.0167  focus 0                 the window lost focus (minimised 0|1 likewise)
//
// A recorded line belongs to the frame line above it and is applied at the start of
// that frame, in file order; lines above the first frame line go before the first
// frame; its time is only for the reader. Points are logical pixels of the screen
// named by the last window line (any value: a mouse may leave the window) and are
// written so exactly that the replay presses the very pixel that was pressed.
// The window's clock stands still while it is unfocused or minimised, so those two
// lines change nothing in a replay: no frame was recorded then. A headless run whose
// script holds frame lines runs those frames (and, with --seconds, 1/60 s frames
// after them until then); other runs refuse them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
  enum class Verb {
    Tap, TapUi, TapScreen, Drag, DragScreen, DragUi, Key, Dump,
    // recorded play
    Recorded, Frame, PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text,
    Window, Focus, Minimised, Network,
  };
  double time = 0;     // game seconds
  Verb verb = Verb::Tap;
  std::string target;  // object or control path, key name, or dump file
  float x = 0, y = 0;  // tap-screen point, or drag offset, in logical pixels (see above); drag-ui: end fraction
  float fromX = 0, fromY = 0;  // drag-screen start point, in logical pixels; drag-ui: start fraction
  float seconds = 0;   // drag duration; frame: its length
  int line = 0;        // for messages

  // --- recorded play: target holds a key name, the text typed, or a recorded line's fields
  int frame = -1;             // the frame line this line follows (0: the first), -1: above the first
  double pointX = 0, pointY = 0;  // pointer and touch lines, logical pixels (exact: see above)
  int finger = 0;             // touch lines
  int width = 0, height = 0;  // window: drawable pixels
  float density = 1;          // window: drawable pixels per window point
  bool on = false;            // focus, minimised
  int status = 0, link = 0;   // network: NetStatus and NetLink values
  bool recorded() const { return verb >= Verb::Recorded; }
};

// The run a recording was made in, as its `recorded` line names it; a replay must match it.
struct RecordedRun {
  uint64_t seed = 1;
  std::string scene = "game";
  std::string view;       // "kitchen" or "dining"; empty ("-") as the game starts
  bool debug = false;
  bool bot = false;       // the bot played: its input is in the file, so the replay runs without it
  std::string save;       // the starting save's digest (see SaveCopy.h)
  std::string version;    // the program's version, for the reader
};

// The fields of a `recorded` line ("seed=7 scene=game ..."), or nothing with the reason in
// `error`: an unknown, repeated or badly formed field, or seed, scene or save missing.
std::optional<RecordedRun> ParseRecordedRun(std::string_view fields, std::string* error);
// The fields of `run` as ParseRecordedRun reads them.
std::string RecordedRunFields(const RecordedRun& run);
// `text` as the one word a text line takes: quoted, with \" \\ and \xHH for quotes,
// backslashes, spaces, '#', control bytes and DEL; other UTF-8 as it is.
std::string QuotedText(std::string_view text);

// Parses a script's text. On the first bad line returns nullopt and sets `error` to
// "<name>:<line>: <reason>".
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, const std::string& name,
                                                    std::string* error);
// Reads and parses a script file; a missing or unreadable file is an error too.
std::optional<std::vector<ScriptEvent>> LoadScript(const std::string& path, std::string* error);

}  // namespace platform

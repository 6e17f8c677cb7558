#pragma once
// App: runs a world — in a window with sound, or headless at fixed 1/60 s frames (or
// at a recording's own frames) — feeding it the player's input, a script's timed input,
// and writing state dumps; with --record a window run is written as such a recording.
// A screenshot run is a headless run (fixed frames, no sound) whose last frame
// is drawn offscreen and written as a PNG.
#include "platform/app/Options.h"
#include "platform/app/Script.h"
#include "platform/input/Input.h"
#include "platform/input/PointerMapping.h"
#include "platform/render/TexturePixels.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class World;
class Store;
class Recorder;

// What the game gives the program.
struct GameHooks {
  std::function<void(World&)> buildScene;                      // builds the scene into a fresh world
  std::function<void(World&, nlohmann::json&)> describe;       // adds the game's part of the state dump
  std::function<void(World&, const std::string&)> showView;    // switches to "kitchen" or "dining"
  std::function<void(World&)> startBot;                        // adds the automatic player
};

class App {
 public:
  App(Options options, GameHooks hooks);
  ~App();

  // Checks what can be checked before anything runs and before the save at `savePath`
  // is opened: the script, every output path (not the save, in a folder that exists,
  // writable) and the folder of an explicit --save. False with one line in `error`
  // when the run must not start.
  bool Prepare(const std::string& savePath, std::string* error);
  // Runs a world over `store` to the end; the exit code of the program.
  int Run(Store& store);
  // The picture the game's window shows on the desktop (none: the system's own).
  void SetWindowIcon(TexturePixels icon) { windowIcon_ = std::move(icon); }

 private:
  // Exit codes of a run that cannot start: a mistake in what was asked for, or a cause that may pass.
  static constexpr int kBadUsage = 2;
  static constexpr int kCannotRun = 1;
  // Script times are sums of 1/60 s frames; this keeps "due now" from missing by a rounding error.
  static constexpr double kDueEpsilon = 1e-6;

  int RunHeadless(World& world);
  // The window's frame loop and the offscreen picture: the backend's (AppWindow.cpp).
  int RunWindow(World& world);
  int RunScreenshot(World& world);
  // Headless or screenshot: fixed frames, silent, no device services.
  bool fixedFrames() const { return options_.headless || !options_.screenshotPath.empty(); }
  void StartWorld(World& world);
  // Queues the script's events that are due at the world's current time.
  void FeedScript(World& world);
  void FeedDrags(World& world);
  // Presses the pointer at `pixel` (screen pixels) for a script event.
  void PressForScript(World& world, const ScriptEvent& e, glm::vec2 pixel);
  // Presses a control at a point of its rectangle and drags to another (drag-ui);
  // false, with a warning, when no finger could press it.
  bool DragControlForScript(World& world, const ScriptEvent& e);
  bool WriteDump(World& world, const std::string& path);
  // "<script>:<line>: " for a message about one of its events.
  std::string Where(const ScriptEvent& e) const;

  // --- recorded play (see Recorder.h and Script.h) ----------------------------------------
  // The save copy's path beside a recording.
  std::string RecordCopyPath() const { return options_.recordPath + ".save.db"; }
  // --record's paths: writable, neither the save nor another of the run's files.
  bool PrepareRecording(const std::string& savePath, std::string* error) const;
  // Moves a script's recorded lines aside and checks them against the run's options.
  bool PrepareReplay(std::string* error);
  // Locks the recording, copies the starting save beside it and writes its header.
  bool StartRecording(Store& store, std::string* error);
  // The command line that replays the recording.
  std::string ReplayCommand() const;
  // Whether the headless loop has another frame to run.
  bool FrameDue(World& world) const;
  // Applies the recorded lines of the next recorded frame; its length (1/60 s past the last).
  float FeedRecorded(World& world);
  void ApplyRecorded(World& world, const ScriptEvent& e);

  struct ActiveDrag {
    glm::vec2 from{0.0f};
    glm::vec2 by{0.0f};
    double start = 0;
    float seconds = 0;
  };

  Options options_;
  GameHooks hooks_;
  std::vector<ScriptEvent> script_;
  size_t nextEvent_ = 0;
  std::vector<ActiveDrag> drags_;
  std::vector<InputEvent> nextFrame_;  // releases of this frame's taps and keys
  PointerMapping pointers_;            // script points to screen pixels: the window's, or 1:1 headless
  bool failed_ = false;                // a dump failed: the run ends with exit 1
  TexturePixels windowIcon_;

  std::vector<ScriptEvent> recorded_;  // a script's recorded lines, in file order
  size_t nextRecorded_ = 0;
  size_t recordedFrames_ = 0;          // frame lines among them
  size_t framesReplayed_ = 0;
  std::optional<RecordedRun> replaying_;  // the run the script is a recording of
  int replayLine_ = 0;                    // its recorded line
  std::unique_ptr<Recorder> recorder_;
};

}  // namespace platform

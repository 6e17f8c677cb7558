#pragma once
// Recorder: writes a window run as a script that a headless run replays to the same
// state (the format is in Script.h): every input event as Input applies it, whoever
// pushed it (the player, a script, the bot), every frame's length, the drawable's
// size and density, the window's focus, and the reachability checker's answers.
// Each frame's lines reach the file when the next frame begins, so a run that is
// killed leaves a recording of all but its last frame.
//
//   auto recorder = Recorder::Open(path, &error);     // before the save is copied
//   recorder->Start(run, replayCommand, &error);      // the header; the file is emptied now
//   recorder->Attach(world);
//   each frame: recorder->WindowState(...); recorder->Frame(world, dt); world.Frame(dt);
//   recorder->Finish(&error);
#include "platform/app/Script.h"
#include "platform/input/Input.h"

#include <glm/ext/vector_int2.hpp>

#include <memory>
#include <string>

namespace platform {

class World;

class Recorder {
 public:
  // Opens (or creates) `path` and locks it, so a second copy of the game cannot record
  // into it at the same time; nothing is emptied yet. Null with one line in `error`.
  static std::unique_ptr<Recorder> Open(const std::string& path, std::string* error);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Empties the file and writes its header: comment lines with `replayCommand`, and the
  // recorded line naming `run`. False with one line in `error`.
  bool Start(const RecordedRun& run, const std::string& replayCommand, std::string* error);
  // Listens to the world's input and its reachability checker (both must be installed).
  void Attach(World& world);
  // The window's focus and minimising, told before each frame: written when they change.
  void WindowState(bool focused, bool minimised);
  // A frame of `dt` seconds is about to run: writes the last frame's lines and this one's
  // frame line, and a window line when the drawable's size or density changed.
  void Frame(World& world, float dt);
  // Writes what is left and closes the file. False with one line in `error` when any
  // write failed on the way.
  bool Finish(std::string* error);

  const std::string& path() const { return path_; }

 private:
  Recorder(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  void Line(const std::string& text);  // one line of the current frame, with its time
  void Event(const InputEvent& e);
  void Flush();

  std::string path_;
  int fd_ = -1;
  std::string pending_;       // lines not yet written
  int writeError_ = 0;        // errno of the first failed write
  double frameStart_ = 0;     // game seconds at the start of the current frame
  glm::ivec2 screen_{0};      // the drawable, as the last window line gave it
  float density_ = 0;
  bool focused_ = true, minimised_ = false;
};

}  // namespace platform

/*
 * Runs the game from its options: in a window, headless or for a screenshot. Prepare must succeed
 * before Run: it loads the script, splits it into timed events and recorded play, and refuses bad
 * options while the save is still closed. Run then builds the world on the opened store. Before
 * each headless frame FeedScript pushes the timed events that are due and FeedRecorded one frame's
 * recorded input, both into the world's Input. Releases and drags that outlast a frame wait in
 * nextFrame_ and drags_; a dump that cannot be written sets failed_, which ends a headless run.
 */
#include "platform/app/App.h"

#include "platform/app/OutputFile.h"
#include "platform/app/Recorder.h"
#include "platform/app/SaveCopy.h"
#include "platform/app/ScriptAim.h"
#include "platform/app/StateDump.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/Haptics.h"
#include "platform/services/NetworkReachability.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace platform {

namespace {

// FeedScript holds these verbs back while the pointer is busy. A new verb that presses the pointer
// must be added here, or its press could fall into the middle of a drag.
bool UsesPointer(ScriptEvent::Verb verb) {
  return verb == ScriptEvent::Verb::Tap || verb == ScriptEvent::Verb::TapUi ||
         verb == ScriptEvent::Verb::TapScreen || verb == ScriptEvent::Verb::Drag ||
         verb == ScriptEvent::Verb::DragScreen || verb == ScriptEvent::Verb::DragUi;
}

}  // namespace


App::App(Options options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {}

App::~App() = default;

// Stops at the first problem and leaves its text in error. The script is read before the
// --headless check, because that check needs the recorded frames PrepareReplay counts.
bool App::Prepare(const std::string& savePath, std::string* error) {
  if (!options_.savePath.empty()) {
    // Only the default save's folder is made for the player; a folder typed by hand
    // that is not there is a typing mistake.
    const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent path, which means the current folder, so it passes.
    // With the error code a folder that cannot be examined counts as absent instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      *error = "--save " + log::Printable(savePath) + ": the folder " + log::Printable(folder.string()) +
               " does not exist";
      return false;
    }
  }
  // A state dump may go to standard output ("-"); a picture may not.
  auto output = [&](const std::string& path, const std::string& what, bool mayBeStdout) {
    if (mayBeStdout && path == "-") return true;
    if (CanWriteOutput(path, savePath, error)) return true;
    *error = what + ": " + *error;
    return false;
  };
  if (!options_.scriptPath.empty()) {
    auto events = LoadScript(options_.scriptPath, error);
    if (!events) return false;
    for (const ScriptEvent& e : *events) {
      // Checked for the whole script now, so that FeedScript can use KeyFromName later without
      // testing for 0.
      if (e.verb == ScriptEvent::Verb::Key && KeyFromName(e.target) == 0) {
        *error = Where(e) + "unknown key '" + log::Printable(e.target) + "'";
        return false;
      }
      // Every dump path is tried before the start, so that a long run does not fail at its last
      // line over a mistyped path.
      if (e.verb == ScriptEvent::Verb::Dump && !output(e.target, Where(e) + "dump", true)) return false;
    }
    // Must come before PrepareReplay, which takes the events out of script_ and puts only the
    // timed ones back.
    script_ = std::move(*events);
    if (!PrepareReplay(error)) return false;
  }
  // A headless run has no window to close, so something else must end it: --seconds, a screenshot
  // or the recorded frames. With none of these FrameDue would be false at once and no frame would
  // run.
  if (options_.headless && !options_.seconds && options_.screenshotPath.empty() && !replaying_ &&
      recordedFrames_ == 0) {
    *error = "--headless needs --seconds T (how long to run); " + log::Printable(options_.scriptPath) +
             " holds no recorded frames to run instead";
    return false;
  }
  if (!options_.dumpPath.empty() && !output(options_.dumpPath, "--dump-state", true)) return false;
  if (!options_.screenshotPath.empty() && !Window::CanDrawOffscreen()) {
    *error = "--screenshot: this build draws no pictures to files; the native build does";
    return false;
  }
  if (!options_.screenshotPath.empty() && !output(options_.screenshotPath, "--screenshot", false)) return false;
  if (!options_.recordPath.empty() && !PrepareRecording(savePath, error)) return false;
  return true;
}

// Gives the prefix of a message about a script line, such as "play.txt:12: ".
std::string App::Where(const ScriptEvent& e) const {
  return log::Printable(options_.scriptPath) + ":" + std::to_string(e.line) + ": ";
}

// The order matters: the systems and the recorder are in place before the scene is built, and the
// view and the bot come last because they work on a built scene.
void App::StartWorld(World& world) {
  Input::Of(world);  // first system: input is read before anything else in a frame
  world.debug = options_.debug;
  world.AddSystem(AudioDevice::Open({.silent = fixedFrames()}));
  // A replay takes the checker's answers from the recording, whatever this host's network says.
  const bool replaysNetwork = replaying_ || std::any_of(recorded_.begin(), recorded_.end(), [](const ScriptEvent& e) {
                                return e.verb == ScriptEvent::Verb::Network;
                              });
  // Network lines alone are enough to choose replayed answers, even in a script without the
  // recorded-run header.
  NetworkReachability::Install(world, replaysNetwork ? ReachabilitySettings::Replayed()
                                                     : ReachabilitySettings::ForRun(fixedFrames()));
  if (recorder_) recorder_->Attach(world);
  // With fixed frames no vibration device is opened, just as the audio device is opened silent.
  if (!fixedFrames()) Haptics::Of(world).OpenDevice();
  if (hooks_.buildScene) hooks_.buildScene(world);
  if (!options_.view.empty() && hooks_.showView) hooks_.showView(world, options_.view);
  if (options_.bot && hooks_.startBot) hooks_.startBot(world);
}

int App::Run(Store& store) {
  // Compared before anything else touches the store. On another save the same input would meet
  // another game state and the replay would drift from the recording.
  if (replaying_ && SaveDigest(store) != replaying_->save) {
    log::Error("{}:{}: the save {} is not the one this was recorded on (it has been played on since?); replay on "
               "a fresh copy of the save kept beside the recording",
               log::Printable(options_.scriptPath), replayLine_, log::Printable(store.Path().string()));
    return kBadUsage;
  }
  std::string error;
  // Started before the world exists: the save copy must not hold anything the game writes, and
  // StartWorld attaches the recorder.
  if (!options_.recordPath.empty() && !StartRecording(store, &error)) {
    log::Error("{}", error);
    return kCannotRun;
  }
  // On the heap: in the browser the window's frames go on after the stack has unwound.
  const auto owned = std::make_unique<World>(&store, options_.seed);
  World& world = *owned;
  StartWorld(world);
  // A screenshot takes precedence over --headless when both are given.
  if (!options_.screenshotPath.empty()) return RunScreenshot(world);
  return options_.headless ? RunHeadless(world) : RunWindow(world);
}

bool App::WriteDump(World& world, const std::string& path) {
  nlohmann::json state = DumpState(world);
  // The hook runs after the platform's own dump, so the game can add to that state or change it.
  if (hooks_.describe) hooks_.describe(world, state);
  std::string error;
  if (!WriteStateDump(state, path, &error)) {
    log::Error("{}", error);
    // FeedScript and RunHeadless both look at this flag, so no later event or frame runs after a
    // failed dump.
    failed_ = true;
    return false;
  }
  return true;
}

// Presses now and leaves the release for later: a tap is let go on the next frame, a drag by
// FeedDrags when its time is up. The caller marks the pointer busy.
void App::PressForScript(World& world, const ScriptEvent& e, glm::vec2 pixel) {
  Input& input = Input::Of(world);
  input.Push({InputEvent::Type::PointerDown, pixel});
  if (e.verb != ScriptEvent::Verb::Drag && e.verb != ScriptEvent::Verb::DragScreen) {
    nextFrame_.push_back({InputEvent::Type::PointerUp, pixel});
    return;
  }
  // For these drags x and y are a distance, not an end point, so they are only scaled to pixels.
  const glm::vec2 by = pointers_.ScaleLogical({e.x, e.y});
  if (!ui::IsOnScreen(world, pixel + by))
    log::Warning("{}the drag of '{}' leaves the screen; it stops at the edge", Where(e), log::Printable(e.target));
  // The start is the world's time at the press, not the time in the script: a drag that had to
  // wait for the pointer still takes its full length.
  drags_.push_back({pixel, by, world.timeExact(), e.seconds});
}

// Unlike in PressForScript, both ends are points of the control, so the distance is worked out
// from where they show. Returns false when nothing was pressed, which leaves the pointer free for
// the next event.
bool App::DragControlForScript(World& world, const ScriptEvent& e) {
  const ScriptAim from = ScriptAim::AtControl(world, e.target, {e.fromX, e.fromY});
  if (from.miss != ScriptAim::Miss::None) {
    log::Warning("{}nothing pressed for '{}' at {:.3f} s: {}", Where(e), log::Printable(e.target), world.timeExact(),
                 from.Reason(pointers_.ScaleLogical(glm::vec2(1.0f))));
    return false;
  }
  // The end is where the control shows at the press; it is let go there even if it moves.
  const glm::vec2 to = ui::ControlPoint(world, *world.Find(e.target), {e.x, e.y}).value_or(from.pixel);
  Input::Of(world).Push({InputEvent::Type::PointerDown, from.pixel});
  if (!ui::IsOnScreen(world, to))
    log::Warning("{}the drag of '{}' leaves the screen; it stops at the edge", Where(e), log::Printable(e.target));
  // FeedDrags wants a start and a distance, hence the subtraction: from 100 to 340 pixels across
  // is stored as 240.
  drags_.push_back({from.pixel, to - from.pixel, world.timeExact(), e.seconds});
  return true;
}

// Called once before each frame: first the releases left from the last one, then the events now
// due, then the moves of running drags.
void App::FeedScript(World& world) {
  Input& input = Input::Of(world);
  // There is one pointer: a press waits until the last one has been released and no
  // drag holds it, or two taps due in one frame would merge into one. Later events
  // wait behind it, so the file order holds.
  bool pointerBusy = !drags_.empty();
  // A release keeps the pointer busy for this frame too. A tap pressed in frame 5 is released in
  // frame 6, so the next press comes in frame 7 at the earliest.
  for (InputEvent& e : nextFrame_) {
    pointerBusy = pointerBusy || e.type == InputEvent::Type::PointerUp;
    input.Push(std::move(e));
  }
  // Cleared before the events are read, since taps and keys below add their releases for the
  // following frame.
  nextFrame_.clear();
  const double now = world.timeExact();
  // The epsilon absorbs rounding in the summed frame times; without it an event could come one
  // frame late.
  while (!failed_ && nextEvent_ < script_.size() && script_[nextEvent_].time <= now + kDueEpsilon) {
    // Leaves the loop instead of skipping the event, so the same event is tried again next frame.
    if (pointerBusy && UsesPointer(script_[nextEvent_].verb)) break;
    // Taken off the list before it is tried: a press that misses its target is reported once and
    // not repeated.
    const ScriptEvent& e = script_[nextEvent_++];
    switch (e.verb) {
      case ScriptEvent::Verb::TapScreen:
        PressForScript(world, e, pointers_.FromLogical({e.x, e.y}));
        pointerBusy = true;
        break;
      case ScriptEvent::Verb::DragScreen:
        PressForScript(world, e, pointers_.FromLogical({e.fromX, e.fromY}));
        pointerBusy = true;
        break;
      case ScriptEvent::Verb::Tap:
      case ScriptEvent::Verb::TapUi:
      case ScriptEvent::Verb::Drag: {
        const ScriptAim aim = e.verb == ScriptEvent::Verb::TapUi ? ScriptAim::AtControl(world, e.target)
                                                                 : ScriptAim::AtObject(world, e.target);
        // A miss leaves pointerBusy as it was, so the next event may still press in this frame.
        if (aim.miss != ScriptAim::Miss::None) {
          log::Warning("{}nothing pressed for '{}' at {:.3f} s: {}", Where(e), log::Printable(e.target), now,
                       aim.Reason(pointers_.ScaleLogical(glm::vec2(1.0f))));
          break;
        }
        PressForScript(world, e, aim.pixel);
        pointerBusy = true;
        break;
      }
      case ScriptEvent::Verb::DragUi:
        if (DragControlForScript(world, e)) pointerBusy = true;
        break;
      case ScriptEvent::Verb::Key: {
        InputEvent down{InputEvent::Type::KeyDown};
        down.key = KeyFromName(e.target);
        InputEvent up = down;
        up.type = InputEvent::Type::KeyUp;
        input.Push(down);
        // Released one frame later, so that the game sees the key held for a frame.
        nextFrame_.push_back(up);
        break;
      }
      case ScriptEvent::Verb::Dump:
        // Written before this frame runs, so it shows the world as the previous frame left it.
        WriteDump(world, e.target);
        break;
      default:
        break;  // recorded play is moved aside by PrepareReplay
    }
  }
  // Comes last, so that a drag whose time is already up can finish in the frame it was pressed in.
  FeedDrags(world);
}

// Each position is worked out from the start and the time passed, so no error adds up and the
// frame length does not matter. A drag of 200 pixels over 0.5 s stands at 100 pixels after 0.25 s.
void App::FeedDrags(World& world) {
  Input& input = Input::Of(world);
  const double now = world.timeExact();
  const glm::vec2 screen = ui::ScreenSize(world);
  for (auto it = drags_.begin(); it != drags_.end();) {
    double t = std::min(1.0, (now - it->start) / it->seconds);
    // A finger stops at the edge of the glass.
    glm::vec2 p = glm::clamp(it->from + it->by * static_cast<float>(t), glm::vec2(0.0f), screen);
    // In the frame of the press no time has passed, so no move is sent on top of it.
    if (t > 0) input.Push({InputEvent::Type::PointerMove, p});
    // The epsilon lets a drag end on its due frame even when the summed time falls a hair short.
    if (t >= 1.0 - kDueEpsilon) {
      // Lifted on the next frame, as a finger is: the held object sees the last move first.
      nextFrame_.push_back({InputEvent::Type::PointerUp, p});
      // erase returns the next drag, so only the other branch steps the iterator.
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }
}

int App::RunHeadless(World& world) {
  while (!failed_ && FrameDue(world)) {
    FeedScript(world);
    // FeedRecorded runs before Frame, as its argument: it pushes the recorded input and returns
    // the frame's length.
    world.Frame(FeedRecorded(world));
  }
  if (!failed_) FeedScript(world);  // events due at the very end, dumps among them
  // After a failure the final dump is skipped, and the exit code is 1 either way.
  if (failed_ || (!options_.dumpPath.empty() && !WriteDump(world, options_.dumpPath))) return 1;
  return 0;
}

// --- recorded play ----------------------------------------------------------------------

namespace {

// The options a recording must be replayed with, as typed: "--seed 7 --view dining".
std::string OptionWords(uint64_t seed, const std::string& scene, const std::string& view, bool debug) {
  // The seed always stands, while a default scene, an empty view and a debug flag that is off are
  // left out. Equal options thus give equal text, which PrepareReplay relies on when it compares
  // two runs.
  std::string words = "--seed " + std::to_string(seed);
  if (scene != "game") words += " --scene " + scene;
  if (!view.empty()) words += " --view " + view;
  if (debug) words += " --debug";
  return words;
}

// A word for a POSIX shell: as it is when it is plain, else in single quotes.
std::string ShellWord(const std::string& word) {
  // An empty word is not plain: unquoted it would vanish from the command, so it becomes a pair of
  // quotes.
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/._-+=:,@%").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Whether two paths name one file (by where they lead, when they exist).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  // A file still to be written has nothing for equivalent to look at, so the resolved paths are
  // compared instead.
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) && !ec;
}

}  // namespace

// Moves recorded lines out of script_ into recorded_, since they are played frame by frame and not
// by their time. If the script has a recorded-run header, the options must also match those of the
// recording.
bool App::PrepareReplay(std::string* error) {
  std::vector<ScriptEvent> timed;
  for (ScriptEvent& e : script_) (e.recorded() ? recorded_ : timed).push_back(std::move(e));
  script_ = std::move(timed);
  // Sorted by time they may have moved; a recorded line's place is its line.
  std::stable_sort(recorded_.begin(), recorded_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.line < b.line; });
  // Points into recorded_, which must not grow or be sorted again while this is in use.
  const ScriptEvent* header = nullptr;
  for (const ScriptEvent& e : recorded_) {
    // This count is what ends a replay run without --seconds.
    if (e.verb == ScriptEvent::Verb::Frame) ++recordedFrames_;
    if ((e.verb == ScriptEvent::Verb::KeyDown || e.verb == ScriptEvent::Verb::KeyUp) && KeyFromName(e.target) == 0) {
      *error = Where(e) + "unknown key '" + log::Printable(e.target) + "'";
      return false;
    }
    if (e.verb == ScriptEvent::Verb::Recorded) {
      header = &e;
      replayLine_ = e.line;
      replaying_ = ParseRecordedRun(e.target, error);  // read once already
    }
  }
  if (!recorded_.empty() && !options_.headless) {
    *error = Where(recorded_.front()) + "recorded play replays only in a --headless run";
    return false;
  }
  // Recorded lines without a header name no save or options to hold this run to.
  if (!replaying_) return true;
  if (options_.bot) {
    *error = Where(*header) + "the recording holds the bot's input already; replay it without --bot";
    return false;
  }
  if (options_.reset || !options_.sets.empty()) {
    *error = Where(*header) + "a recording replays on the save it began with; leave out --reset and --set";
    return false;
  }
  const std::string recorded = OptionWords(replaying_->seed, replaying_->scene, replaying_->view, replaying_->debug);
  const std::string given = OptionWords(options_.seed, options_.scene, options_.view, options_.debug);
  // Compared as the words a player would type, so the message can show both sides just as they
  // were compared.
  if (recorded != given) {
    *error = Where(*header) + "recorded with " + recorded + "; replay with the same (this run has " + given + ")";
    return false;
  }
  return true;
}

// A recording writes two files, the script and the copy of the save beside it. Both must be
// writable, and neither may be the script this run reads or the dump it writes.
bool App::PrepareRecording(const std::string& savePath, std::string* error) const {
  const std::string copy = RecordCopyPath();
  for (const auto& [path, what] : {std::pair(options_.recordPath, "--record"), std::pair(copy, "--record's save copy")})
    if (!CanWriteOutput(path, savePath, error)) {
      *error = std::string(what) + ": " + *error;
      return false;
    }
  // An empty path means the option was not given, and "-" is no file, so neither can clash.
  for (const auto& [path, what] : {std::pair(options_.scriptPath, "--script"), std::pair(options_.dumpPath, "--dump-state")})
    if (!path.empty() && path != "-" && (SameFile(path, options_.recordPath) || SameFile(path, copy))) {
      *error = "--record " + log::Printable(options_.recordPath) + ": it would overwrite the " + what + " file " +
               log::Printable(path);
      return false;
    }
  return true;
}

// The command starts from the save copy, as the player's own save moves on. It leaves out
// --seconds, because the recorded frames set the length, and --bot, which PrepareReplay refuses.
std::string App::ReplayCommand() const {
  return "cakeshop --headless --save " + ShellWord(RecordCopyPath()) + " " +
         OptionWords(options_.seed, options_.scene, options_.view, options_.debug) + " --script " +
         ShellWord(options_.recordPath);
}

bool App::StartRecording(Store& store, std::string* error) {
  std::error_code ec;
  // Asked before Open, which may create the file. symlink_status does not follow a link, so one
  // that leads nowhere still counts as existing.
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(options_.recordPath, ec));
  recorder_ = Recorder::Open(options_.recordPath, error);
  if (!recorder_) return false;
  // The copy is taken now, after --reset and --set and before the game writes anything.
  RecordedRun run;
  run.seed = options_.seed;
  run.scene = options_.scene;
  run.view = options_.view;
  run.debug = options_.debug;
  run.bot = options_.bot;
  // Run compares this digest with the save's at replay, so it is taken from the same state as the
  // copy below.
  run.save = SaveDigest(store);
  run.version = CAKESHOP_VERSION;
  if (CopySave(store.Path(), RecordCopyPath(), error) && recorder_->Start(run, ReplayCommand(), error)) return true;
  // The recorder is let go before the file is removed. A file that was there before this run is
  // never deleted.
  recorder_.reset();
  if (!existed) std::filesystem::remove(options_.recordPath, ec);
  return false;
}

// --seconds wins over the recorded frames: it can cut a replay short or let the world run on after
// it. The epsilon prevents an extra frame when the summed time falls just short of the end.
bool App::FrameDue(World& world) const {
  if (options_.seconds) return world.timeExact() + kDueEpsilon < *options_.seconds;
  return framesReplayed_ < recordedFrames_;
}

// Takes one Frame line and all lines up to the next one. For Frame, PointerDown, Frame, PointerUp
// the first call pushes the press and the second the release. Lines before the first Frame join
// the first frame.
float App::FeedRecorded(World& world) {
  // Used when no Frame line is left, as when --seconds outlasts the recording.
  float dt = Clock::kHeadlessFrameTime;
  bool framed = false;
  for (; nextRecorded_ < recorded_.size(); ++nextRecorded_) {
    const ScriptEvent& e = recorded_[nextRecorded_];
    if (e.verb == ScriptEvent::Verb::Frame) {
      // nextRecorded_ is not advanced here, so the next call starts at this line.
      if (framed) break;  // the next frame's
      framed = true;
      dt = e.seconds;
      ++framesReplayed_;
      continue;
    }
    ApplyRecorded(world, e);
  }
  return dt;
}

void App::ApplyRecorded(World& world, const ScriptEvent& e) {
  Input& input = Input::Of(world);
  const Screen& screen = world.Static<Screen>();
  // Worked out with the current screen size, so a Window line must be applied before the pointer
  // lines recorded after it.
  const glm::vec2 pixel = PointerMapping::FromRecorded({e.pointX, e.pointY}, {screen.width, screen.height});
  auto push = [&](InputEvent::Type type) {
    InputEvent event(type, pixel);
    event.finger = e.finger;
    // PrepareReplay has checked these names, so the key is not 0.
    if (type == InputEvent::Type::KeyDown || type == InputEvent::Type::KeyUp) event.key = KeyFromName(e.target);
    if (type == InputEvent::Type::Text) event.text = e.target;
    input.Push(std::move(event));
  };
  switch (e.verb) {
    case ScriptEvent::Verb::PointerDown: push(InputEvent::Type::PointerDown); break;
    case ScriptEvent::Verb::PointerMove: push(InputEvent::Type::PointerMove); break;
    case ScriptEvent::Verb::PointerUp: push(InputEvent::Type::PointerUp); break;
    case ScriptEvent::Verb::TouchDown: push(InputEvent::Type::TouchDown); break;
    case ScriptEvent::Verb::TouchMove: push(InputEvent::Type::TouchMove); break;
    case ScriptEvent::Verb::TouchUp: push(InputEvent::Type::TouchUp); break;
    case ScriptEvent::Verb::KeyDown: push(InputEvent::Type::KeyDown); break;
    case ScriptEvent::Verb::KeyUp: push(InputEvent::Type::KeyUp); break;
    case ScriptEvent::Verb::Text: push(InputEvent::Type::Text); break;
    case ScriptEvent::Verb::Window: {
      // As the window loop sets them before each frame; script points follow the drawable too.
      const glm::ivec2 size(e.width, e.height);
      ui::SetScreenSize(world, size);
      world.Static<Screen>().dpiScale = e.density;
      // The logical size is the drawable divided by the density: 1600 by 1200 at density 2 gives
      // 800 by 600 points.
      pointers_.Resize(glm::vec2(size) / e.density, glm::vec2(size));
      break;
    }
    case ScriptEvent::Verb::Network:
      // StartWorld has set the checker to replayed answers whenever such a line exists, so the
      // answers come from here.
      NetworkReachability::Of(world).Answer(static_cast<NetStatus>(e.status), static_cast<NetLink>(e.link));
      break;
    default:
      break;  // the recorded line was checked before the start; focus and minimising stop no replayed clock
  }
}

}  // namespace platform

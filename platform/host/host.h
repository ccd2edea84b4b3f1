// The simulated PC as the program's platform: it owns the machine, the video
// adapter, the keyboard buffer, the mouse, the clock, the printer and the
// working folder, installs them as the platform services, and decides when
// the foreground is idle so emulated time can jump (fast) or the process
// can sleep (live).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/civil_time.h"
#include "platform/host/host_clock.h"
#include "platform/host/host_keyboard.h"
#include "platform/host/host_mouse.h"
#include "platform/host/machine_ports.h"
#include "platform/leave_request.h"
#include "platform/printer.h"
#include "platform/video/video_adapter.h"
#include "sim/instrument/recorded_input.h"
#include "sim/machine.h"

namespace platform {

// Something that delivers keys and mouse events to the host: a terminal, a
// window, a script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Delivers whatever is ready now.
  virtual void Pump() = 0;
  // True when the source will never deliver anything again. It changes only
  // in Pump().
  virtual bool Exhausted() const = 0;
  // The emulated time at which the source next has something, if it knows.
  // It changes only in Pump().
  virtual std::optional<sim::Nanoseconds> WakeAt() const { return std::nullopt; }

  // Whether a Pump() now, with this screen, would do nothing: the host pumps
  // at every clock read and key poll, and skips those.
  bool Quiet(sim::Nanoseconds now, std::uint64_t screen_generation) const {
    return now < quiet_before_ &&
           (quiet_screen_ == kAnyScreen || quiet_screen_ == screen_generation);
  }

 protected:
  static constexpr std::uint64_t kAnyScreen = ~0ULL;
  // After a Pump(): nothing to do before `before`, nor while the screen
  // keeps the generation `screen` (kAnyScreen: whatever it shows).
  void QuietUntil(sim::Nanoseconds before, std::uint64_t screen) {
    quiet_before_ = before;
    quiet_screen_ = screen;
  }

 private:
  sim::Nanoseconds quiet_before_ = 0;
  std::uint64_t quiet_screen_ = kAnyScreen;
};

// What the foreground waits for at an idle point: time (the program's own
// pauses and the run), or a person (a key, the sample's introduction).
enum class Awaited { Time, Person };

struct HostOptions {
  sim::ClockPolicy clock = sim::ClockPolicy::Fast;
  CivilTime start;
  std::filesystem::path folder = ".";
};

class Host {
 public:
  Host(const HostOptions& options, std::unique_ptr<Printer> printer, const Font* graphics_font);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Makes this host the platform the program runs on.
  void Install();

  sim::Machine& machine() { return machine_; }
  VideoAdapter& video() { return video_; }
  HostMouse& mouse() { return mouse_; }
  HostClock& clock() { return clock_; }
  Files& files() { return files_; }
  Printer& printer() { return *printer_; }
  MachinePorts& ports() { return ports_; }

  // Every input from the sources comes in here: keys as the keyboard
  // delivers them (one character byte, or zero and a scan code), mouse steps
  // in mickeys, the left button and the sample's introduction.
  // Inline: the window's plugin calls them.
  void PushKey(std::string key) {
    Observe(sim::RecordedInput::Key(key));
    keys_.push_back(std::move(key));
  }
  void MoveMouse(int dx, int dy) {
    Observe(sim::RecordedInput::Mouse(dx, dy));
    mouse_.Move(dx, dy);
  }
  void SetMouseButton(bool down) {
    Observe(sim::RecordedInput::Button(down));
    mouse_.SetLeftButton(down);
  }
  void Introduce() {
    Observe(sim::RecordedInput::Introduction());
    if (introduce_) introduce_();
  }
  bool HasKey() const { return !keys_.empty(); }
  std::string PopKey();

  // What the introduction does (the tube's sample goes in).
  void SetIntroducer(std::function<void()> introduce) { introduce_ = std::move(introduce); }
  // Told of each input with the moment and the pass of Pump() from which the
  // program can see it, so a recording can replay it there.
  using InputObserver = std::function<void(const sim::RecordedInput&)>;
  void SetInputObserver(InputObserver observer) { input_observer_ = std::move(observer); }
  // Which pass of Pump() at the present emulated moment is running: 0 for
  // the first; an input source delivers a recorded input at its own.
  int PumpPass() const { return pump_pass_; }

  void AddInputSource(InputSource* source) {
    sources_.push_back(source);
    NoteSourcesExhausted();
    NoteFirstWake();
  }
  // How the live clock sleeps (a terminal waits on its input meanwhile).
  void SetLiveSleeper(sim::Machine::LiveSleeper sleeper) {
    machine_.SetLiveSleeper(std::move(sleeper));
  }
  // Called at idle points so a frontend can draw what changed.
  void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }

  // Lets every input source deliver what it has; ends the program
  // (ProgramExit with LeaveStatus()) once a leave was requested. Inline:
  // every clock read and key poll pumps, and most find every source quiet.
  void Pump() {
    const sim::Nanoseconds now = machine_.Now();
    pump_pass_ = now == pump_moment_ ? pump_pass_ + 1 : 0;
    pump_moment_ = now;
    const std::uint64_t screen = video_.Generation();
    for (auto* source : sources_) {
      if (!source->Quiet(now, screen)) {
        PumpSources(now);
        return;
      }
    }
    if (!unobserved_.empty() || LeaveRequested()) PumpSources(now);
  }
  // The foreground has nothing to do until `deadline` or the next key.
  void Idle(sim::Nanoseconds deadline, Awaited awaited = Awaited::Time);
  // The foreground waits on the clock alone until `deadline` (or the next
  // key): on the fast clock the machine runs to it in one step instead of
  // coming back at every event.
  void IdleOnClock(sim::Nanoseconds deadline);
  // With a person at the keyboard, waits for the person run at the wall
  // clock's pace on the fast clock too, so the calendar stays the person's;
  // a scripted session keeps jumping.
  void SetPersonAtKeyboard(bool present) { person_at_keyboard_ = present; }
  // The program waits for the operator to act (the sample's introduction)
  // until this is cleared; every idle point meanwhile waits for the person.
  void SetOperatorAwaited(bool awaited) { operator_awaited_ = awaited; }
  // The foreground waits for a key that no source will ever give: the
  // scripted session has run out. Inline, with CheckLimits: every clock read
  // asks.
  bool InputExhausted() const { return keys_.empty() && sources_exhausted_; }
  // A stamp of the foreground's work (screen changes, bus accesses): equal
  // stamps around a poll mean the foreground is spinning.
  std::uint64_t WorkStamp() const { return video_.Generation() + ports_.Accesses() * 1'000'003ULL; }
  // Checks the session limits that hold while time passes.
  void CheckLimits() {
    if (InputExhausted()) {
      CheckRunOutGrace();
    } else {
      exhausted_since_.reset();
    }
  }

 private:
  bool WaitsForPerson(Awaited awaited) const {
    return person_at_keyboard_ && (awaited == Awaited::Person || operator_awaited_);
  }
  // Ends a scripted session whose keys ran out too long ago.
  void CheckRunOutGrace();
  void NoteSourcesExhausted();
  // The rest of Pump() at `now`, once a source has something to do or an
  // input or a leave is waiting.
  void PumpSources(sim::Nanoseconds now);
  // The deadline brought forward to the first time an input source has something.
  sim::Nanoseconds FirstWake(sim::Nanoseconds deadline) const;
  // Asks the sources again when they next have something: after a Pump() of theirs.
  void NoteFirstWake();
  void Observe(sim::RecordedInput input) {
    if (input_observer_) unobserved_.push_back(std::move(input));
  }

  sim::Machine machine_;
  VideoAdapter video_;
  MachinePorts ports_;
  HostClock clock_;
  HostKeyboard keyboard_;
  HostMouse mouse_;
  Files files_;
  std::unique_ptr<Printer> printer_;
  std::deque<std::string> keys_;
  std::vector<InputSource*> sources_;
  // Whether every source is exhausted, as they said after their last Pump().
  bool sources_exhausted_ = true;
  // The first time a source has something, as they said after their last Pump().
  std::optional<sim::Nanoseconds> first_wake_;
  std::function<void()> refresh_;
  std::optional<sim::Nanoseconds> exhausted_since_;
  bool person_at_keyboard_ = false;
  bool operator_awaited_ = false;
  std::function<void()> introduce_;
  InputObserver input_observer_;
  // Inputs that came since the last Pump(), told once the next one has run.
  std::vector<sim::RecordedInput> unobserved_;
  sim::Nanoseconds pump_moment_ = -1;
  int pump_pass_ = 0;
};

}  // namespace platform

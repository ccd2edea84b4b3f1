#include "platform/host/host.h"

#include <algorithm>

#include "platform/program_exit.h"
#include "platform/services.h"

namespace platform {

namespace {
// A scripted session whose keys have run out gets this much emulated time
// to end before the host stops it.
constexpr sim::Nanoseconds kRunOutGrace = 900 * sim::kSecond;
}  // namespace

Host::Host(const HostOptions& options, std::unique_ptr<Printer> printer, const Font* graphics_font)
    : machine_(options.clock),
      video_(graphics_font),
      ports_(machine_),
      clock_(*this, options.start),
      keyboard_(*this),
      files_(options.folder),
      printer_(std::move(printer)) {}

void Host::Install() {
  Services services;
  services.display = &video_;
  services.keyboard = &keyboard_;
  services.mouse = &mouse_;
  services.clock = &clock_;
  services.printer = printer_.get();
  services.files = &files_;
  services.ports = &ports_;
  services.interrupts = &ports_;
  platform::Install(services);
}

std::string Host::PopKey() {
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Host::PumpSources(sim::Nanoseconds now) {
  bool pumped = false;
  for (auto* source : sources_) {
    if (source->Quiet(now, video_.Generation())) continue;
    source->Pump();
    pumped = true;
    // Only a source that pumped can have changed whether all are exhausted.
    if (!source->Exhausted()) {
      sources_exhausted_ = false;
    } else if (!sources_exhausted_) {
      NoteSourcesExhausted();
    }
  }
  if (pumped) NoteFirstWake();
  // What came in meanwhile, while the machine slept too, the program sees
  // from this pass on.
  for (auto& input : unobserved_) {
    input.time = now;
    input.pass = pump_pass_;
    input_observer_(input);
  }
  unobserved_.clear();
  // Every wait, key poll and clock read passes here, between the program's
  // steps: ending here leaves its data whole for the rescue of a run.
  if (LeaveRequested()) throw ProgramExit{LeaveStatus(), ""};
}

void Host::NoteSourcesExhausted() {
  sources_exhausted_ = std::all_of(sources_.begin(), sources_.end(),
                                   [](const InputSource* source) { return source->Exhausted(); });
}

void Host::NoteFirstWake() {
  first_wake_.reset();
  for (const auto* source : sources_) {
    if (const auto wake = source->WakeAt())
      first_wake_ = std::min(first_wake_.value_or(*wake), *wake);
  }
}

sim::Nanoseconds Host::FirstWake(sim::Nanoseconds deadline) const {
  if (!first_wake_) return deadline;
  return std::min(deadline, std::max(*first_wake_, machine_.Now()));
}

void Host::Idle(sim::Nanoseconds deadline, Awaited awaited) {
  if (refresh_) refresh_();
  deadline = FirstWake(deadline);
  if (WaitsForPerson(awaited)) {
    machine_.IdleAtWallPace(deadline);
  } else {
    machine_.IdleUntil(deadline);
  }
  Pump();
  CheckLimits();
}

void Host::IdleOnClock(sim::Nanoseconds deadline) {
  if (WaitsForPerson(Awaited::Time)) {
    Idle(deadline);
    return;
  }
  if (refresh_) refresh_();
  machine_.IdleThrough(FirstWake(deadline));
  Pump();
  CheckLimits();
}

void Host::CheckRunOutGrace() {
  if (!exhausted_since_) exhausted_since_ = machine_.Now();
  if (machine_.Now() - *exhausted_since_ > kRunOutGrace) {
    throw ProgramExit{kExitScriptEnded, "The keys ran out before the program ended."};
  }
}

}  // namespace platform

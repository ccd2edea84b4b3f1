#include "app/session.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/bounded_read.h"
#include "app/printer_sink.h"
#include "app/start_up_hint.h"
#include "control/program_flow.h"
#include "gdl_version.h"
#include "platform/folder_lock.h"
#include "platform/frontends/headless/key_script.h"
#include "platform/frontends/headless/recorded_inputs.h"
#include "platform/frontends/terminal/terminal_frontend.h"
#include "platform/frontends/window_loader.h"
#include "platform/host/host.h"
#include "platform/host/leave_signals.h"
#include "platform/leave_request.h"
#include "platform/program_exit.h"
#include "platform/service_error.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "platform/video/font.h"
#include "reports/rescue_file.h"
#include "reports/result_files_state.h"
#include "reports/run_record.h"
#include "signals/signal_hookup.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"

namespace app {

namespace {

// Far beyond any keys file or recorded run, yet short of what a device
// such as /dev/zero would feed into memory.
constexpr std::size_t kMostKeysBytes = 16u << 20;
constexpr std::size_t kMostScenarioBytes = 256u << 20;
constexpr std::size_t kMostConfigurationBytes = 1u << 20;

// A file the session was given, whole; nothing, once standard error says why.
std::optional<std::string> ReadInput(const std::filesystem::path& path, const char* what,
                                     std::size_t most_bytes) {
  const BoundedRead read = ReadBounded(path, most_bytes);
  switch (read.outcome) {
    case BoundedRead::Outcome::Read:
      return read.bytes;
    case BoundedRead::Outcome::TooLarge:
      std::cerr << "gdl: the " << what << " " << path << " is larger than " << (most_bytes >> 20)
                << " MiB, more than a " << what << " holds\n";
      return std::nullopt;
    case BoundedRead::Outcome::Unreadable:
      break;
  }
  std::cerr << "gdl: cannot read the " << what << " " << path << ": " << read.reason << "\n";
  return std::nullopt;
}

// An unsaved run goes to a rescue file on any way out; what to say about it.
std::string RescueOnTheWayOut() {
  if (!gdl::HasUnsavedRun()) return "";
  try {
    const std::string name = gdl::RescueUnsavedRun();
    return "the unsaved run is in " + platform::Folder().PathOf(name).string();
  } catch (const platform::ServiceError& error) {
    return std::string("the unsaved run could not be rescued: ") + error.what();
  }
}

// The live clock's thread in real time where the system allows it; with
// --realtime on, why it did not (the program goes on either way).
std::string EnterRealtime(platform::RealtimeChoice choice, sim::ClockPolicy clock) {
  if (choice == platform::RealtimeChoice::Off) return "";
  if (clock != sim::ClockPolicy::Live) {
    return choice == platform::RealtimeChoice::On
               ? "--realtime on: only the live clock runs in real time"
               : "";
  }
  if (choice == platform::RealtimeChoice::Auto && !platform::RealtimeAllowed()) return "";
  const bool say = choice == platform::RealtimeChoice::On;
  if (const std::string refused = platform::ScheduleRealtime(); !refused.empty())
    return say ? "--realtime on: " + refused + "; the live clock goes on at normal priority" : "";
  const std::string unlocked = platform::LockMemory();
  platform::Notes().Post("realtime",
                         unlocked.empty() ? "real-time clock" : "real-time clock, " + unlocked);
  return say && !unlocked.empty() ? "--realtime on: " + unlocked : "";
}

// A save that a crash stopped half-way is undone in the ring before the
// program reads the folder; the next save writes over its records.
void UndoInterruptedSave() {
  try {
    const std::string undone = gdl::RecoverInterruptedSave(platform::Folder());
    if (!undone.empty()) platform::Notes().Post("save", undone);
  } catch (const platform::ServiceError& error) {
    platform::Notes().Post("save", error.what());
  }
}

// The files the session wrote, on one line.
std::string WrittenSummary() {
  std::string summary;
  for (const auto& what : platform::Notes().Written())
    summary += (summary.empty() ? "wrote " : ", ") + what;
  return summary;
}

// The scenario the session runs, its text and the start of the session it
// recorded; the default tube without --scenario.
struct GivenScenario {
  sim::Scenario scenario;
  std::string text;
  std::optional<platform::CivilTime> started;
};

// The scenario, or nothing once standard error says why.
std::optional<GivenScenario> ReadScenario(const std::optional<std::filesystem::path>& path) {
  GivenScenario given;
  if (!path) return given;
  const auto text = ReadInput(*path, "scenario file", kMostScenarioBytes);
  if (!text) return std::nullopt;
  given.text = *text;
  auto parsed = sim::ParseScenario(*text);
  std::optional<sim::ScenarioError> error;
  if (auto* failure = std::get_if<sim::ScenarioError>(&parsed)) {
    error = *failure;
  } else {
    given.scenario = std::get<sim::Scenario>(std::move(parsed));
    const std::string& started = given.scenario.started;
    if (!started.empty()) given.started = platform::ParseIsoTime(started);
    if (!started.empty() && !given.started) {
      error = sim::ScenarioError{given.scenario.started_line,
                                 "\"" + started +
                                     "\" is not a date and time YYYY-MM-DDTHH:MM:SS from 1980 to "
                                     "2099"};
    }
  }
  if (error) {
    std::cerr << "gdl: scenario " << *path << ", " << error->Text() << "\n";
    return std::nullopt;
  }
  return given;
}

}  // namespace

int RunSession(const CommandLine& line) {
  // One program a folder: a second one stops here, before it reads or
  // writes anything there.
  std::string refusal;
  const platform::FolderLock lock(line.folder, platform::FolderLock::Mode::Exclusive, refusal);
  if (!refusal.empty()) {
    std::cerr << "gdl: " << refusal << "\n";
    return platform::kExitFatalError;
  }
  const auto graphics_font = platform::LoadGraphicsFont();
  const auto text_font = platform::LoadTextFont();
  const auto given = ReadScenario(line.scenario);
  if (!given) return platform::kExitFatalError;
  const sim::Scenario& scenario = given->scenario;
  const std::string& scenario_text = given->text;
  platform::HostOptions options;
  options.clock = line.clock;
  options.start = line.start ? *line.start : given->started.value_or(platform::LocalTimeNow());
  options.folder = line.folder;
  std::ofstream pacing_log;  // outlives the host whose machine writes to it
  std::string printer_error;
  auto printer = MakePrinter(line.printer.value_or("").string(), line.folder, printer_error);
  if (!printer) {
    std::cerr << "gdl: " << printer_error << "\n";
    return platform::kExitFatalError;
  }
  platform::Host host(options, std::move(printer), graphics_font ? &*graphics_font : nullptr);
  host.Install();
  UndoInterruptedSave();
  platform::CatchLeaveSignals();
  gdl::Session.clock = line.clock == sim::ClockPolicy::Live ? "live" : "fast";
  gdl::Session.signal_source = line.signal.Text();
  gdl::Session.program_version = GDL_VERSION;
  gdl::Session.water_temperature_c = line.water_temperature;
  if (line.water_temperature)
    platform::Notes().Post(
        "water", "water " +
                     gdl::FreeFormatNoBlank(static_cast<gdl::Single>(*line.water_temperature)) +
                     " C");
  if (line.pacing_log) {
    pacing_log.open(*line.pacing_log, std::ios::trunc);
    if (!pacing_log) {
      std::cerr << "gdl: cannot write the pacing log " << *line.pacing_log << "\n";
      return platform::kExitFatalError;
    }
    host.machine().SetLatenessObserver([&pacing_log](sim::Nanoseconds due, sim::Nanoseconds late) {
      pacing_log << due << ' ' << late << '\n';
    });
  }

  // The simulated PC has the boards that the working folder's REZA.DAT lists.
  const BoundedRead configuration = ReadBounded(line.folder / "REZA.DAT", kMostConfigurationBytes);
  const std::string installed = configuration.bytes;
  auto hooked = signals::HookUp(line.signal, line.record, scenario_text, line.clock,
                                platform::IsoText(options.start));
  if (const auto* error = std::get_if<std::string>(&hooked)) {
    std::cerr << "gdl: " << *error << "\n";
    return platform::LeaveRequested() ? platform::LeaveStatus() : platform::kExitFatalError;
  }
  auto& hookup = std::get<signals::SignalHookup>(hooked);
  auto hardware = sim::PopulateMachine(host.machine(), installed, scenario, hookup.signal.get());
  host.SetIntroducer([&hardware] { hardware.Introduce(); });
  // A recording replays its session's clock from here, where its recorder
  // started to record it.
  if (scenario.recorded_clock && line.clock == sim::ClockPolicy::Fast) {
    host.machine().FollowRecordedClock(*scenario.recorded_clock, scenario.replay_clock);
  }
  hookup.Tap(hardware, host.machine());
  if (hookup.recorder) {
    host.SetInputObserver(
        [&hookup](const sim::RecordedInput& input) { hookup.recorder->RecordInput(input); });
  }
  std::unique_ptr<platform::RecordedInputs> recorded_inputs;
  if (!scenario.replay_inputs.empty()) {
    recorded_inputs = std::make_unique<platform::RecordedInputs>(host, scenario.replay_inputs);
    host.AddInputSource(recorded_inputs.get());
  }

  std::unique_ptr<platform::KeyScript> script;
  if (line.keys) {
    const auto text = ReadInput(*line.keys, "keys file", kMostKeysBytes);
    if (!text) return platform::kExitFatalError;
    auto parsed = platform::ParseKeyScript(*text);
    if (!parsed.error.empty()) {
      std::cerr << "gdl: " << parsed.error << "\n";
      return platform::kExitFatalError;
    }
    script = std::make_unique<platform::KeyScript>(host, std::move(parsed.steps),
                                                   text_font ? &*text_font : nullptr);
    host.AddInputSource(script.get());
  }

  std::unique_ptr<platform::InteractiveFrontend> frontend;
  if (line.display == DisplayKind::Terminal) {
    frontend = std::make_unique<platform::TerminalFrontend>(
        host, platform::TerminalOptions{line.terminal_graphics});
  } else if (line.display == DisplayKind::Window) {
    std::string error;
    frontend =
        platform::LoadWindowFrontend(host, text_font ? &*text_font : nullptr, line.window, error);
    if (!frontend) {
      std::cerr << "gdl: " << error << "\n";
      return platform::kExitFatalError;
    }
  }
  if (frontend) {
    std::string error;
    if (!frontend->Start(error)) {
      std::cerr << "gdl: " << error << "\n";
      return platform::kExitFatalError;
    }
    frontend->SetFrontendKey([&host] { host.Introduce(); });
    host.AddInputSource(frontend.get());
    host.SetLiveSleeper([&frontend](sim::Nanoseconds timeout) { frontend->Sleep(timeout); });
    // The live clock's sleeper draws, where the time before the next due
    // time leaves room for a frame; only the fast clock draws at every idle point.
    if (host.machine().policy() == sim::ClockPolicy::Fast) {
      host.SetRefresh([&frontend] { frontend->Refresh(); });
      // The fast clock skips the program's own waits and the run; the waits
      // for the person keep the wall clock's pace, so dates stay true.
      host.SetPersonAtKeyboard(true);
      platform::Notes().Post("clock", "fast clock");
    }
  }

  // After the frontend's own threads have started: they keep their ordinary priority.
  if (const std::string refused = EnterRealtime(line.realtime, line.clock); !refused.empty()) {
    if (frontend) {
      platform::Notes().Post("realtime", refused);
    } else {
      std::cerr << "gdl: " << refused << "\n";
    }
  }
  int status = platform::kExitNormal;
  std::string message;
  host.machine().RestartWallClock();
  try {
    gdl::RunProgram();
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
    message = exit.message;
  } catch (const platform::ServiceError& error) {
    status = platform::kExitServiceError;
    message = error.what();
  } catch (const std::bad_alloc&) {
    // The run is still rescued: its arrays are already there.
    status = platform::kExitServiceError;
    message = "out of memory";
  } catch (const std::exception& error) {
    status = platform::kExitServiceError;
    message = std::string("the system failed: ") + error.what();
  }
  const std::string rescue = RescueOnTheWayOut();
  const std::string hint = StartUpHint(line.folder, status);
  if (!hint.empty()) platform::Notes().Post("start", hint);
  if (frontend) {
    frontend->Refresh(true);
    frontend->Stop();
  }
  // Said once the terminal is the shell's again.
  if (const std::string summary = WrittenSummary(); !summary.empty())
    std::cerr << "gdl: " << summary << "\n";
  if (!rescue.empty()) std::cerr << "gdl: " << rescue << "\n";
  if (line.display == DisplayKind::Headless) std::cout << host.video().DisplayedText();
  if (status == platform::kExitScriptEnded && !line.keys && !frontend) {
    message =
        "headless without a keys file, the program stopped at its first wait for a key "
        "(run it on a terminal, or give --keys FILE)";
  }
  if (!message.empty()) std::cerr << "gdl: " << message << "\n";
  if (!hint.empty()) std::cerr << "gdl: " << hint << "\n";
  return status;
}

}  // namespace app

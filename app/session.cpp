#include "app/session.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/bounded_read.h"
#include "app/printer_sink.h"
#include "control/program_flow.h"
#include "platform/frontends/headless/key_script.h"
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

// The files the session wrote, on one line.
std::string WrittenSummary() {
  std::string summary;
  for (const auto& what : platform::Notes().Written())
    summary += (summary.empty() ? "wrote " : ", ") + what;
  return summary;
}

}  // namespace

int RunSession(const CommandLine& line) {
  const auto graphics_font = platform::LoadGraphicsFont();
  const auto text_font = platform::LoadTextFont();
  platform::HostOptions options;
  options.clock = line.clock;
  options.start = line.start.value_or(platform::LocalTimeNow());
  options.folder = line.folder;
  std::ofstream pacing_log;  // outlives the host whose machine writes to it
  platform::Host host(options, MakePrinter(line.printer.value_or("").string(), line.folder),
                      graphics_font ? &*graphics_font : nullptr);
  host.Install();
  platform::CatchLeaveSignals();
  if (line.pacing_log) {
    pacing_log.open(*line.pacing_log, std::ios::trunc);
    if (!pacing_log) {
      std::cerr << "gdl: cannot write the pacing log " << *line.pacing_log << "\n";
      return 2;
    }
    host.machine().SetLatenessObserver([&pacing_log](sim::Nanoseconds due, sim::Nanoseconds late) {
      pacing_log << due << ' ' << late << '\n';
    });
  }

  sim::Scenario scenario;
  std::string scenario_text;
  if (line.scenario) {
    const auto text = ReadInput(*line.scenario, "scenario file", kMostScenarioBytes);
    if (!text) return 2;
    scenario_text = *text;
    auto parsed = sim::ParseScenario(*text);
    if (const auto* error = std::get_if<sim::ScenarioError>(&parsed)) {
      std::cerr << "gdl: scenario " << *line.scenario << ", " << error->Text() << "\n";
      return 2;
    }
    scenario = std::get<sim::Scenario>(std::move(parsed));
  }
  // The simulated PC has the boards that the working folder's REZA.DAT lists.
  const BoundedRead configuration = ReadBounded(line.folder / "REZA.DAT", kMostConfigurationBytes);
  const std::string installed = configuration.bytes;
  auto hooked = signals::HookUp(line.signal, line.record, scenario_text);
  if (const auto* error = std::get_if<std::string>(&hooked)) {
    std::cerr << "gdl: " << *error << "\n";
    return platform::LeaveRequested() ? platform::LeaveStatus() : platform::kExitFatalError;
  }
  auto& hookup = std::get<signals::SignalHookup>(hooked);
  auto hardware = sim::PopulateMachine(host.machine(), installed, scenario, hookup.signal.get());
  hookup.Tap(hardware);

  std::unique_ptr<platform::KeyScript> script;
  if (line.keys) {
    const auto text = ReadInput(*line.keys, "keys file", kMostKeysBytes);
    if (!text) return 2;
    auto parsed = platform::ParseKeyScript(*text);
    if (!parsed.error.empty()) {
      std::cerr << "gdl: " << parsed.error << "\n";
      return 2;
    }
    script = std::make_unique<platform::KeyScript>(host, std::move(parsed.steps),
                                                   text_font ? &*text_font : nullptr);
    script->SetIntroduce([&hardware] { hardware.Introduce(); });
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
      return 2;
    }
  }
  if (frontend) {
    std::string error;
    if (!frontend->Start(error)) {
      std::cerr << "gdl: " << error << "\n";
      return 2;
    }
    frontend->SetFrontendKey([&hardware] { hardware.Introduce(); });
    host.AddInputSource(frontend.get());
    host.SetLiveSleeper([&frontend](sim::Nanoseconds timeout) { frontend->Sleep(timeout); });
    // The live clock's sleeper draws, where the time before the next due
    // time leaves room for a frame; only the fast clock draws at every idle point.
    if (host.machine().policy() == sim::ClockPolicy::Fast)
      host.SetRefresh([&frontend] { frontend->Refresh(); });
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
  return status;
}

}  // namespace app

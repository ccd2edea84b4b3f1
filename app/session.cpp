#include "app/session.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "control/program_flow.h"
#include "platform/frontends/headless/key_script.h"
#include "platform/frontends/terminal/terminal_frontend.h"
#include "platform/frontends/window_loader.h"
#include "platform/host/host.h"
#include "platform/host/printers.h"
#include "platform/program_exit.h"
#include "platform/service_error.h"
#include "platform/status_notes.h"
#include "platform/video/font.h"
#include "sim/boards/installed_hardware.h"
#include "sim/instrument/scenario.h"

namespace app {

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int RunSession(const CommandLine& line) {
  const auto graphics_font = platform::LoadGraphicsFont();
  const auto text_font = platform::LoadTextFont();
  platform::HostOptions options;
  options.clock = line.clock;
  options.start = line.start.value_or(platform::LocalTimeNow());
  options.folder = line.folder;
  const auto printer_path = line.printer.value_or(line.folder / "printer.prn");
  platform::Host host(options, std::make_unique<platform::FilePrinter>(printer_path),
                      graphics_font ? &*graphics_font : nullptr);
  host.Install();

  sim::Scenario scenario;
  if (line.scenario) {
    const auto text = ReadText(*line.scenario);
    if (!text) {
      std::cerr << "gdl: cannot read the scenario file " << *line.scenario << "\n";
      return 2;
    }
    auto parsed = sim::ParseScenario(*text);
    if (const auto* error = std::get_if<sim::ScenarioError>(&parsed)) {
      std::cerr << "gdl: scenario " << *line.scenario << ", " << error->Text() << "\n";
      return 2;
    }
    scenario = std::get<sim::Scenario>(std::move(parsed));
  }
  // The simulated PC has the boards that the working folder's REZA.DAT lists.
  const std::string installed = ReadText(line.folder / "REZA.DAT").value_or("");
  auto hardware = sim::PopulateMachine(host.machine(), installed, scenario);

  std::unique_ptr<platform::KeyScript> script;
  if (line.keys) {
    const auto text = ReadText(*line.keys);
    if (!text) {
      std::cerr << "gdl: cannot read the keys file " << *line.keys << "\n";
      return 2;
    }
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
    host.SetRefresh([&frontend] { frontend->Refresh(); });
  }

  int status = platform::kExitNormal;
  std::string message;
  try {
    gdl::RunProgram();
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
    message = exit.message;
  } catch (const platform::ServiceError& error) {
    status = platform::kExitServiceError;
    message = error.what();
  }
  if (frontend) {
    frontend->Refresh(true);
    frontend->Stop();
  }
  if (line.display == DisplayKind::Headless) std::cout << host.video().DisplayedText();
  if (status == platform::kExitScriptEnded && !line.keys && !frontend) {
    message =
        "headless without a keys file, the program stopped at its first wait for a key "
        "(run it on a terminal, or give --keys FILE)";
  }
  if (!message.empty()) std::cerr << "gdl: " << message << "\n";
  // What the session leaves behind, in one line, once the screen is gone.
  const auto& written = platform::Notes().Written();
  if (!written.empty()) {
    std::string summary = "gdl: wrote ";
    for (std::size_t i = 0; i < written.size(); ++i) summary += (i ? ", " : "") + written[i];
    std::cerr << summary << "\n";
  }
  return status;
}

}  // namespace app

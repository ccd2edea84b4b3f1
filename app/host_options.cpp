/*
 * Turns argv into a CommandLine in two stages. CLI11 first fills plain local strings and refuses
 * what its own checks can judge; the code after the parse then converts those strings to enums,
 * optionals and parsed values, and applies the rules that join several options. Each failure
 * prints its reason and returns early with exit status 2, so a result without an exit status is a
 * complete command line.
 */
#include "app/host_options.h"

#include "app/command_manners.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>

#include "app/printer_sink.h"
#include "reports/run_record.h"

namespace app {

ParseResult ParseCommandLine(int argc, char** argv, bool on_terminal) {
  CLI::App cli{
      "GDL data logging program of the settling-tube instrument, on a simulated PC and instrument"};
  // The terminal test only picks the default; a --display on the command line replaces this text.
  std::string display = on_terminal ? "terminal" : "headless";
  // Empty stands for "not given". The default clock depends on the display, which is known only
  // after the parse.
  std::string clock;
  std::string realtime = "auto";
  std::string folder = ".";
  std::string printer;
  std::string start;
  std::string keys;
  std::string scenario;
  std::string signal = "tube";
  std::string record;
  std::string terminal_graphics = "auto";
  std::string aspect = "4:3";
  std::string scale = "fill";
  bool mute = false;
  double water_temperature = 0;
  // CLI11 keeps references to these locals and writes to them during cli.parse, so they have to
  // live in this function until then.
  cli.add_option("--display", display,
                 "terminal, window or headless (default: terminal on a terminal, else headless)")
      ->check(CLI::IsMember({"terminal", "window", "headless"}));
  cli.add_option("--clock", clock,
                 "live: emulated time follows the wall clock; fast: the program's own waits "
                 "and the run jump ahead, the waits for a person keep the wall clock's pace; "
                 "for trying the program, not for real samples "
                 "(default: live on the terminal and window, fast headless)")
      ->check(CLI::IsMember({"live", "fast"}));
  cli.add_option("--realtime", realtime,
                 "the live clock's thread on SCHED_FIFO at a low priority with its memory "
                 "locked: auto (where root or RLIMIT_RTPRIO allows it), on (says why when "
                 "refused and goes on) or off (default: auto)")
      ->check(CLI::IsMember({"auto", "on", "off"}));
  cli.add_option("--dir", folder, "the program's current folder (REZA.DAT, result files)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--printer", printer,
                 "where printouts go: a file they are appended to (default: DIR/printer.prn), "
                 "a device such as /dev/usb/lp0, |COMMAND (one job per printout, e.g. "
                 "'|lp -o raw'), or pdf:DIR (DIR/printout-NNN.pdf)");
  cli.add_option("--start", start,
                 "fixed start date and time, YYYY-MM-DDTHH:MM:SS, a year from 1980 to 2099");
  cli.add_option("--keys", keys, "scripted keyboard: a keys file")->check(CLI::ExistingFile);
  cli.add_option("--scenario", scenario, "the simulated instrument's scenario file")
      ->check(CLI::ExistingFile);
  std::string pacing_log;
  cli.add_option("--pacing-log", pacing_log,
                 "live clock: write each due time reached and how late, in ns, to this file");
  cli.add_option("--signal", signal,
                 "channel 0's signal: tube, serial:DEVICE[,BAUD][,counts] or "
                 "sigrok:DRIVER[:conn=ID][,channel=NAME][,samplerate=HZ] (default: tube)");
  cli.add_option("--record", record,
                 "write channel 0's signal to FILE as a scenario that replays it");
  // The option itself is kept because the number cannot show whether it was given: the variable
  // starts at 0 either way. Its count() is asked after the parse.
  auto* water_temperature_option =
      cli.add_option("--water-temperature", water_temperature,
                     "the tube's water temperature in degrees Celsius, kept with each run")
          ->check(CLI::Range(gdl::LowestWaterTemperature, gdl::HighestWaterTemperature));
  cli.add_option("--terminal-graphics", terminal_graphics,
                 "the graphics screen on a terminal: auto (kitty or sixel pixels where the "
                 "terminal has them, else symbols), pixels or symbols")
      ->check(CLI::IsMember({"auto", "pixels", "symbols"}));
  cli.add_option("--aspect", aspect,
                 "the window's picture: 4:3 as on the monitor it was drawn for, or square pixels")
      ->check(CLI::IsMember({"4:3", "square"}));
  cli.add_option("--scale", scale,
                 "the window's picture: fill the window, kept sharp, or grow by whole factors "
                 "only (default: fill)")
      ->check(CLI::IsMember({"fill", "whole"}));
  cli.add_flag("--mute", mute, "the window does not sound the program's beeps");
  AddCommandManners(cli, "gdl", kProgramExitStatuses);
  ParseResult result;
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // exit() prints the help, the version or the error, and returns 0 for the first two.
    result.exit_status = cli.exit(error);
    // CLI11 numbers its errors from 100 up; they are folded into the 2 that the exit-status list
    // gives for a bad command line.
    if (*result.exit_status != 0) *result.exit_status = 2;
    return result;
  }
  CommandLine& line = result.line;
  // The keys have to match the IsMember list of --display and the two default texts above. A name
  // added there but not here would make at() throw std::out_of_range.
  static const std::map<std::string, DisplayKind> kDisplays = {{"terminal", DisplayKind::Terminal},
                                                               {"window", DisplayKind::Window},
                                                               {"headless", DisplayKind::Headless}};
  line.display = kDisplays.at(display);
  // Without --clock the display decides: on a terminal the default display gives Live, while with
  // the output sent to a file it becomes headless and the clock Fast.
  if (clock.empty()) {
    line.clock =
        line.display == DisplayKind::Headless ? sim::ClockPolicy::Fast : sim::ClockPolicy::Live;
  } else {
    line.clock = clock == "live" ? sim::ClockPolicy::Live : sim::ClockPolicy::Fast;
  }
  static const std::map<std::string, platform::RealtimeChoice> kRealtime = {
      {"auto", platform::RealtimeChoice::Auto},
      {"on", platform::RealtimeChoice::On},
      {"off", platform::RealtimeChoice::Off}};
  line.realtime = kRealtime.at(realtime);
  line.folder = folder;
  // The text is judged before it is stored, so a malformed choice ends the command here and not at
  // the first printout.
  if (const auto error = PrinterChoiceError(printer)) {
    std::cerr << *error << "\n";
    result.exit_status = 2;
    return result;
  }
  // Options left empty stay nullopt in the result, so the code that uses them can tell "not given"
  // from a path.
  if (!printer.empty()) line.printer = printer;
  if (!start.empty()) {
    // The parser gives an empty optional for a bad date. Only here, inside the test for a given
    // --start, does that mean an error; later an empty start simply means that none was asked for.
    line.start = platform::ParseIsoTime(start);
    if (!line.start) {
      std::cerr << "--start: not a valid date and time (YYYY-MM-DDTHH:MM:SS, 1980-2099): " << start
                << "\n";
      result.exit_status = 2;
      return result;
    }
  }
  // The default "tube" goes through the same parser as a given text. The variant that comes back
  // holds either a message or the parsed choice, so std::get below is reached only when it holds
  // the choice.
  auto source = signals::ParseSourceChoice(signal);
  if (const auto* error = std::get_if<std::string>(&source)) {
    std::cerr << "--signal: " << *error << "\n";
    result.exit_status = 2;
    return result;
  }
  line.signal = std::get<signals::SourceChoice>(source);
  // This has to follow the clock's default above, since it overrides it. The test reads the given
  // text, not line.clock: a headless run with a serial source and no --clock was set to Fast above
  // and is changed to Live without a word, while an explicit "--clock fast" is refused.
  if (line.signal.IsReal()) {
    // A real sensor's readings come at the wall clock's pace.
    if (clock == "fast") {
      std::cerr << "--clock fast cannot run with a real signal source: its readings come in real "
                   "time (use --clock live, or replay a recording on the fast clock)\n";
      result.exit_status = 2;
      return result;
    }
    line.clock = sim::ClockPolicy::Live;
  }
  if (!record.empty()) line.record = record;
  // Testing the count keeps a given temperature apart from an absent one, whatever its value.
  if (water_temperature_option->count() > 0) line.water_temperature = water_temperature;
  if (!keys.empty()) line.keys = keys;
  if (!scenario.empty()) line.scenario = scenario;
  if (!pacing_log.empty()) line.pacing_log = pacing_log;
  static const std::map<std::string, platform::TerminalGraphics> kGraphics = {
      {"auto", platform::TerminalGraphics::Auto},
      {"pixels", platform::TerminalGraphics::Pixels},
      {"symbols", platform::TerminalGraphics::Symbols}};
  line.terminal_graphics = kGraphics.at(terminal_graphics);
  // IsMember has left just two texts for each of these options, so the other branch stands for
  // "4:3" here and for "fill" below.
  line.window.aspect =
      aspect == "square" ? platform::WindowAspect::Square : platform::WindowAspect::Monitor;
  line.window.scale = scale == "whole" ? platform::WindowScale::Whole : platform::WindowScale::Fill;
  line.window.mute = mute;
  return result;
}

}  // namespace app

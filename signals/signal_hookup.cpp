#include "signals/signal_hookup.h"

#include "signals/open_signal.h"

namespace signals {

void SignalHookup::Tap(sim::InstalledHardware& hardware, sim::Machine& machine) {
  if (!recorder) return;
  hardware.TapSensor([this](sim::Nanoseconds time, std::optional<std::int16_t> counts) {
    recorder->Record(time, counts);
  });
  machine.SetClockObserver([this](sim::Nanoseconds moment) { recorder->RecordClock(moment); });
}

std::variant<SignalHookup, std::string> HookUp(const SourceChoice& choice,
                                               const std::optional<std::filesystem::path>& record,
                                               std::string_view scenario_text,
                                               sim::ClockPolicy clock, std::string_view started) {
  auto opened = OpenSignal(choice);
  if (auto* error = std::get_if<std::string>(&opened)) return std::move(*error);
  SignalHookup hookup;
  hookup.signal = std::get<std::unique_ptr<RealSignal>>(std::move(opened));
  if (record) {
    std::string error;
    hookup.recorder = SignalRecorder::Create(*record, choice.Text(), WithoutReplay(scenario_text),
                                             clock, started, error);
    if (!hookup.recorder) return error;
  }
  return hookup;
}

}  // namespace signals

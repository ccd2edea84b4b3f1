#include "signals/open_signal.h"

#include "platform/leave_request.h"
namespace signals {

std::variant<std::unique_ptr<RealSignal>, std::string> OpenSignal(const SourceChoice& choice) {
  if (!choice.IsReal()) return std::unique_ptr<RealSignal>();
  std::string error;
  const DeviceOpener open = LoadDeviceOpener(choice, error);
  if (!open) return error;
  return OpenSignal(choice, open);
}

std::variant<std::unique_ptr<RealSignal>, std::string> OpenSignal(const SourceChoice& choice,
                                                                  DeviceOpener open) {
  if (!choice.IsReal()) return std::unique_ptr<RealSignal>();
  auto signal = std::make_unique<RealSignal>(choice.Text());
  std::string error;
  std::unique_ptr<DeviceReader> reader = open(choice, signal->Mailbox(), error);
  if (!reader) return error;
  signal->Attach(std::move(reader));
  // In slices, so Ctrl+C or a signal ends the start-up at once.
  bool came = false;
  const auto give_up_at = ReadingMailbox::Clock::now() + kFirstReading;
  while (!came && ReadingMailbox::Clock::now() < give_up_at) {
    if (platform::LeaveRequested()) return signal->Name() + ": start-up stopped";
    came = signal->Mailbox().WaitForFirst(platform::kLeaveCheckInterval);
  }
  if (auto failure = signal->Mailbox().Failure()) return signal->Name() + ": " + *failure;
  if (!came) {
    return signal->Name() + ": no reading in " + std::to_string(kFirstReading.count()) +
           " s (is the sensor sending, at this baud rate?)";
  }
  return signal;
}

}  // namespace signals

#include "daq/device_reset.h"

#include "daq/board_registers.h"
#include "daq/board_wait.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

void RunStep(DeviceEntry& entry, const ResetStep& step) {
  auto& ports = platform::Ports();
  const auto port = static_cast<std::uint16_t>(entry.BasePort + step.Offset);
  switch (step.Do) {
    case ResetStep::Action::Write:
      ports.OutByte(port, static_cast<std::uint8_t>(step.Value));
      break;
    case ResetStep::Action::Read:
      ports.InByte(port);
      break;
    case ResetStep::Action::CounterChip:
      ResetCounterChip(port);
      break;
    case ResetStep::Action::PowerOnValue:
      ports.OutByte(entry.BasePort + PowerOnLow,
                    static_cast<std::uint8_t>(entry.PowerOnValue & 0xFF));
      ports.OutByte(entry.BasePort + PowerOnHigh,
                    static_cast<std::uint8_t>(entry.PowerOnValue >> 8));
      break;
    case ResetStep::Action::HostWrite:
      HostWriteWord(entry, step.Offset, step.Value);
      break;
    case ResetStep::Action::HostRead: {
      std::uint16_t discarded = 0;
      HostReadWord(entry, step.Offset, discarded);
      break;
    }
    case ResetStep::Action::WaitUntilSet:
      WaitForStatusBits(port, static_cast<std::uint8_t>(step.Value));
      break;
    case ResetStep::Action::SaveLevel:
      entry.SavedLevel = ports.InByte(port) & step.Value;
      break;
    case ResetStep::Action::RestoreLevel:
      ports.OutByte(port, static_cast<std::uint8_t>(entry.SavedLevel));
      break;
    case ResetStep::Action::MaskLine:
      MaskAtMaster(entry.IrqNumber);
      break;
    case ResetStep::Action::UnmaskLine:
      UnmaskAtMaster(entry.IrqNumber);
      break;
  }
}

}  // namespace

void ResetCounterChip(std::uint16_t chip) {
  auto& ports = platform::Ports();
  for (const std::uint8_t control : {48, 112, 176}) ports.OutByte(chip + ChipControl, control);
  for (int pass = 0; pass < 2; ++pass) {
    for (int counter = 0; counter < 3; ++counter) ports.OutByte(chip + counter, 255);
  }
}

void ResetDevice(DeviceEntry& entry, ResetCaller caller) {
  for (const ResetStep& step : DeviceTypeOf(entry.TypeCode).Reset) {
    if (!step.OnlyFor || *step.OnlyFor == caller) RunStep(entry, step);
  }
}

}  // namespace daq

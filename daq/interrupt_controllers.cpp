#include "daq/interrupt_controllers.h"

#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

// Line 0 is the system timer and stands for "no line" in the configuration:
// masking it would stop the clock the program paces itself by.
std::uint8_t MasterBit(Integer line) {
  return line > 0 && line < 8 ? static_cast<std::uint8_t>(1u << line) : 0;
}

}  // namespace

bool IsInterruptLine(Integer line) {
  return line >= 0 && line < 16;
}

std::uint8_t IrqVector(Integer line) {
  return static_cast<std::uint8_t>(line < 8 ? 8 + line : 112 + (line - 8));
}

void MaskAtMaster(Integer line) {
  auto& ports = platform::Ports();
  ports.OutByte(MasterMaskPort, ports.InByte(MasterMaskPort) | MasterBit(line));
}

void UnmaskAtMaster(Integer line) {
  auto& ports = platform::Ports();
  ports.OutByte(MasterMaskPort, ports.InByte(MasterMaskPort) & ~MasterBit(line));
}

}  // namespace daq

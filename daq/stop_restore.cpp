// IOKIL and ARESTORE: ending runs and giving the machine back as INIT found it.
#include <iterator>
#include <list>

#include "daq/daq_driver.h"
#include "daq/device_records.h"
#include "daq/device_reset.h"
#include "daq/interrupt_handlers.h"
#include "daq/scan_control.h"

namespace daq {

namespace {

// The converter is stopped first, so no later interrupt of the run reaches
// the block once it is released.
Integer StopAndRelease(std::list<ScanBlock>::iterator block) {
  StopConversion(*block);
  const Integer error = block->Error;
  Driver().ActiveList.erase(block);
  return error;
}

}  // namespace

Integer IOKIL(Integer device) {
  ReapFinished();
  if (FindDevice(device) == nullptr) return StatusNoSuchDevice;
  auto& active = Driver().ActiveList;
  for (auto block = active.begin(); block != active.end(); ++block) {
    if (block->Device->DeviceNumber == device) return StopAndRelease(block);
  }
  return StatusSuccess;
}

Integer ARESTORE() {
  auto& driver = Driver();
  ReapFinished();
  for (auto block = driver.ActiveList.begin(); block != driver.ActiveList.end();) {
    StopAndRelease(block++);
  }
  for (auto& entry : driver.DeviceList) ResetDevice(entry, ResetCaller::Arestore);
  if (driver.HandlersInstalled != 0) {
    RestoreHandlers();
    driver.HandlersInstalled = 0;
  }
  driver.DeviceList.clear();
  return StatusSuccess;
}

}  // namespace daq

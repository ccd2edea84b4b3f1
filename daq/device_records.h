// The driver's records: one DeviceEntry per configured device, one ScanBlock
// per request, and the lists and interrupt bookkeeping they live in.
//
// The lists are changed only by the foreground, between two port accesses;
// the platform takes interrupts only at port accesses and waits, so a
// service routine always walks a list that is whole.
#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "daq/daq_driver.h"
#include "daq/device_types.h"
#include "platform/interrupts.h"

namespace daq {

inline constexpr int InterruptLineCount = 16;

struct DeviceEntry {
  DeviceEntry* Host = nullptr;  // a module's host interface, once found
  Integer DeviceNumber = 0;
  Integer HostNumber = 0;  // 0: the device sits on the bus itself
  std::uint16_t BasePort = 0;
  // Host interface: first port of the module window. Module: its slot-select value.
  std::uint16_t WindowPort = 0;
  std::uint16_t PowerOnValue = 0;
  Integer IrqNumber = 0;  // decimal reading of V; a module's is its slot number
  std::uint16_t SavedLevel = 0;
  Integer IrqLine = 0;  // hexadecimal reading of V
  Integer DmaChannel = 0;
  std::uint16_t TypeCode = 255;  // 255: not given
};

inline constexpr std::uint16_t FlagFinished = 0;
inline constexpr std::uint16_t FlagRange = 4;
inline constexpr std::uint16_t FlagPolled = 8;
inline constexpr std::uint16_t FlagInterruptDriven = 16;
inline constexpr std::uint16_t FlagNegativeTrigger = 128;

struct ScanBlock {
  DeviceEntry* Device = nullptr;
  Integer* Completion = nullptr;             // AINI: the caller's completion word
  Integer* Buffer = nullptr;                 // AIN, AINI: next word to fill
  const std::uint16_t* CountWord = nullptr;  // COT: the caller's count
  std::int32_t Remaining = 0;
  std::uint16_t Control = 0;
  std::uint16_t Config = 0;  // command-driven boards' second control byte
  std::uint16_t Flags = FlagFinished;
  Integer CounterMode = 0;
  Integer TriggerMode = 0;
  std::uint16_t FirstChannel = 0;
  std::uint16_t LastChannel = 0;
  std::uint16_t Channel = 0;
  Integer Error = 0;  // recorded when the request failed in the background
};

struct DriverState {
  std::list<DeviceEntry> DeviceList;
  std::list<ScanBlock> ActiveList;
  ScanBlock PolledBlock;          // AIN and COT finish before they return; never in ActiveList
  Integer HandlersInstalled = 0;  // -1 once INIT has hooked the vectors
  std::array<platform::InterruptVector, InterruptLineCount> SavedVectors{};
  std::array<bool, InterruptLineCount> IrqHooked{};
};

DriverState& Driver();

DeviceEntry* FindDevice(Integer number);
ScanBlock* FindActive(Integer number);
// Releases the blocks whose runs have finished.
void ReapFinished();

// With a channel range the next conversion takes the next channel, after the
// last one the first again. Inline, as every result the service routines take
// comes here.
inline void AdvanceChannel(ScanBlock& block) {
  if ((block.Flags & FlagRange) == 0) return;
  block.Channel = block.Channel < block.LastChannel ? block.Channel + 1 : block.FirstChannel;
}

// Port of the device's analog section; the second form, inline, for a caller
// that holds the device's row already.
std::uint16_t AnalogPort(const DeviceEntry& device);
inline std::uint16_t AnalogPort(const DeviceEntry& device, const DeviceType& type) {
  return device.BasePort + type.AnalogOffset;
}

}  // namespace daq

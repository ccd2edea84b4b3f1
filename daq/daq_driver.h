// The data-acquisition driver's six operations and their status codes.
//
// The driver reads its board list from the configuration file, programs the
// boards through the platform's I/O ports and fills interrupt-driven runs
// from its own interrupt service routines. Every operation returns a signed
// 16-bit status: 0 for success, a negative code for a failure.
#pragma once

#include <cstdint>

namespace daq {

// The driver's signed 16-bit word: statuses, counts, channels, readings.
using Integer = std::int16_t;

inline constexpr Integer StatusSuccess = 0;
inline constexpr Integer StatusHostError = -2;  // host interface's error bit set
inline constexpr Integer StatusNoScanMemory = -102;
inline constexpr Integer StatusFileNotOpened = -104;
inline constexpr Integer StatusNoDeviceMemory = -106;
inline constexpr Integer StatusRequestInProgress = -201;
inline constexpr Integer StatusNotSupported = -202;
inline constexpr Integer StatusNoBasePortOrType = -301;
inline constexpr Integer StatusRepeatedDevice = -302;
inline constexpr Integer StatusNoInterruptLine = -402;
inline constexpr Integer StatusConversionError = -501;
// Command-driven boards report error codes 1-15; the status is this minus the code.
inline constexpr Integer StatusBoardErrorBase = -510;
inline constexpr Integer StatusChannelRange = -603;
inline constexpr Integer StatusGainRange = -604;
inline constexpr Integer StatusTriggerMode = -605;
inline constexpr Integer StatusCounterMode = -606;
inline constexpr Integer StatusNoSuchDevice = -607;

// Reads the configuration file from the working folder, hooks the interrupt
// vectors, sets up host interfaces and resets every device.
Integer INIT(const char* file_name);

// Loads one counter of the device with the count and counter mode 0, 1 or 2.
Integer COT(std::uint16_t& count, Integer mode, Integer counter, Integer device);

// Takes `count` conversions by polling into buffer[0 .. count-1]. A negative
// channel asks for the range 0 to its magnitude.
Integer AIN(Integer* buffer, Integer count, Integer channel, Integer trigger, Integer gain,
            Integer device);

// Starts `count` interrupt-driven conversions and returns. The service
// routine fills buffer[0 .. count-1] one by one and adds 1 to `completion`
// after the last, so both must stay valid until IOKIL or ARESTORE.
Integer AINI(Integer* buffer, Integer count, Integer channel, Integer trigger, Integer gain,
             Integer device, Integer& completion);

// Stops the device's interrupt-driven run and returns the error it recorded.
Integer IOKIL(Integer device);

// Stops every run, resets every device, gives back the interrupt vectors and
// masks, and forgets the configuration.
Integer ARESTORE();

}  // namespace daq

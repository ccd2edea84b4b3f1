// The board list REZA.DAT: one device a line, a device number followed by
// backslash keys (\B base port, \T type, \V interrupt line, \H host, \D DMA).
// The driver configures itself from it and the simulated PC installs its
// boards from it; both read it here, so the machine holds exactly the
// devices the driver will look for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace board_list {

// One device line's number and keys, as written.
struct DeviceLine {
  std::int16_t number = 0;
  std::int16_t host_number = 0;   // key H: the host interface's number; 0 on the bus itself
  std::uint16_t base_port = 0;    // key B, hexadecimal
  std::uint16_t type_code = 255;  // key T, hexadecimal; 255: not given
  std::int16_t irq_decimal = 0;   // key V read in decimal: a board's interrupt line
  std::int16_t irq_hex = 0;       // the same characters read in hexadecimal
  std::int16_t dma_channel = 0;   // key D, decimal
};

// Digits 0-9 and A-F in either case count in either base; the value wraps
// in 16 bits and the first other character ends the number.
std::uint16_t ReadNumber(std::string_view text, unsigned base);

// Walks a text's device lines in file order. A line is at most 96
// characters and ends at the first line feed in them, else at the first
// carriage return; a character 26 ends the text. Blank and comment (";")
// lines are passed over.
class DeviceLines {
 public:
  explicit DeviceLines(std::string_view text);
  // The next device line, its leading blanks skipped; nothing at the end.
  std::optional<std::string_view> Next();

 private:
  std::string_view rest_;
};

// The number and keys of one device line. After the key letter one
// character is skipped whatever it is, so B=300 and B:300 read alike; a key
// given twice keeps its last value and a lower-case letter is no key.
DeviceLine ReadDeviceLine(std::string_view line);

// The device numbers configured so far: one flag a 16-bit number, so the
// repeated-number check costs one look-up a line however long the file.
class TakenNumbers {
 public:
  TakenNumbers() : taken_(1u << 16) {}
  bool Has(std::int16_t number) const { return taken_[static_cast<std::uint16_t>(number)]; }
  void Take(std::int16_t number) { taken_[static_cast<std::uint16_t>(number)] = true; }

 private:
  std::vector<bool> taken_;
};

enum class Verdict { Accepted, RepeatedNumber, NoBasePortOrType };

// A repeated number is refused before the keys are looked at.
Verdict Judge(const DeviceLine& line, const TakenNumbers& taken);

// The devices a configuration read from nothing accepts, in file order.
std::vector<DeviceLine> AcceptedDevices(std::string_view text);

}  // namespace board_list

#include "sim/boards/installed_devices.h"

#include <algorithm>
#include <optional>

namespace sim {

namespace {

constexpr std::size_t kLineLength = 96;
constexpr char kEndOfFile = 26;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Digits 0-9 and A-F count in either base, as the driver reads them, and the
// value wraps at 16 bits.
std::uint16_t ReadNumber(std::string_view text, std::size_t from, unsigned base) {
  std::uint16_t value = 0;
  for (std::size_t at = from; at < text.size(); ++at) {
    const int digit = DigitValue(text[at]);
    if (digit < 0) break;
    value = static_cast<std::uint16_t>(value * base + static_cast<unsigned>(digit));
  }
  return value;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether each 16-bit device number is taken: one look-up a line.
using TakenNumbers = std::vector<bool>;

std::optional<InstalledDevice> ParseDeviceLine(std::string_view line, const TakenNumbers& taken) {
  InstalledDevice device;
  device.number = static_cast<std::int16_t>(ReadNumber(line, 0, 10));
  if (taken[static_cast<std::uint16_t>(device.number)]) return std::nullopt;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] != '\\' || at + 1 >= line.size()) continue;
    const std::size_t value = at + 3;  // the character after the key letter is skipped
    switch (line[at + 1]) {
      case 'B':
        device.base_port = ReadNumber(line, value, 16);
        break;
      case 'D':
        device.dma_channel = static_cast<std::int16_t>(ReadNumber(line, value, 10));
        break;
      case 'H':
        device.host_number = static_cast<std::int16_t>(ReadNumber(line, value, 10));
        break;
      case 'T':
        device.type_code = ReadNumber(line, value, 16);
        break;
      case 'V':
        device.irq_hex = static_cast<std::int16_t>(ReadNumber(line, value, 16));
        device.irq_decimal = static_cast<std::int16_t>(ReadNumber(line, value, 10));
        break;
      default:
        break;
    }
  }
  if (device.base_port == 0 || device.type_code == 255) return std::nullopt;
  return device;
}

}  // namespace

std::vector<InstalledDevice> ReadInstalledDevices(std::string_view text) {
  if (const auto end = text.find(kEndOfFile); end != std::string_view::npos) {
    text = text.substr(0, end);
  }
  std::vector<InstalledDevice> devices;
  TakenNumbers taken(1u << 16);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) end = rest.find('\r');
    std::size_t next = end == std::string_view::npos ? rest.size() : end + 1;
    std::string_view line = rest.substr(0, std::min(end, rest.size()));
    if (line.size() > kLineLength) {
      line = line.substr(0, kLineLength);
      next = kLineLength;
    }
    at += next;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == ';') continue;
    if (auto device = ParseDeviceLine(line, taken)) {
      taken[static_cast<std::uint16_t>(device->number)] = true;
      devices.push_back(*device);
    }
  }
  return devices;
}

}  // namespace sim

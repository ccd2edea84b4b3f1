#include "board_list/board_list.h"

namespace board_list {

namespace {

constexpr std::size_t LineLimit = 96;
constexpr char EndOfFileMark = 26;

std::optional<unsigned> DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view SkipBlanks(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line;
}

// The key's value starts two characters after the key letter.
std::string_view ValueAfterKey(std::string_view line, std::size_t key_position) {
  const std::size_t value_position = key_position + 2;
  return value_position < line.size() ? line.substr(value_position) : std::string_view{};
}

std::int16_t Signed(std::uint16_t value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::uint16_t ReadNumber(std::string_view text, unsigned base) {
  std::uint16_t value = 0;
  for (const char c : text) {
    const auto digit = DigitValue(c);
    if (!digit) break;
    value = static_cast<std::uint16_t>(base * value + *digit);
  }
  return value;
}

DeviceLines::DeviceLines(std::string_view text) : rest_(text.substr(0, text.find(EndOfFileMark))) {}

std::optional<std::string_view> DeviceLines::Next() {
  while (!rest_.empty()) {
    const std::string_view window = rest_.substr(0, LineLimit);
    std::size_t end = window.find('\n');
    if (end == std::string_view::npos) end = window.find('\r');
    std::string_view line = window;
    if (end == std::string_view::npos) {
      // A long line is cut, and reading resumes after its first 96 characters.
      rest_.remove_prefix(window.size());
    } else {
      rest_.remove_prefix(end + 1);
      line = window.substr(0, end);
    }
    line = SkipBlanks(line);
    if (!line.empty() && line.front() != ';') return line;
  }
  return std::nullopt;
}

DeviceLine ReadDeviceLine(std::string_view line) {
  DeviceLine device;
  device.number = Signed(ReadNumber(SkipBlanks(line), 10));
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != '\\') continue;
    const std::string_view value = ValueAfterKey(line, i + 1);
    switch (line[i + 1]) {
      case 'B':
        device.base_port = ReadNumber(value, 16);
        break;
      case 'D':
        device.dma_channel = Signed(ReadNumber(value, 10));
        break;
      case 'H':
        device.host_number = Signed(ReadNumber(value, 10));
        break;
      case 'T':
        device.type_code = ReadNumber(value, 16);
        break;
      case 'V':
        device.irq_hex = Signed(ReadNumber(value, 16));
        device.irq_decimal = Signed(ReadNumber(value, 10));
        break;
      default:
        break;
    }
  }
  return device;
}

Verdict Judge(const DeviceLine& line, const TakenNumbers& taken) {
  if (taken.Has(line.number)) return Verdict::RepeatedNumber;
  if (line.base_port == 0 || line.type_code == 255) return Verdict::NoBasePortOrType;
  return Verdict::Accepted;
}

std::vector<DeviceLine> AcceptedDevices(std::string_view text) {
  std::vector<DeviceLine> devices;
  TakenNumbers taken;
  DeviceLines lines(text);
  while (const auto line = lines.Next()) {
    const DeviceLine device = ReadDeviceLine(*line);
    if (Judge(device, taken) != Verdict::Accepted) continue;
    taken.Take(device.number);
    devices.push_back(device);
  }
  return devices;
}

}  // namespace board_list

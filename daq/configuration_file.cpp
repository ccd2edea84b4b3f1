#include "daq/configuration_file.h"

#include <new>
#include <optional>

#include "daq/device_types.h"

namespace daq {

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

// The key's value starts two characters after the key letter; the one in
// between is skipped whatever it is, so B=300 and B:300 read alike.
std::string_view ValueAfterKey(std::string_view line, std::size_t key_position) {
  const std::size_t value_position = key_position + 2;
  return value_position < line.size() ? line.substr(value_position) : std::string_view{};
}

void ReadKeys(std::string_view line, DeviceEntry& entry) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != '\\') continue;
    const std::string_view value = ValueAfterKey(line, i + 1);
    switch (line[i + 1]) {
      case 'B':
        entry.BasePort = ReadNumber(value, 16);
        break;
      case 'D':
        entry.DmaChannel = static_cast<Integer>(ReadNumber(value, 10));
        break;
      case 'H':
        entry.HostNumber = static_cast<Integer>(ReadNumber(value, 10));
        break;
      case 'T':
        entry.TypeCode = ReadNumber(value, 16);
        break;
      case 'V':
        entry.IrqLine = static_cast<Integer>(ReadNumber(value, 16));
        entry.IrqNumber = static_cast<Integer>(ReadNumber(value, 10));
        break;
      default:
        break;
    }
  }
}

// Splits off the next line: at most LineLimit characters, ending at the first
// line feed in them, else at the first carriage return.
std::string_view NextLine(std::string_view& text) {
  const std::string_view window = text.substr(0, LineLimit);
  std::size_t end = window.find('\n');
  if (end == std::string_view::npos) end = window.find('\r');
  if (end == std::string_view::npos) {
    text.remove_prefix(window.size());
    return window;
  }
  text.remove_prefix(end + 1);
  return window.substr(0, end);
}

bool TypeIn(std::uint16_t type_code, int first, int last) {
  return type_code >= first && type_code <= last;
}

// The first entry of each device number, as FindDevice finds it.
using FirstEntries = std::vector<DeviceEntry*>;

void CompleteEntry(DeviceEntry& entry, const FirstEntries& first) {
  if (entry.HostNumber != 0) {
    entry.Host = first[static_cast<std::uint16_t>(entry.HostNumber)];
    // A host later in the file has no window yet; the slot value is then BasePort.
    const std::uint16_t host_window = entry.Host != nullptr ? entry.Host->WindowPort : 0;
    entry.WindowPort = static_cast<std::uint16_t>(entry.BasePort - (host_window & 0xFF));
    entry.PowerOnValue = 0;
    entry.IrqNumber = entry.IrqLine;
    return;
  }
  const std::uint16_t type = entry.TypeCode;
  if (type == 0xA0 || type == 0xA1 || type == 0xB0 || type == 0xD0) {
    entry.PowerOnValue = 0;
  } else if (TypeIn(type, 0xC0, 0xC1) || TypeIn(type, 0xC8, 0xC9)) {
    entry.PowerOnValue = 219;
  } else if (TypeIn(type, 0xE0, 0xE2) || TypeIn(type, 0xE8, 0xEA)) {
    entry.PowerOnValue = 219;
    entry.WindowPort = static_cast<std::uint16_t>(entry.BasePort + 24);
  } else if (TypeIn(type, 0xF0, 0xF1)) {
    entry.PowerOnValue = 219;
    entry.WindowPort = static_cast<std::uint16_t>(entry.BasePort + 8);
  }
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

Integer ParseDeviceLine(std::string_view line, DeviceEntry& entry, const TakenNumbers& taken) {
  entry = DeviceEntry{};
  entry.DeviceNumber = static_cast<Integer>(ReadNumber(SkipBlanks(line), 10));
  if (taken[static_cast<std::uint16_t>(entry.DeviceNumber)]) return StatusRepeatedDevice;
  ReadKeys(line, entry);
  if (entry.BasePort == 0 || entry.TypeCode == 255) return StatusNoBasePortOrType;
  return StatusSuccess;
}

Integer ReadConfiguration(std::string_view text) {
  auto& devices = Driver().DeviceList;
  text = text.substr(0, text.find(EndOfFileMark));
  Integer result = StatusSuccess;
  TakenNumbers taken(1u << 16);
  for (const auto& entry : devices) taken[static_cast<std::uint16_t>(entry.DeviceNumber)] = true;
  while (!text.empty()) {
    const std::string_view line = SkipBlanks(NextLine(text));
    if (line.empty() || line.front() == ';') continue;
    try {
      std::list<DeviceEntry> fresh(1);
      result = ParseDeviceLine(line, fresh.front(), taken);
      if (result == StatusSuccess) {
        taken[static_cast<std::uint16_t>(fresh.front().DeviceNumber)] = true;
        devices.splice(devices.end(), fresh);
      }
    } catch (const std::bad_alloc&) {
      result = StatusNoDeviceMemory;
    }
  }
  FirstEntries first(1u << 16, nullptr);
  for (auto& entry : devices) {
    auto& slot = first[static_cast<std::uint16_t>(entry.DeviceNumber)];
    if (slot == nullptr) slot = &entry;
  }
  for (auto& entry : devices) CompleteEntry(entry, first);
  return result;
}

}  // namespace daq

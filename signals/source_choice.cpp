#include "signals/source_choice.h"

#include <charconv>
#include <vector>

namespace signals {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

template <typename Number>
std::optional<Number> Whole(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

constexpr int kLowestBaud = 50;
constexpr int kHighestBaud = 4000000;

std::variant<SourceChoice, std::string> ParseSerial(std::string_view rest) {
  const auto parts = Split(rest, ',');
  SerialChoice serial;
  serial.device = std::string(parts[0]);
  if (serial.device.empty()) return std::string("serial: names no device (serial:DEVICE[,BAUD])");
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "counts") {
      serial.counts = true;
      continue;
    }
    const auto baud = Whole<int>(parts[i]);
    if (!baud || *baud < kLowestBaud || *baud > kHighestBaud) {
      return "serial: \"" + std::string(parts[i]) +
             "\" is neither a baud rate (50 to 4000000) nor \"counts\"";
    }
    serial.baud = *baud;
  }
  return SourceChoice{serial};
}

std::variant<SourceChoice, std::string> ParseSigrok(std::string_view rest) {
  const auto parts = Split(rest, ',');
  SigrokChoice sigrok;
  std::string_view driver = parts[0];
  if (const auto colon = driver.find(':'); colon != std::string_view::npos) {
    const std::string_view option = driver.substr(colon + 1);
    if (option.substr(0, 5) != "conn=" || option.size() == 5) {
      return "sigrok: write the connection as DRIVER:conn=ID, not \"" + std::string(driver) + "\"";
    }
    sigrok.conn = std::string(option.substr(5));
    driver = driver.substr(0, colon);
  }
  if (driver.empty()) return std::string("sigrok: names no driver (sigrok:DRIVER)");
  sigrok.driver = std::string(driver);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (part.substr(0, 8) == "channel=" && part.size() > 8) {
      sigrok.channel = std::string(part.substr(8));
    } else if (part.substr(0, 11) == "samplerate=") {
      sigrok.samplerate = Whole<std::uint64_t>(part.substr(11));
      if (!sigrok.samplerate || *sigrok.samplerate == 0) {
        return "sigrok: the sample rate is a whole number of hertz, not \"" +
               std::string(part.substr(11)) + "\"";
      }
    } else {
      return "sigrok: unknown option \"" + std::string(part) + "\" (channel=NAME, samplerate=HZ)";
    }
  }
  return SourceChoice{sigrok};
}

}  // namespace

std::string SourceChoice::Text() const {
  if (const auto* serial = std::get_if<SerialChoice>(&source)) {
    return "serial:" + serial->device + "," + std::to_string(serial->baud) +
           (serial->counts ? ",counts" : "");
  }
  if (const auto* sigrok = std::get_if<SigrokChoice>(&source)) {
    std::string text = "sigrok:" + sigrok->driver;
    if (!sigrok->conn.empty()) text += ":conn=" + sigrok->conn;
    if (!sigrok->channel.empty()) text += ",channel=" + sigrok->channel;
    if (sigrok->samplerate) text += ",samplerate=" + std::to_string(*sigrok->samplerate);
    return text;
  }
  return "tube";
}

std::variant<SourceChoice, std::string> ParseSourceChoice(std::string_view text) {
  if (text == "tube") return SourceChoice{};
  if (text.substr(0, 7) == "serial:") return ParseSerial(text.substr(7));
  if (text.substr(0, 7) == "sigrok:") return ParseSigrok(text.substr(7));
  // Appended: GCC 12 -O3 warns falsely (-Wrestrict) on "\"" + string.
  std::string message = "\"";
  message += text;
  message +=
      "\" is not a signal source: tube, serial:DEVICE[,BAUD][,counts] or "
      "sigrok:DRIVER[:conn=ID][,channel=NAME]";
  return message;
}

}  // namespace signals

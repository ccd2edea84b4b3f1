#include "platform/frontends/terminal/input_decoder.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/frontends/key_names.h"
#include "platform/video/utf8.h"

namespace platform {

namespace {

constexpr int kF12Scan = 134;

// CSI and SS3 final bytes of the cursor and function keys.
const std::map<char, int> kFinalScan = {{'A', 72}, {'B', 80}, {'C', 77}, {'D', 75}, {'H', 71},
                                        {'F', 79}, {'P', 59}, {'Q', 60}, {'R', 61}, {'S', 62}};
// Numbers of the "CSI n ~" keys.
const std::map<int, int> kTildeScan = {{1, 71},  {2, 82},  {3, 83},  {4, 79},   {5, 73},
                                       {6, 81},  {7, 71},  {8, 79},  {11, 59},  {12, 60},
                                       {13, 61}, {14, 62}, {15, 63}, {17, 64},  {18, 65},
                                       {19, 66}, {20, 67}, {21, 68}, {23, 133}, {24, 134}};

}  // namespace

void InputDecoder::Feed(std::string_view bytes) {
  buffer_ += bytes;
  while (!buffer_.empty()) {
    const std::size_t used = DecodeOne(false);
    if (used == 0) break;
    buffer_.erase(0, used);
  }
}

void InputDecoder::Flush() {
  while (!buffer_.empty()) {
    const std::size_t used = DecodeOne(true);
    buffer_.erase(0, used == 0 ? 1 : used);
  }
}

std::size_t InputDecoder::DecodeOne(bool final) {
  const auto deliver_scan = [&](int scan) {
    if (scan == kF12Scan) {
      if (events_.frontend_key) events_.frontend_key();
    } else {
      events_.key(ExtendedKey(scan));
    }
  };
  const unsigned char first = static_cast<unsigned char>(buffer_[0]);
  if (first != 0x1B) {
    if (first == 0x7F || first == 0x08) {
      events_.key("\b");
    } else if (first == '\n' || first == '\r') {
      events_.key("\r");
    } else if (first >= 0x80) {
      // A UTF-8 character: its code page 437 byte.
      const std::size_t length = Utf8Length(first);
      if (buffer_.size() < length) return final ? buffer_.size() : 0;
      events_.key(TypedCharacter(std::string_view(buffer_).substr(0, length)));
      return length;
    } else {
      events_.key(std::string(1, static_cast<char>(first)));
    }
    return 1;
  }
  if (buffer_.size() == 1) {
    if (!final) return 0;
    events_.key("\x1b");
    return 1;
  }
  const char second = buffer_[1];
  if (second == 'O') {  // SS3: F1-F4 and some cursor keys
    if (buffer_.size() < 3) return final ? 2 : 0;
    const auto found = kFinalScan.find(buffer_[2]);
    if (found != kFinalScan.end()) deliver_scan(found->second);
    return 3;
  }
  if (second != '[') {  // Esc followed by another key: both keys
    events_.key("\x1b");
    return 1;
  }
  // CSI: parameters up to the final byte.
  std::size_t end = 2;
  while (end < buffer_.size() && (buffer_[end] < 0x40 || buffer_[end] > 0x7E)) ++end;
  if (end >= buffer_.size()) return final ? buffer_.size() : 0;
  const std::string parameters = buffer_.substr(2, end - 2);
  const char last = buffer_[end];
  if (!parameters.empty() && parameters[0] == '<' && (last == 'M' || last == 'm')) {
    // SGR mouse: button;column;row
    int button = 0, column = 0, row = 0;
    if (std::sscanf(parameters.c_str() + 1, "%d;%d;%d", &button, &column, &row) == 3) {
      if (events_.pointer) events_.pointer(column, row);
      const bool motion = (button & 32) != 0;
      if ((button & 3) == 0 && !motion && (button & 64) == 0 && events_.left_button) {
        events_.left_button(last == 'M');
      }
    }
    return end + 1;
  }
  if (last == '~') {
    const auto found = kTildeScan.find(std::atoi(parameters.c_str()));
    if (found != kTildeScan.end()) deliver_scan(found->second);
    return end + 1;
  }
  const auto found = kFinalScan.find(last);
  if (found != kFinalScan.end()) deliver_scan(found->second);
  return end + 1;
}

}  // namespace platform

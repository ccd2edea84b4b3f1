#include "acquisition/point_line.h"

#include <cstdlib>
#include <cstring>

#include "shared_data/program_data.h"
#include "shared_data/rounded_decimal.h"

namespace gdl {

namespace {

constexpr char kPicture[] = "#### ###### ##.####";
constexpr std::size_t kLineLength = sizeof kPicture - 1;
// Where each field's text ends in the line when it fits.
constexpr std::size_t kIndexEnd = 4, kCountEnd = 11;

constexpr char kVoltagePicture[] = "Voltage(##) = ###.###";
constexpr std::size_t kVoltageLineLength = sizeof kVoltagePicture - 1;
constexpr std::size_t kChannelEnd = 10;
// The picture's literals with its fields blank.
constexpr char kVoltageLiterals[] = "Voltage(  ) =        ";
static_assert(sizeof kVoltageLiterals == sizeof kVoltagePicture);

// A count's volts are exact in ten-thousandths of a volt over 1024, so the
// lines are written from integers: a run prints one at every point, and the
// picture format's general way with any value would be most of the run's work.
constexpr int kTenThousandthsPerCount = 3125;  // over 1024
static_assert(VoltsPerCount * 1024 * 10000 == kTenThousandthsPerCount);

// A count's volts rounded to `decimals` (3 or 4), a half away from zero.
int ScaledVolts(Integer count, int decimals) {
  const int over = decimals == 4 ? 1024 : 10240;
  return (std::abs(int{count}) * kTenThousandthsPerCount + over / 2) / over;
}

// The digits of `value` (at least one), ending at `end`; returns where they start.
char* WriteDigitsBefore(char* end, unsigned value) {
  const int count = DigitCount(value);
  WriteDigits(end, value, count);
  return end - count;
}

// `value` with its sign when below zero, ending at `end`; returns where it starts.
char* WriteSignedBefore(char* end, int value) {
  char* start = WriteDigitsBefore(end, static_cast<unsigned>(std::abs(value)));
  if (value < 0) *--start = '-';
  return start;
}

// The volts of `count` from `scaled` (ScaledVolts), ending at `end`; returns where they start.
char* WriteVoltsBefore(char* end, Integer count, int scaled, int decimals) {
  const auto unit = static_cast<int>(kPowersOfTen[decimals]);
  WriteDigits(end, static_cast<unsigned>(scaled % unit), decimals);
  end -= decimals;
  *--end = '.';
  end = WriteDigitsBefore(end, static_cast<unsigned>(scaled / unit));
  if (count < 0) *--end = '-';
  return end;
}

}  // namespace

void AppendPointLine(std::string& out, Integer index, Integer count) {
  // The volts rounded to four decimals, a half away from zero.
  const int scaled = ScaledVolts(count, 4);
  // A value too wide for its field ("%" and the number) is left to the
  // picture format: only an index outside -999 to 9999 and -10 volts are.
  const bool fits = index >= -999 && index <= 9999 && (count >= 0 || scaled < 10 * 10000);
  if (!fits) {
    AppendPictureFormat(out, kPicture,
                        {static_cast<Extended>(index), static_cast<Extended>(count),
                         static_cast<Extended>(count) * VoltsPerCount});
    return;
  }
  char line[kLineLength];
  std::memset(line, ' ', sizeof line);
  WriteSignedBefore(line + kIndexEnd, index);
  WriteSignedBefore(line + kCountEnd, count);
  WriteVoltsBefore(line + kLineLength, count, scaled, 4);
  out.append(line, sizeof line);
}

void AppendVoltageLine(std::string& out, int channel, Integer count) {
  // The volts always fit their field; a channel outside -9 to 99 is left to
  // the picture format.
  if (channel < -9 || channel > 99) {
    AppendPictureFormat(
        out, kVoltagePicture,
        {static_cast<Extended>(channel), static_cast<Extended>(count) * VoltsPerCount});
    return;
  }
  char line[kVoltageLineLength];
  std::memcpy(line, kVoltageLiterals, sizeof line);
  WriteSignedBefore(line + kChannelEnd, channel);
  WriteVoltsBefore(line + kVoltageLineLength, count, ScaledVolts(count, 3), 3);
  out.append(line, sizeof line);
}

}  // namespace gdl

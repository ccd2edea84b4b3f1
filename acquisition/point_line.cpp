#include "acquisition/point_line.h"

#include <cstdlib>
#include <cstring>

#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr char kPicture[] = "#### ###### ##.####";
constexpr std::size_t kLineLength = sizeof kPicture - 1;
// Where each field's text ends in the line when it fits.
constexpr std::size_t kIndexEnd = 4, kCountEnd = 11;

// A count's volts are exact in ten-thousandths of a volt over 1024, so the
// line is written from integers: a run prints it at every point, and the
// picture format's general way with any value would be most of the run's work.
constexpr int kTenThousandthsPerCount = 3125;  // over 1024
static_assert(VoltsPerCount * 1024 * 10000 == kTenThousandthsPerCount);

// The digits of `value` (at least one), ending at `end`; returns where they start.
char* WriteDigitsBefore(char* end, unsigned value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// `value` with its sign when below zero, ending at `end`; returns where it starts.
char* WriteSignedBefore(char* end, int value) {
  char* start = WriteDigitsBefore(end, static_cast<unsigned>(std::abs(value)));
  if (value < 0) *--start = '-';
  return start;
}

}  // namespace

void AppendPointLine(std::string& out, Integer index, Integer count) {
  // The volts rounded to four decimals, a half away from zero.
  const int scaled = (std::abs(int{count}) * kTenThousandthsPerCount + 512) / 1024;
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
  char* volts = line + kLineLength;
  int decimals = scaled % 10000;
  for (int place = 0; place < 4; ++place, decimals /= 10)
    *--volts = static_cast<char>('0' + decimals % 10);
  *--volts = '.';
  volts = WriteDigitsBefore(volts, static_cast<unsigned>(scaled / 10000));
  if (count < 0) *--volts = '-';
  out.append(line, sizeof line);
}

}  // namespace gdl

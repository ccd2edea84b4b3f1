#include "acquisition/point_line.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared_data/program_data.h"

namespace gdl {
namespace {

// The picture's values for a line of `lead` (the index or the channel) and `count`.
using PictureValues = std::vector<Extended> (*)(int lead, Integer count);
using LineWriter = void (*)(std::string& out, int lead, Integer count);

// Every count, each with one of `leads` around the fields' edges, written by
// `append` after other text, against the picture format of the same values.
void ExpectThePictureFormatForEveryCount(std::string_view picture, std::span<const int> leads,
                                         LineWriter append, PictureValues values) {
  int mismatches = 0;
  for (int count = -32768; count <= 32767; ++count) {
    const int lead = leads[static_cast<std::size_t>(count + 32768) % leads.size()];
    const auto wide_count = static_cast<Integer>(count);
    std::string line = "before ";
    append(line, lead, wide_count);
    const std::string expected = "before " + PictureFormat(picture, values(lead, wide_count));
    if (line != expected && ++mismatches <= 10)
      ADD_FAILURE() << lead << ", " << count << ": \"" << line << "\" instead of \"" << expected
                    << "\"";
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PointLine, ReadsAsThePictureFormatOfItsValuesForEveryCount) {
  const int indices[] = {-32768, -1000, -999, -1, 0, 1, 9, 10, 999, 1000, 3487, 9999, 10000, 32767};
  ExpectThePictureFormatForEveryCount(
      "#### ###### ##.####", indices,
      [](std::string& out, int index, Integer count) {
        AppendPointLine(out, static_cast<Integer>(index), count);
      },
      [](int index, Integer count) {
        return std::vector<Extended>{static_cast<Extended>(index), static_cast<Extended>(count),
                                     static_cast<Extended>(count) * VoltsPerCount};
      });
}

TEST(VoltageLine, ReadsAsThePictureFormatOfItsValuesForEveryCount) {
  const int channels[] = {-100, -10, -9, -1, 0, 1, 7, 9, 10, 99, 100, 1000};
  ExpectThePictureFormatForEveryCount(
      "Voltage(##) = ###.###", channels, AppendVoltageLine, [](int channel, Integer count) {
        return std::vector<Extended>{static_cast<Extended>(channel),
                                     static_cast<Extended>(count) * VoltsPerCount};
      });
}

}  // namespace
}  // namespace gdl

#include "acquisition/point_line.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "shared_data/program_data.h"

namespace gdl {
namespace {

// Every count, each with one of the indices around the fields' edges, reads
// as the picture format prints the same values.
TEST(PointLine, ReadsAsThePictureFormatOfItsValuesForEveryCount) {
  const Integer indices[] = {-32768, -1000, -999, -1,   0,    1,     9,
                             10,     999,   1000, 3487, 9999, 10000, 32767};
  int mismatches = 0;
  for (int count = -32768; count <= 32767; ++count) {
    const Integer index = indices[static_cast<std::size_t>(count + 32768) % std::size(indices)];
    const auto wide_count = static_cast<Integer>(count);
    std::string line = "before ";
    AppendPointLine(line, index, wide_count);
    const std::string expected =
        "before " + PictureFormat("#### ###### ##.####",
                                  {static_cast<Extended>(index), static_cast<Extended>(wide_count),
                                   static_cast<Extended>(wide_count) * VoltsPerCount});
    if (line != expected && ++mismatches <= 10)
      ADD_FAILURE() << index << ", " << count << ": \"" << line << "\" instead of \"" << expected
                    << "\"";
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace gdl

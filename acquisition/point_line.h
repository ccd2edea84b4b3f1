// The line a run shows at each of its points.
#pragma once

#include <string>

#include "shared_data/numbers.h"

namespace gdl {

// The point's index, its count and the count's volts, as the picture
// "#### ###### ##.####" prints them, appended to `out`.
void AppendPointLine(std::string& out, Integer index, Integer count);

}  // namespace gdl

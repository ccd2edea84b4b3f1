// Lines the post-run processing prints at the text cursor.
#pragma once

#include <string_view>

namespace gdl {

void ShowLine(std::string_view text);

// A run that gives no result: the reason, then what the operator can do.
void ShowNoResult(std::string_view reason);

}  // namespace gdl

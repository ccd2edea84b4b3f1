// Lines the post-run processing prints at the text cursor.
#pragma once

#include <string>
#include <string_view>

namespace gdl {

void ShowLine(std::string_view text);

// A run that gives no result: the reason, then what the operator can do.
// The reason stays in NoResultReason for the commands that report it.
void ShowNoResult(std::string_view reason);
extern std::string NoResultReason;

}  // namespace gdl

// Texts of the program's files, code page 437 bytes, as the database's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace database {

// Below 128 the code page is ASCII, control codes included: they stay
// themselves rather than become the screen's glyphs, so every byte but 0
// converts back (platform::Utf8ToCp437) to itself.
std::string RecordText(std::string_view bytes);

}  // namespace database

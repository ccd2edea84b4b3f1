// Filling the text fields of the result files' fixed-length records.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shared_data/numbers.h"

namespace gdl {

// Left-justified assignment: the text at the field's start, blank-padded on
// the right, cut on the right when longer.
std::string LeftJustified(std::string_view text, std::size_t width);

// The last characters of a text, all of it when it is shorter.
std::string LastCharacters(std::string_view text, std::size_t count);

// A number's field: the last `width` characters of its free-format text
// (without the trailing blank), left-justified. A text that would lose more
// than its leading blank is rounded to fewer decimals until it fits; nothing
// when even the whole number does not fit.
std::optional<std::string> NumberField(Single value, std::size_t width);

}  // namespace gdl

// Local date and time arithmetic without time zones: the emulated PC's
// clock is its start time plus emulated time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CivilTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Seconds since 1970-01-01 00:00:00 of the same calendar, and back.
std::int64_t ToSerialSeconds(const CivilTime& time);
CivilTime FromSerialSeconds(std::int64_t seconds);

// YYYY-MM-DDTHH:MM:SS, or nothing when the text is not a valid time.
std::optional<CivilTime> ParseIsoTime(std::string_view text);
std::string IsoText(const CivilTime& time);
CivilTime LocalTimeNow();

}  // namespace platform

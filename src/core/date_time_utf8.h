// The ISO 8601 texts of DateTime read from and written as UTF-8, for the JSON of the wire,
// which holds its texts in UTF-8: the same forms as DateTime::parseIso8601 and toIso8601.
#pragma once

#include "core/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace palvik {

std::optional<DateTime> parseIso8601Utf8(std::string_view text);
std::string toIso8601Utf8(const DateTime &value);

} // namespace palvik

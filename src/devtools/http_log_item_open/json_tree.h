// The JSON value behind JsonTreePtr; included only by .cpp files (nlohmann is heavy).
#pragma once

#include "devtools/http_log_item_open/json_lines_model.h"

#include <nlohmann/json.hpp>

namespace palvik {

struct JsonTree {
    nlohmann::ordered_json value;
};

// The text a node shows: "null" for null, texts without quotes, numbers and booleans as written.
QString jsonValueText(const nlohmann::ordered_json &value);

} // namespace palvik

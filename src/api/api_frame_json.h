// The reading half of the request frame: the answer's body as JSON and as a generated record.
// Includes nlohmann: for .cpp files only.
#pragma once

#include "api/api_frame.h"
#include "api/gen/schema_json.h"

namespace palvik {

// The body decoded as JSON; a body that is not JSON fails with a format error.
api::Json decodeJsonBody(const HttpResponse &response);

// The body read by the record's generated reader; JSON that is not an object, or lacks a
// required member, fails with the reader's type error.
template <typename Record> Record readRecord(const HttpResponse &response) {
    return Record::fromJson(decodeJsonBody(response));
}

// A record written by its writer, nulls removed, as body text.
template <typename Record> QString recordBody(const Record &record) {
    return jsonText(omitNullValues(record.toJson()));
}

} // namespace palvik

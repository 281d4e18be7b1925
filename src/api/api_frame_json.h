// The reading half of the request frame: the answer's body as JSON and as a generated record.
// Includes nlohmann: for .cpp files only.
#pragma once

#include "api/api_frame.h"
#include "api/gen/schema_json.h"

namespace palvik {

// The body decoded as JSON; a body that is not JSON fails with a format error.
api::Json decodeJsonBody(const HttpResponse &response);

// Empties a decoded tree from its leaves up, so that freeing it does not move every value of
// each container aside first as the tree's own destructor does (a long answer's tree is freed
// in about half the time).
void releaseJson(api::Json &json);

// The body read by the record's generated reader; JSON that is not an object, or lacks a
// required member, fails with the reader's type error.
template <typename Record> Record readRecord(const HttpResponse &response) {
    api::Json json = decodeJsonBody(response);
    Record record = Record::fromJson(json);
    releaseJson(json);
    return record;
}

// A record written by its writer, nulls removed, as body text.
template <typename Record> QString recordBody(const Record &record) {
    return jsonText(omitNullValues(record.toJson()));
}

} // namespace palvik

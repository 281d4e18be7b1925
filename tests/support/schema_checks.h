// Checks shared by the schema tests: the schema and key path at which reading fails.
#pragma once

#include "api/gen/schema_runtime.h"

#include <QString>

namespace palvik::test {

// "Schema.key.path" of the first failing key, or "(read)" when the record reads.
template <class T>
QString failingKey(const api::Json &json) {
    try {
        T::fromJson(json);
    } catch (const api::SchemaReadError &e) {
        return e.schema() + u'.' + e.keyPath();
    }
    return QStringLiteral("(read)");
}

} // namespace palvik::test

// Checks shared by the schema tests: byte-exact round trips and the key path at which reading fails.
#pragma once

#include "api/gen/schema_runtime.h"

#include <QString>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Reading and writing give back the same bytes, an equal record and the same hash.
template <class T>
void expectRoundTrip(const api::Json &json) {
    const T record = T::fromJson(json);
    EXPECT_EQ(record.toJson().dump(), json.dump()) << T::kSchemaName;
    EXPECT_EQ(T::fromJson(record.toJson()), record) << T::kSchemaName;
    EXPECT_EQ(T::fromJson(json).hashCode(), record.hashCode()) << T::kSchemaName;
    EXPECT_EQ(T::fromJson(record.toJson()).hashCode(), record.hashCode()) << T::kSchemaName;
}
template <class T>
void expectRoundTrip(const char *example) {
    expectRoundTrip<T>(api::Json::parse(example));
}

} // namespace palvik::test

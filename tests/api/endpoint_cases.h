// The table form of the CoreApi endpoint tests: each area lists its cases (call, request line,
// header set, answer) and instantiates the one parameterised test of core_api_endpoints_test.cpp.
#pragma once

#include "api/api_clients.h"
#include "api/core_api.h"
#include "support/backend_fakes.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <qcoro/qcorotask.h>

namespace palvik::test {

enum class Headers { None, Json, Binary, Pdf };

struct EndpointCase {
    const char *name;
    const char *verb;
    std::function<QCoro::Task<bool>(CoreApi &)> call;
    // Path (after the version segment) and query, as the server receives them.
    QString requestLine;
    Headers headers;
    QByteArray answer;
    // The exact body sent, where it matters (bytes uploads, hand-built bodies).
    std::optional<QByteArray> sentBody = {};
    QByteArray answerContentType = "application/json";
    int answerStatus = 200;
};

template <typename Record> QCoro::Task<bool> readsBack(QCoro::Task<Record> task) {
    const Record result = co_await std::move(task);
    co_return result == Record{};
}
// An answer read without failing, where the empty record does not survive a round trip.
template <typename Record> QCoro::Task<bool> isRead(QCoro::Task<Record> task) {
    co_await std::move(task);
    co_return true;
}
// The answer read, written again, gives the JSON that was sent (for records whose default does
// not compare equal to its own reading).
template <typename Record> QCoro::Task<bool> writesBackTheSame(QCoro::Task<Record> task) {
    const Record result = co_await std::move(task);
    co_return result.toJson() == Record{}.toJson();
}
template <typename Value> QCoro::Task<bool> yields(QCoro::Task<Value> task, Value expected) {
    co_return (co_await std::move(task)) == expected;
}
inline QCoro::Task<bool> completes(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}
inline QCoro::Task<bool> bytesAre(QCoro::Task<QByteArray> task, QByteArray expected) {
    co_return (co_await std::move(task)) == expected;
}

// A member of an enumeration that has a wire value, and that value.
template <typename E> E someMember() { return api::enumMembers<E>().value(1); }
template <typename E> QString wireOf(E member) { return *api::enumJsonValue(member); }

inline void PrintTo(const EndpointCase &c, std::ostream *out) { *out << c.name; }

inline std::string endpointCaseName(const ::testing::TestParamInfo<EndpointCase> &info) {
    return std::string(info.param.name);
}

class EveryEndpoint : public CoreApiEndpointsTest, public ::testing::WithParamInterface<EndpointCase> {};

} // namespace palvik::test

// Each area file: INSTANTIATE_TEST_SUITE_P(Area, EveryEndpoint, ::testing::ValuesIn(areaCases()),
//                                          endpointCaseName);

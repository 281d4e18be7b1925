// The table form of the CoreApi endpoint tests: each area lists its cases (call, request line,
// header set, answer) and instantiates the one parameterised test of core_api_endpoints_test.cpp.
#pragma once

#include "api/api_clients.h"
#include "api/core_api.h"
#include "api_fakes.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

// A record's own writing as the answer: the reader must take back exactly the same record.
template <typename Record> QByteArray answerOf(const Record &record = {}) {
    return QByteArray::fromStdString(record.toJson().dump());
}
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

// A list answer of count items, each its record's own writing with the uid member set to
// prefix + its number (from first on).
template <typename Page, typename Item>
nlohmann::json pageAnswer(int count, const char *uidKey, const std::string &prefix, int first = 0) {
    nlohmann::json page = nlohmann::json::parse(answerOf<Page>().toStdString());
    page["items"] = nlohmann::json::array();
    const nlohmann::json item = nlohmann::json::parse(answerOf<Item>().toStdString());
    for (int i = 0; i < count; ++i) {
        page["items"].push_back(item);
        page["items"].back()[uidKey] = prefix + std::to_string(first + i);
    }
    return page;
}

// A member of an enumeration that has a wire value, and that value.
template <typename E> E someMember() { return api::enumMembers<E>().value(1); }
template <typename E> QString wireOf(E member) { return *api::enumJsonValue(member); }

inline void PrintTo(const EndpointCase &c, std::ostream *out) { *out << c.name; }

inline std::string endpointCaseName(const ::testing::TestParamInfo<EndpointCase> &info) {
    return std::string(info.param.name);
}

class CoreApiEndpointsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create([this] { return std::make_shared<RecordingMiddleware>("log", log); });
    }
    std::unique_ptr<ApiClients> clients;
};

class EveryEndpoint : public CoreApiEndpointsTest, public ::testing::WithParamInterface<EndpointCase> {};

} // namespace palvik::test

// Each area file: INSTANTIATE_TEST_SUITE_P(Area, EveryEndpoint, ::testing::ValuesIn(areaCases()),
//                                          endpointCaseName);

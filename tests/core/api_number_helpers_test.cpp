// The API number conversions and the query and path encoding.
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "http/query_string.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace palvik;

TEST(ApiNumberHelpers, Conversions) {
    EXPECT_EQ(intToApiDecimalValue(12), 1200);
    EXPECT_EQ(intFromApiDecimalValue(199), 1);
    EXPECT_EQ(intFromApiDecimalValue(-199), -1);

    const std::pair<double, qint64> doubles[] = {{0.125, 13}, {-0.125, -13}, {1.005, 100}, {1.115, 112}, {2.675, 268}, {0.015, 2}, {12.5, 1250}, {0, 0}};
    for (const auto &[in, out] : doubles) EXPECT_EQ(doubleToApiValue(in), out) << in;

    const std::pair<const char *, qint64> parsed[] = {
        {"12,5", 1250}, {"12.5", 1250}, {"-3", -300}, {"-", 0}, {"", 0}, {"kr 10", 1000}, {"10-", 1000}, {"1234", 123400}, {"1,115", 112},
    };
    for (const auto &[in, out] : parsed) EXPECT_EQ(parseStringToApiDecimalValue(in), out) << in;
    EXPECT_THROW(parseStringToApiDecimalValue("1.234,5"), AppException);
    EXPECT_THROW(doubleToApiValue(1e17), ArgumentError);
    EXPECT_THROW(doubleToApiValue(std::nan("")), ArgumentError);

    const std::pair<const char *, std::optional<qint64>> orNull[] = {
        {"12,5", 1250}, {"12.5", 12500}, {"", std::nullopt}, {"-", std::nullopt}, {"1,2,3", std::nullopt}, {"-7", -700},
    };
    for (const auto &[in, out] : orNull) EXPECT_EQ(parseStringToApiDecimalValueOrNull(in), out) << in;

    EXPECT_EQ(parseNumberFromApi(300), ApiNumber(qint64(3)));
    EXPECT_EQ(parseNumberFromApi(350), ApiNumber(3.5));
    EXPECT_EQ(parseNumberFromApi(-150), ApiNumber(-1.5));

    const std::pair<qint64, const char *> texts[] = {{1200, "12"}, {1234, "12,34"}, {1, "0,01"}, {-50, "-0,5"}, {1250, "12,5"}};
    for (const auto &[in, out] : texts) EXPECT_EQ(intFromApiDecimalValueToString(in), QString::fromLatin1(out)) << in;
    EXPECT_EQ(formatDisplayNumber(2.0), "2");
    EXPECT_EQ(formatDisplayNumber(2.5), "2,5");
    EXPECT_EQ(formatDisplayNumber(ApiNumber(qint64(1234567))), "1234567");
    EXPECT_EQ(formatDisplayNumber(0.1 + 0.2), "0,30000000000000004");
}

TEST(QueryString, EncodingAndOrder) {
    QueryBuilder q;
    q.add("query", "ola nordmann, 50%").add("page", 2).add("empty", "").add("active", true);
    q.add("statuses", "new").add("statuses", "done").addWireValue("type", std::nullopt).addList("ids", {"a", "b"});
    q.addIfGiven("store", std::nullopt).add("name", QStringLiteral("Bl\u00e5b\u00e6r~*"));
    EXPECT_EQ(q.toString(), "query=ola+nordmann%2C+50%25&page=2&empty&active=true&statuses=new&statuses=done"
                            "&ids=a%2Cb&name=Bl%C3%A5b%C3%A6r~%2A");
    EXPECT_EQ(encodePathSegment("a b/c?d*(e)"), "a%20b%2Fc%3Fd*(e)");
    EXPECT_EQ(encodePathSegment("../x"), "..%2Fx");
}

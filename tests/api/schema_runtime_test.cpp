// Reading, writing, equality and hash rules of the generated schema records.
#include "api/gen/stores_schemas.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
using namespace palvik::api;
TEST(Smoke, Paging) {
    Paging p = Paging::fromJson(Json::parse(R"({"pageNumber":2.9,"pageSize":30,"totalCount":75})"));
    EXPECT_EQ(p.toString(), QStringLiteral(R"({"pageNumber":2,"pageSize":30,"totalCount":75})"));
}

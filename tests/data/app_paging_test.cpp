// The client's paging from the backend's.
#include "api/gen/paging.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <gtest/gtest.h>

TEST(AppPaging, FromTheBackendsPaging) {
    palvik::api::Paging paging;
    paging.pageNumber = 3;
    paging.pageSize = 25;
    paging.totalCount = 61;
    EXPECT_EQ(palvik::appPagingFromTeskalCore(paging), (palvik::AppPaging{61, 25, 3}));
    EXPECT_EQ(palvik::AppPaging::empty(), (palvik::AppPaging{0, 0, 1}));
    EXPECT_EQ(palvik::AppPaging::request(50), (palvik::AppPaging{0, 50, 1}));
}

// The client's paging from the backend's, and what a page of a list answer counts.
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

TEST(ListResponses, ItemCountIsTheTotalOnlyForAPageWithItems) {
    const palvik::BaseListResponse<int> empty{{}, palvik::AppPaging{7, 25, 1}};
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.itemCount(), 0);
    palvik::BaseListResponse<int> page{{}, palvik::AppPaging{250, 30, 1}};
    for (int i = 0; i < 30; ++i)
        page.items.append(i);
    EXPECT_FALSE(page.isEmpty());
    EXPECT_EQ(page.itemCount(), 250);
}

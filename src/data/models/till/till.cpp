// Reading tills.
#include "data/models/till/till.h"

#include "api/gen/till_list_response.h"
#include "api/gen/till_response_schema.h"
#include "api/gen/till_setting_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

TillSetting TillSetting::fromTeskalCore(const api::TillSettingSchema &s) { return {fromApi(s.key), s.value}; }

Till Till::fromTeskalCore(const api::TillResponseSchema &s) {
    return {s.cashDrawer,
            s.createdAt,
            fromTeskalCoreList<TillSetting>(s.settings),
            s.lastModifiedAt,
            s.lastOrderUid,
            s.lastOrderNumber,
            s.name,
            fromApi(s.paymentTerminal),
            s.tillUid,
            s.tillNumber};
}

TillListResponse TillListResponse::fromTeskalCore(const api::TillListResponse &s) {
    return {{fromTeskalCoreList<Till>(s.items), appPagingFromTeskalCore(s.paging)}};
}

} // namespace palvik

// NotificationSearchSchema: the filter of a search over sent notifications; only what is set
// is sent, so an empty filter is {}. A plain record: nothing compares it.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct NotificationSearchSchema;
}

struct NotificationSearchSchema {
    std::optional<MessageTypeENUM> messageType;
    std::optional<QString> organizationUid;
    std::optional<QString> storeUid;
    std::optional<QString> customerUid;
    std::optional<QString> orderUid;
    std::optional<QString> purchaseOrderUid;
    std::optional<DateTime> fromDateTime;
    std::optional<DateTime> toDateTime;
    std::optional<QString> query;

    api::NotificationSearchSchema toTeskalCore() const;
};

} // namespace palvik

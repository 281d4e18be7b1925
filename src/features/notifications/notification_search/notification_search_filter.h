// NotificationSearchFilter: which notifications a notification list shows, its six criteria
// each with its shown flag, and the four presets of the places that list them: the store's
// messages, one customer's, one order's and one purchase order's (e-mails only).
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/customer/customer.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/notification/notification_search_schema.h"

#include <QString>
#include <optional>

namespace palvik {

struct NotificationSearchFilter : BaseFilter {
    NullableFilterValue<MessageTypeENUM> messageType;
    NullableFilterValue<DateRange> createdAt;
    NullableFilterValue<Customer> customer;
    NullableFilterValue<QString> storeUid;
    NullableFilterValue<QString> purchaseOrderUid;
    NullableFilterValue<QString> orderUid;

    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const NotificationSearchFilter &o) const { return equals(o); }

    // A Wrapped of nothing clears the criterion; the two uids stay as the preset set them and
    // every shown flag stays.
    NotificationSearchFilter copyWith(std::optional<Wrapped<DateRange>> createdAt = std::nullopt,
                                      std::optional<Wrapped<Customer>> customer = std::nullopt,
                                      std::optional<Wrapped<MessageTypeENUM>> messageType = std::nullopt,
                                      std::optional<Wrapped<QString>> storeUid = std::nullopt) const;

    // The request body; the organisation is always the device store's.
    NotificationSearchSchema toSearchSchema(const QString &organizationUid, const std::optional<QString> &query) const;

    // The device's store, set and shown. Throws while the device information is not read.
    static NotificationSearchFilter general();
    static NotificationSearchFilter individualCustomer(Customer customer);
    static NotificationSearchFilter order(QString orderUid);
    static NotificationSearchFilter purchaseOrder(QString purchaseOrderUid);
};

} // namespace palvik

// The notification filter and its presets.
#include "features/notifications/notification_search/notification_search_filter.h"

#include "api/device_context.h"

namespace palvik {

namespace {
template <typename T> NullableFilterValue<T> shown(std::optional<T> value = std::nullopt) {
    return NullableFilterValue<T>::value(std::move(value), true);
}
template <typename T> NullableFilterValue<T> hidden(std::optional<T> value = std::nullopt) {
    return NullableFilterValue<T>::value(std::move(value), false);
}
} // namespace

QList<const FilterValueBase *> NotificationSearchFilter::filterValues() const {
    return {&messageType, &createdAt, &customer, &storeUid, &purchaseOrderUid, &orderUid};
}

NotificationSearchFilter NotificationSearchFilter::copyWith(std::optional<Wrapped<DateRange>> createdAtValue,
                                                            std::optional<Wrapped<Customer>> customerValue,
                                                            std::optional<Wrapped<MessageTypeENUM>> messageTypeValue,
                                                            std::optional<Wrapped<QString>> storeUidValue) const {
    NotificationSearchFilter f = *this;
    f.createdAt = createdAt.copyWith(std::move(createdAtValue));
    f.customer = customer.copyWith(std::move(customerValue));
    f.messageType = messageType.copyWith(std::move(messageTypeValue));
    f.storeUid = storeUid.copyWith(std::move(storeUidValue));
    return f;
}

NotificationSearchSchema NotificationSearchFilter::toSearchSchema(const QString &organizationUid,
                                                                  const std::optional<QString> &query) const {
    NotificationSearchSchema s;
    s.messageType = messageType.get();
    s.organizationUid = organizationUid;
    s.storeUid = storeUid.get();
    if (customer.get()) s.customerUid = customer.get()->customerUid;
    s.orderUid = orderUid.get();
    s.purchaseOrderUid = purchaseOrderUid.get();
    if (const std::optional<DateRange> &range = createdAt.get()) {
        s.fromDateTime = range->start;
        s.toDateTime = range->end;
    }
    if (query && !query->isEmpty()) s.query = query;
    return s;
}

NotificationSearchFilter NotificationSearchFilter::general() {
    NotificationSearchFilter f;
    f.messageType = shown<MessageTypeENUM>();
    f.createdAt = shown<DateRange>();
    f.customer = shown<Customer>();
    f.storeUid = shown<QString>(requireDeviceContext().storeUid());
    return f;
}

NotificationSearchFilter NotificationSearchFilter::individualCustomer(Customer c) {
    NotificationSearchFilter f;
    f.createdAt = shown<DateRange>();
    f.customer = hidden<Customer>(std::move(c));
    return f;
}

NotificationSearchFilter NotificationSearchFilter::order(QString uid) {
    NotificationSearchFilter f;
    f.createdAt = shown<DateRange>();
    f.storeUid = shown<QString>();
    f.orderUid = hidden<QString>(std::move(uid));
    return f;
}

NotificationSearchFilter NotificationSearchFilter::purchaseOrder(QString uid) {
    NotificationSearchFilter f;
    f.messageType = hidden<MessageTypeENUM>(MessageTypeENUM::email);
    f.createdAt = shown<DateRange>();
    f.purchaseOrderUid = hidden<QString>(std::move(uid));
    return f;
}

} // namespace palvik

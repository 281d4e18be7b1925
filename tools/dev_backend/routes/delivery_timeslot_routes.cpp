// The time slots of the tenant's delivery methods (all of them, and those open per day) and the
// one packing list of several deliveries.
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/delivery_provider_method_timeslot_available_list_response.h"
#include "api/gen/delivery_provider_method_timeslot_list_response.h"
#include "api/gen/post_request_combined_deliveries_packing_list.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QDate>

namespace palvik::devbackend {

namespace {

BackendAnswer noMethod() {
    return notFound(QStringLiteral("ErrDeliveryProviderMethodNotFound"),
                    QStringLiteral("No such delivery method"));
}

api::WeekDayENUM weekDayOf(QDate day) {
    static const api::WeekDayENUM days[] = {api::WeekDayENUM::monday,    api::WeekDayENUM::tuesday,
                                            api::WeekDayENUM::wednesday, api::WeekDayENUM::thursday,
                                            api::WeekDayENUM::friday,    api::WeekDayENUM::saturday,
                                            api::WeekDayENUM::sunday};
    return days[day.dayOfWeek() - 1];
}

// The local calendar day of the instant the client sends (UTC "…Z", or a local time); a bare
// date is that day.
std::optional<QDate> queryDate(const Call &call, const char *key) {
    const std::optional<QString> text = call.query(key);
    if (!text) return std::nullopt;
    const std::optional<DateTime> instant = DateTime::parseIso8601(*text);
    if (!instant) return std::nullopt;
    if (!instant->isUtc()) return QDate(instant->fields().year, instant->fields().month, instant->fields().day);
    return instant->toQDateTime().toLocalTime().date();
}

bool runsOn(const api::DeliveryProviderMethodTimeslotResponseSchema &slot, QDate day) {
    if (!slot.applicableDays.isEmpty() && !slot.applicableDays.contains(weekDayOf(day))) return false;
    return !slot.excludedDates.contains(day.toString(Qt::ISODate));
}

const api::OrderDeliveryResponseSchema *findDelivery(const DemoTenant &tenant, const QString &uid) {
    for (const auto &list : tenant.deliveries)
        for (const api::OrderDeliveryResponseSchema &d : list)
            if (d.deliveryUid == uid) return &d;
    return nullptr;
}

} // namespace

void addDeliveryTimeslotRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve("listDeliveryProviderMethodTimeslots", [&tenant](const Call &call) {
        const DemoDeliveryMethod *method =
            tenant.deliveryMethod(call.param("deliveryProviderUid"), call.param("methodUid"));
        if (!method) return noMethod();
        api::DeliveryProviderMethodTimeslotListResponse page;
        page.items = method->timeslots;
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    // One entry per day of the period, with the slots that run on it.
    backend.serve("listAvailableDeliveryProviderMethodTimeslots", [&tenant](const Call &call) {
        const DemoDeliveryMethod *method =
            tenant.deliveryMethod(call.param("deliveryProviderUid"), call.param("methodUid"));
        if (!method) return noMethod();
        const std::optional<QDate> from = queryDate(call, "fromDateTime");
        const std::optional<QDate> to = queryDate(call, "toDateTime");
        if (!from || !to || *to < *from || from->daysTo(*to) > 62)
            return badRequest(
                QStringLiteral("fromDateTime and toDateTime must give a period of at most 62 days"));
        api::DeliveryProviderMethodTimeslotAvailableListResponse page;
        for (QDate day = *from; day <= *to; day = day.addDays(1)) {
            api::DeliveryProviderMethodTimeslotAvailableResponseSchema entry;
            entry.date = DateTime::fromQDateTime(QDateTime(day, QTime(0, 0), Qt::UTC));
            for (const auto &slot : method->timeslots)
                if (runsOn(slot, day)) entry.timeslots << slot;
            page.items << entry;
        }
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve<api::PostRequestCombinedDeliveriesPackingList>(
        "downloadPackingListForSeveralDeliveries",
        [&tenant](const Call &, const api::PostRequestCombinedDeliveriesPackingList &body) {
            const QList<QString> uids = body.deliveryUids.value_or(QList<QString>{});
            if (uids.isEmpty()) return badRequest(QStringLiteral("deliveryUids is empty"));
            for (const QString &uid : uids)
                if (!findDelivery(tenant, uid))
                    return notFound(QStringLiteral("ErrDeliveryNotFound"),
                                    QStringLiteral("No such delivery"));
            api::Base64EncodedFileContentSchema file;
            const QByteArray text =
                "%PDF-1.4\n% Packing list: " + QStringList(uids).join(", ").toUtf8() + "\n%%EOF\n";
            file.content = QString::fromLatin1(text.toBase64());
            file.contentType = QStringLiteral("application/pdf");
            file.filename = QStringLiteral("packing-list.pdf");
            return ok(file);
        });
}

} // namespace palvik::devbackend

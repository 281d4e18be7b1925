// The carriers' lookup for the lines of an order: which services go with each product, and which
// freight products carry the lines to a postal code within a period, with their offers.
#include "api/gen/delivery_option_request_schema.h"
#include "api/gen/delivery_option_response_schema.h"
#include "api/gen/delivery_service_list_response.h"
#include "api/gen/delivery_service_request_schema.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QDate>
#include <QRegularExpression>

namespace palvik::devbackend {

namespace {

const QString machine = QStringLiteral("dev-product-ele-002");
const QString grinder = QStringLiteral("dev-product-ele-001");
const QString knife = QStringLiteral("dev-product-kit-003");

api::DeliveryOptionPickupPointSchema pickupPoint(const QString &id, const QString &name, const QString &address,
                                                 const QString &postalCode) {
    api::DeliveryOptionPickupPointSchema p;
    p.pickupPointType = QStringLiteral("PARCEL_LOCKER");
    p.pickupPointId = id;
    p.name = name;
    p.latitude = QStringLiteral("59.9139");
    p.longitude = QStringLiteral("10.7522");
    p.address = address;
    p.postalCode = postalCode;
    p.city = QStringLiteral("Oslo");
    p.countryCode = QStringLiteral("NO");
    p.description = QString();
    return p;
}

void seed(DemoTenant &tenant) {
    tenant.productServices.insert(machine, {{QStringLiteral("dev-product-srv-007"), QStringLiteral("dev-product-srv-005")},
                                            {QStringLiteral("dev-product-srv-006")}});
    tenant.productServices.insert(grinder, {{QStringLiteral("dev-product-srv-002")}, {}});
    tenant.productServices.insert(knife, {{QStringLiteral("dev-product-srv-008")}, {}});

    DemoFreightProduct home{QStringLiteral("dev-freight-home"), QStringLiteral("Home delivery evening"),
                            QStringLiteral("HOME_EVENING"), {}, {}, {}};
    home.addresses << DemoFreightOffer{1, 19900, QStringLiteral("17:00"), QStringLiteral("21:00"), {}}
                   << DemoFreightOffer{3, 14900, QStringLiteral("00:00"), QStringLiteral("00:00"), {}}
                   << DemoFreightOffer{12, 9900, QStringLiteral("17:00"), QStringLiteral("21:00"), {}};
    DemoFreightProduct locker{QStringLiteral("dev-freight-locker"), QStringLiteral("Parcel locker"),
                              QStringLiteral("LOCKER"), {}, {}, {}};
    locker.pickupPoints
        << DemoFreightOffer{2, 6900, {}, {}, pickupPoint(QStringLiteral("L-100"), QStringLiteral("Locker Grønland"), QStringLiteral("Tøyengata 2"), QStringLiteral("0190"))}
        << DemoFreightOffer{2, 7900, {}, {}, pickupPoint(QStringLiteral("L-200"), QStringLiteral("Locker Majorstuen"), QStringLiteral("Bogstadveien 50"), QStringLiteral("0366"))};
    DemoFreightProduct parcel{QStringLiteral("dev-freight-parcel"), QStringLiteral("Business parcel"),
                              QStringLiteral("PARCEL"), {}, {}, {}};
    parcel.parcels << DemoFreightOffer{4, 12900, {}, {}, {}} << DemoFreightOffer{15, 8900, {}, {}, {}};
    tenant.freightProducts = {home, locker, parcel};
}

BackendAnswer noOrder() { return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order")); }

// Norwegian postal codes: four digits. Those beginning with 9 lie outside the carriers' reach.
bool isPostalCode(const QString &code) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(code).hasMatch();
}
QString unknownPostalCode(const QString &code) { return QStringLiteral("Unknown postal code \"%1\"").arg(code); }

QList<api::StoreProductResponseSchema> recordsOf(const DemoTenant &tenant, const QStringList &uids) {
    QList<api::StoreProductResponseSchema> out;
    for (const QString &uid : uids)
        if (const DemoProduct *p = tenant.product(uid)) out << p->record;
    return out;
}

std::optional<QDate> dayOf(const std::optional<DateTime> &value) {
    if (!value) return std::nullopt;
    const DateTime::Fields f = value->fields();
    const QDate day(f.year, f.month, f.day);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

void addCarrierRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    seed(tenant);

    // One entry per product uid asked for, in that order and repeats kept.
    backend.serve<api::DeliveryServiceRequestSchema>(
        "listDeliveryServices", [&tenant](const Call &call, const api::DeliveryServiceRequestSchema &body) {
            if (!tenant.order(call.param("orderUid"))) return noOrder();
            api::DeliveryServiceListResponse answer;
            answer.information = tenant.deliveryServiceInformation;
            answer.errors = tenant.deliveryServiceErrors;
            const QString postalCode = body.postalCode.value_or(QString());
            if (!isPostalCode(postalCode)) answer.errors << unknownPostalCode(postalCode);
            for (const QString &uid : body.productUids.value_or(QList<QString>{})) {
                api::DeliveryServiceResponseSchema entry;
                entry.productUid = uid;
                const DemoProductServices services = tenant.productServices.value(uid);
                entry.serviceProducts = recordsOf(tenant, services.serviceProductUids);
                entry.freightServiceProducts = recordsOf(tenant, services.freightServiceProductUids);
                answer.items << entry;
            }
            return ok(answer);
        });

    // Every freight product with its offers inside the period; freight services add their price
    // to every offer.
    backend.serve<api::DeliveryOptionRequestSchema>(
        "listOrderDeliveryOptions", [&tenant](const Call &call, const api::DeliveryOptionRequestSchema &body) {
            if (!tenant.order(call.param("orderUid"))) return noOrder();
            const std::optional<QDate> start = dayOf(body.startDate);
            const std::optional<QDate> end = dayOf(body.endDate);
            if (!start || !end || *end < *start) return badRequest(QStringLiteral("startDate and endDate must give a period"));
            if (body.products.isEmpty()) return badRequest(QStringLiteral("products is empty"));
            api::DeliveryOptionResponseSchema answer;
            answer.information = tenant.deliveryOptionInformation;
            answer.errors = tenant.deliveryOptionErrors;
            const QString postalCode = body.postalCode.value_or(QString());
            if (!isPostalCode(postalCode)) {
                answer.errors << unknownPostalCode(postalCode);
                return ok(answer);
            }
            if (postalCode.startsWith(u'9')) return ok(answer);
            qint64 extra = 0;
            for (const api::DeliveryOptionProductSchema &product : body.products)
                for (const QString &uid : product.freightServiceProductUids.value_or(QList<QString>{}))
                    if (const DemoProduct *p = tenant.product(uid)) extra += p->record.storeProductDetails.price;
            const qint64 days = start->daysTo(*end);
            auto dateOf = [&](const DemoFreightOffer &offer) {
                return DateTime::fromQDateTime(QDateTime(start->addDays(offer.day), QTime(0, 0), Qt::UTC));
            };
            for (const DemoFreightProduct &freight : tenant.freightProducts) {
                api::DeliveryOptionSchema option;
                option.freightProductUid = freight.uid;
                option.freightProductName = freight.name;
                option.deliveryProviderProcessIndicator = freight.processIndicator;
                for (const DemoFreightOffer &offer : freight.pickupPoints)
                    if (offer.day <= days) {
                        api::DeliveryOptionPickupPointSchema p = offer.pickupPoint;
                        p.price = offer.price + extra;
                        p.deliveryDate = dateOf(offer);
                        option.pickupDelivery << p;
                    }
                for (const DemoFreightOffer &offer : freight.addresses)
                    if (offer.day <= days) {
                        api::DeliveryOptionAddressSchema a;
                        a.deliveryDate = dateOf(offer);
                        a.startTime = offer.startTime;
                        a.endTime = offer.endTime;
                        a.price = offer.price + extra;
                        option.addressDelivery << a;
                    }
                for (const DemoFreightOffer &offer : freight.parcels)
                    if (offer.day <= days) {
                        api::DeliveryOptionParcelSchema a;
                        a.deliveryDate = dateOf(offer);
                        a.price = offer.price + extra;
                        option.parcelDelivery << a;
                    }
                if (!option.pickupDelivery.isEmpty() || !option.addressDelivery.isEmpty() ||
                    !option.parcelDelivery.isEmpty())
                    answer.deliveryOptions << option;
            }
            return ok(answer);
        });
}

} // namespace palvik::devbackend

// Purchase orders, their requests, purchase requests, incoming-goods rows, suppliers and
// receivements: the derived values that decide what the purchasing screens offer, and what the
// requests send (only what is set, byte for byte).
#include "api/api_frame.h"
#include "api/gen/inter_store_purchase_search_schema.h"
#include "api/gen/purchase_order_create_schema.h"
#include "api/gen/purchase_order_item_create_schema.h"
#include "api/gen/purchase_order_item_response_schema.h"
#include "api/gen/purchase_order_update_schema.h"
#include "api/gen/receivement_create_request_schema.h"
#include "api/gen/receivement_item_create_request_schema.h"
#include "api/gen/receivement_item_update_request_schema.h"
#include "api/gen/receivement_response_schema.h"
#include "api/gen/receivement_update_request_schema.h"
#include "api/gen/schema_json.h"
#include "api/gen/supplier_create_request_schema.h"
#include "api/gen/supplier_product_update_request_schema.h"
#include "api/gen/supplier_update_request_schema.h"
#include "api/gen/tenant_purchase_order_search_schema.h"
#include "core/day_boundaries.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_item_with_order_info.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "data/models/purchase_and_receivement/purchase_request.h"
#include "data/models/purchase_and_receivement/receivement.h"
#include "data/models/supplier/supplier.h"
#include "l10n/localization_scope.h"
#include "support/backend_fakes.h"
#include "support/fake_time_source.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> std::string written(const Schema &schema) {
    return omitNullValues(schema.toJson()).dump();
}

OrderItemReservation reservation(SalesReservationTypeENUM type, qint64 quantity = 100,
                                 QString orderNumber = "1") {
    return {"o", "oi", orderNumber, quantity, type};
}

PurchaseReceivementItem
receivementLine(QString receivementUid, QString status,
                ReceivementStatusENUM receivementStatus = ReceivementStatusENUM::received,
                qint64 quantity = 100) {
    PurchaseReceivementItem r;
    r.receivementUid = receivementUid;
    r.status = status;
    r.receivementStatus = receivementStatus;
    r.quantity = quantity;
    return r;
}

PurchaseOrderItem line(QString productUid, qint64 ordered = 100) {
    PurchaseOrderItem i;
    i.productUid = productUid;
    i.purchaseOrderItemUid = "line-" + productUid;
    i.quantityOrdered = ordered;
    return i;
}

DateTime local(QDate day, QTime time) { return DateTime::fromQDateTime(QDateTime(day, time, Qt::LocalTime)); }

TEST(PurchaseOrderModel, AnOrderWithoutLinesIsAllReceivedAndHoldsNothing) {
    const PurchaseOrder order;
    EXPECT_FALSE(order.hasItems());
    EXPECT_TRUE(order.allItemsReceived());
    EXPECT_EQ(order.totalCost(), 0);
    EXPECT_EQ(order.reservationsCount(), 0);
    EXPECT_FALSE(order.getItem("p"));
    EXPECT_EQ(order.getQuantityOrderedOfItem("p"), 0);
    EXPECT_TRUE(order.getReceivedProductQuantityDetails().isEmpty());

    PurchaseOrder partly;
    partly.items = {line("a", 200).copyWith(200), line("b", 200).copyWith(199)};
    EXPECT_FALSE(partly.allItemsReceived());
    partly.items[1] = partly.items[1].copyWith(300);
    EXPECT_TRUE(partly.allItemsReceived());
}

TEST(PurchaseOrderModel, ReserveAfterMustLieBeforeTheStartOfTodayLocally) {
    // 10:00 in Oslo on 15 December.
    test::FakeTimeSource clock(1765789200000000LL);
    const QDate today(2025, 12, 15);
    const struct {
        std::optional<DateTime> reserveAfter;
        bool available;
    } cases[] = {
        {std::nullopt, true},
        {local(today.addDays(-1), QTime(23, 59, 59)), true},
        {local(today, QTime(0, 0)), false},
        {local(today, QTime(0, 30)), false},
        {local(today, QTime(23, 59)), false},
        {local(today.addDays(1), QTime(12, 0)), false},
        // The same instants as the backend sends them, in UTC.
        {local(today, QTime(0, 30)).toUtc(), false},
        {local(today.addDays(-1), QTime(23, 0)).toUtc(), true},
    };
    for (const auto &c : cases) {
        PurchaseOrder order;
        order.reserveAfter = c.reserveAfter;
        EXPECT_EQ(order.isAvailableForReservation(), c.available)
            << (c.reserveAfter ? c.reserveAfter->toIso8601().toStdString() : "none");
        PurchaseOrderItemWithOrderInfo row;
        row.reserveAfter = c.reserveAfter;
        EXPECT_EQ(row.isAvailableForReservation(), c.available);
    }
}

class PurchaseOrderCurrencyTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceContext::install(&device); }
    void TearDown() override { DeviceContext::install(nullptr); }
    test::FakeDeviceContext device;
};

TEST_F(PurchaseOrderCurrencyTest, LocalCurrencyIsAnEmptyCodeOrTheDevicesCode) {
    const struct {
        const char *order;
        const char *device;
        bool local;
    } cases[] = {{"SEK", "SEK", true},
                 {"SEK", "NOK", false},
                 {"", "NOK", true},
                 {"", "SEK", true},
                 {"sek", "SEK", false}};
    for (const auto &c : cases) {
        device.currency = c.device;
        PurchaseOrder order;
        order.currency.code = c.order;
        EXPECT_EQ(order.isInLocalCurrency(), c.local) << c.order << " on " << c.device;
    }
}

TEST(PurchaseOrderModel, MoneyValuesMultiplyByTheOrderedQuantityAsANumber) {
    PurchaseOrderItem i = line("p", 150);
    i.unitPrice = 1000;
    i.freightAmount = 33;
    i.discountAmount = 999; // the order currency's; not used
    i.localCurrency.discountAmount = 200;
    i.totalLinePrice = 1200;
    EXPECT_EQ(i.totalCostBeforeFreightAndDiscount(), Price::fromInt(1500));
    EXPECT_EQ(i.totalFreightAmount(), Price::fromInt(50)); // 49.5 rounds away from zero
    EXPECT_EQ(i.totalDiscountAmount(), Price::fromInt(300));
    EXPECT_EQ(i.totalCostWithFreightWithoutDiscount(), Price::fromInt(1500));
    i.quantityOrdered = 200;
    EXPECT_EQ(i.totalCostBeforeFreightAndDiscount(), Price::fromInt(2000));

    PurchaseOrder order;
    order.freight = 100;
    PurchaseOrderItem other = line("q");
    other.totalLinePrice = 800;
    i.localCurrency.totalLinePrice = 70;
    other.localCurrency.totalLinePrice = 30;
    order.items = {i, other};
    EXPECT_EQ(order.totalCost(), 2000);
    EXPECT_EQ(order.totalCostWithoutFreight(), 1900);
    EXPECT_EQ(order.totalCostInLocalCurrency(), 100);
}

TEST(PurchaseOrderModel, UnhandledReservationsNeedGoodsInAndAPurchaseOrderReservation) {
    using T = SalesReservationTypeENUM;
    const struct {
        QList<OrderItemReservation> reservations;
        qint64 received;
        bool has;
        bool unhandled;
    } cases[] = {
        {{reservation(T::purchaseorder)}, 0, true, false},
        {{reservation(T::purchaseorder)}, 1, true, true},
        {{reservation(T::purchaseOrderConfirmed)}, 100, true, true},
        {{reservation(T::warehouse)}, 1, true, false},
        {{reservation(T::warehouse)}, 500, true, false},
        {{reservation(T::requestPurchaseorder)}, 100, false, false},
        {{}, 100, false, false},
    };
    for (const auto &c : cases) {
        PurchaseOrderItem i = line("p");
        i.reservations = c.reservations;
        i.quantityReceived = c.received;
        EXPECT_EQ(i.hasReservations(), c.has) << c.received;
        EXPECT_EQ(i.hasUnhandledReservations(), c.unhandled) << c.received;
        PurchaseOrder order;
        order.items = {line("x"), i};
        EXPECT_EQ(order.hasUnhandledReservations(), c.unhandled);
    }
}

TEST(PurchaseOrderModel, ReceivedReceivementUidsReadTheLineStatusLeniently) {
    PurchaseOrderItem i = line("p");
    i.receivementItems = {receivementLine("A", "received"), receivementLine("B", " Received "),
                          receivementLine("C", "pending"), receivementLine("D", ""),
                          receivementLine("A", "RECEIVED")};
    EXPECT_EQ(i.receivedReceivementUids(), (QList<QString>{"A", "B"}));
    EXPECT_TRUE(i.hasReceivements());
    EXPECT_FALSE(i.hasOnlyConfirmedReceivements());
    i.receivementItems = {receivementLine("A", "", ReceivementStatusENUM::confirmed)};
    EXPECT_TRUE(i.hasOnlyConfirmedReceivements());
    EXPECT_FALSE(line("p").hasOnlyConfirmedReceivements());
}

TEST(PurchaseOrderModel, PackageComponentsAreNeverTheItemButCountInTheSums) {
    PurchaseOrderItem component = line("p", 100);
    component.purchaseOrderItemUid = "component";
    component.purchaseOrderItemLinks = {{"package", PurchaseOrderLinkTypeResponseENUM::package}};
    component.reservations = {reservation(SalesReservationTypeENUM::warehouse, 40)};
    PurchaseOrderItem package = line("p", 200);
    package.purchaseOrderItemUid = "package";
    package.purchaseOrderItemLinks = {{"component", PurchaseOrderLinkTypeResponseENUM::packageComponent}};
    package.reservations = {reservation(SalesReservationTypeENUM::purchaseorder, 60),
                            reservation(SalesReservationTypeENUM::none, 10)};
    PurchaseOrder order;
    order.items = {component, package, line("q")};

    EXPECT_TRUE(component.hasPackageParentLink());
    EXPECT_EQ(component.packageParentPurchaseOrderItemUid(), QString("package"));
    EXPECT_FALSE(package.hasPackageParentLink());
    EXPECT_TRUE(package.isPackageProduct());
    EXPECT_EQ(order.getItem("p")->purchaseOrderItemUid, "package");
    EXPECT_EQ(order.getQuantityOrderedOfItem("p"), 300);
    EXPECT_EQ(order.getQuantityReservedOfItem("p"), 110);
    EXPECT_EQ(order.reservationsCount(), 3);
    EXPECT_TRUE(order.hasProduct("q"));
    EXPECT_FALSE(order.hasProduct("r"));
}

TEST(PurchaseOrderModel, ReceivedDetailsTakeTheLocalUnitCostOnlyWithALocalUnitPrice) {
    PurchaseOrderItem local = line("a");
    local.productName = "Alpha";
    local.productSku = "A-1";
    local.quantityReceived = 150;
    local.unitCost = 1111;
    local.localCurrency.unitPrice = 5000;
    local.localCurrency.unitCost = 4000;
    local.receivementItems = {receivementLine("r", "received")};
    PurchaseOrderItem own = local;
    own.productUid = "b";
    own.localCurrency.unitPrice = 0;
    PurchaseOrderItem nothingReceived = local;
    nothingReceived.quantityReceived = 0;
    PurchaseOrderItem noReceivements = local;
    noReceivements.receivementItems = {};
    PurchaseOrder order;
    order.items = {local, nothingReceived, own, noReceivements};

    EXPECT_EQ(
        order.getReceivedProductQuantityDetails(),
        (QList<ProductQuantityDetails>{{"a", "Alpha", "A-1", 150, 4000}, {"b", "Alpha", "A-1", 150, 1111}}));
    const ProductQuantityDetails details{"a", "Alpha", "A-1", 150, 4000};
    EXPECT_EQ(details.copyWith(50), (ProductQuantityDetails{"a", "Alpha", "A-1", 50, 4000}));
    EXPECT_EQ(details.copyWith(std::nullopt), details);
}

TEST(PurchaseOrderModel, ALineReadsItsReservedQuantityFromItsReservations) {
    api::PurchaseOrderItemResponseSchema schema;
    schema.quantityReserved = 9999;
    schema.expectedDeliveryDate = DateTime::fromQDateTime(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    api::OrderItemReservationSchema r;
    r.quantity = 150;
    r.orderNumber = "4711";
    r.reservationType = api::SalesReservationTypeENUM::purchaseorderConfirmed;
    schema.reservations = {r, r};
    schema.productSerialNoRequired = api::SerialNoRequiredENUM::onReceive;
    const PurchaseOrderItem i = PurchaseOrderItem::fromTeskalCore(schema);
    EXPECT_EQ(i.quantityReserved(), 300);
    EXPECT_EQ(i.reservations[0].reservationType, SalesReservationTypeENUM::purchaseOrderConfirmed);
    EXPECT_FALSE(i.expectedDeliveryDate);
    EXPECT_TRUE(i.isSerialnumberRequiredOnReceive());
}

TEST(PurchaseOrderModel, InterStoreReservationTexts) {
    LocalizationScope scope(Locale(QStringLiteral("en")));
    using T = SalesReservationTypeENUM;
    SalesReservationDetails purchaseOrder;
    purchaseOrder.purchaseOrder = SalesReservationPurchaseOrder{"po", "poi", std::nullopt, "PO-17", 100, ""};
    SalesReservationDetails warehouse;
    warehouse.warehouse = SalesReservationWarehouse{"Hovedlager"};
    const struct {
        T type;
        SalesReservationDetails details;
        const char *text;
    } cases[] = {
        {T::warehouse, warehouse, "Reserved against Hovedlager"},
        {T::warehouse, {}, "Reserved against "},
        {T::purchaseorder, purchaseOrder, "Reserved against purchase order PO-17"},
        {T::purchaseOrderConfirmed, {}, "Reserved against purchase order "},
        {T::requestPurchaseorder, purchaseOrder, "Reserved against requested order"},
        {T::none, purchaseOrder, ""},
        {T::unknown, warehouse, ""},
    };
    for (const auto &c : cases) {
        InterStoreSalesOrderItem item;
        item.reservationType = c.type;
        item.reservationDetails = c.details;
        EXPECT_EQ(item.reservationDetailsText(), c.text);
    }

    PurchaseOrderItem i = line("p");
    EXPECT_FALSE(i.hasInterStoreReservationDetails());
    i.interStoreSalesOrder = InterStoreSalesOrderItem{};
    i.interStoreSalesOrder->reservationType = T::requestPurchaseorder;
    EXPECT_TRUE(i.hasInterStoreReservationDetails());
    EXPECT_FALSE(i.hasInterStoreReservationPurchaseOrder());
    i.interStoreSalesOrder->reservationDetails = purchaseOrder;
    EXPECT_TRUE(i.hasInterStoreReservationPurchaseOrder());
    i.interStoreSalesOrder->reservationDetails.purchaseOrder->purchaseOrderItemUid = "";
    EXPECT_FALSE(i.hasInterStoreReservationPurchaseOrder());
}

PurchaseRequestProduct requestProduct(qint64 total, QList<QPair<qint64, QString>> lines) {
    PurchaseRequestProduct p;
    p.productUid = "p";
    p.totalQuantityOrdered = total;
    PurchaseRequestOrder order;
    order.orderUid = "o";
    int n = 0;
    for (const auto &[quantity, note] : lines)
        order.items.append({"oi" + QString::number(++n), quantity, note, n});
    p.orders = {order};
    return p;
}

PurchaseOrderItemCreate requestLine(qint64 quantity, std::optional<QString> note = {}) {
    PurchaseOrderItemCreate c;
    c.productUid = "p";
    c.quantityOrdered = quantity;
    c.note = note;
    return c;
}

TEST(PurchaseRequests, NotedRequestsGetLinesOfTheirOwnAndTheRestOneLine) {
    const struct {
        PurchaseRequestProduct product;
        bool onlyWithNote;
        QList<PurchaseOrderItemCreate> lines;
    } cases[] = {
        {requestProduct(500, {{200, "X"}, {300, ""}}), false, {requestLine(200, "X"), requestLine(300)}},
        {requestProduct(500, {{200, "X"}, {300, ""}}), true, {requestLine(200, "X")}},
        {requestProduct(500, {{200, "X"}, {300, "Y"}}),
         false,
         {requestLine(200, "X"), requestLine(300, "Y")}},
        // The backend's total is smaller than the noted lines: no negative rest.
        {requestProduct(300, {{200, "X"}, {300, "Y"}}),
         false,
         {requestLine(200, "X"), requestLine(300, "Y")}},
        {requestProduct(400, {{100, ""}, {300, ""}}), false, {requestLine(400)}},
        {requestProduct(0, {}), false, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.product.toPurchaseOrderItemCreate(c.onlyWithNote), c.lines)
            << c.product.totalQuantityOrdered << " only noted " << c.onlyWithNote;

    const PurchaseRequestProduct p = requestProduct(900, {{200, "X"}, {300, ""}, {400, "Z"}});
    EXPECT_TRUE(p.hasOrderItemsWithNote());
    EXPECT_EQ(p.quantityOrderedWithNote(), 600);
    EXPECT_EQ(p.orderItemsWithNote().size(), 2);
    EXPECT_FALSE(requestProduct(100, {{100, ""}}).hasOrderItemsWithNote());
}

TEST(PurchaseOrderRequests, SendOnlyWhatIsSet) {
    PurchaseOrderUpdate status;
    status.status = PurchaseOrderStatusENUM::sentToSupplier;
    status.supplierUid = "sup";
    EXPECT_EQ(written(status.toTeskalCore()), R"({"status":"SENT_TO_SUPPLIER","supplierUid":"sup"})");

    PurchaseOrderUpdate address;
    address.supplierUid = "sup";
    address.invoiceAddress = PurchaseOrderUpdateInvoiceAddress::fromPurchaseOrderInvoiceAddress(std::nullopt);
    EXPECT_EQ(
        written(address.toTeskalCore()),
        R"({"supplierUid":"sup","invoiceAddress":{"companyName":"","address":"","postalCode":"","city":"","countryCode":"","vatNumber":"","email":""}})");

    PurchaseOrderCreate create;
    create.supplierUid = "sup";
    EXPECT_EQ(
        written(create.toTeskalCore()),
        R"({"deliveryAddress":"","deliveryCity":"","deliveryName":"","deliveryPostalCode":"","supplierUid":"sup"})");
    create.autoOrderProposal = PurchaseOrderCreateAutoOrderProposal{"W", false};
    EXPECT_EQ(written(*create.toTeskalCore().autoOrderProposal),
              R"({"warehouseUid":"W","countReservedItems":false,"honorTradeUnits":true})");

    PurchaseOrderItemCreate item = requestLine(100);
    item.expectedDeliveryDate = local(QDate(2026, 3, 3), QTime(15, 30));
    EXPECT_EQ(written(item.toTeskalCore()),
              R"({"productUid":"p","quantityOrdered":100,"expectedDeliveryDate":"2026-03-03"})");

    PurchaseOrderItemUpdate reorder;
    reorder.sortOrder = 3;
    EXPECT_EQ(written(reorder.toTeskalCore()), R"({"sortOrder":3})");

    PurchaseOrderTenantSearch search;
    search.organizationUids = {"org"};
    EXPECT_EQ(written(search.toTeskalCore()), R"({"orderStatuses":[],"organizationUids":["org"]})");
    // The backend's unknown member cannot go out in a list: it is dropped.
    search.orderStatuses = QList<PurchaseOrderStatusENUM>{
        PurchaseOrderStatusENUM::received, PurchaseOrderStatusENUM::unknown, PurchaseOrderStatusENUM::new_};
    EXPECT_EQ(written(search.toTeskalCore()),
              R"({"orderStatuses":["RECEIVED","NEW"],"organizationUids":["org"]})");
}

TEST(IncomingGoods, OwnLinesAndOtherStoresLinesMakeRowsOfOneShape) {
    PurchaseOrder order;
    order.storeUid = "s1";
    order.purchaseNumber = "P-1";
    order.createdBy = "Kari";
    order.externalId = "ext";
    PurchaseOrderItem i = line("p", 1000);
    i.quantityReceived = 300;
    i.reservations = {reservation(SalesReservationTypeENUM::purchaseorder, 100, ""),
                      reservation(SalesReservationTypeENUM::purchaseorder, 100, ""),
                      reservation(SalesReservationTypeENUM::purchaseorder, 150, "4711"),
                      reservation(SalesReservationTypeENUM::warehouse, 200, "4712")};
    i.receivementItems = {receivementLine("r1", "", ReceivementStatusENUM::confirmed, 200),
                          receivementLine("r2", "", ReceivementStatusENUM::received, 300)};
    const PurchaseOrderItemWithOrderInfo own = PurchaseOrderItemWithOrderInfo::fromPurchaseOrder(i, order);
    EXPECT_EQ(own.quantityReserved, 550);
    EXPECT_EQ(own.quantityAvailable, 150);
    EXPECT_EQ(own.quantityConfirmed, 200);
    EXPECT_EQ(own.reservationLabels, (QList<QString>{"4711 (1.5)", "4712 (2)"}));
    EXPECT_EQ(own.createdBy, "Kari");
    EXPECT_EQ(own.externalId, "ext");
    i.reservations = {reservation(SalesReservationTypeENUM::purchaseorder, 800)};
    EXPECT_EQ(PurchaseOrderItemWithOrderInfo::fromPurchaseOrder(i, order).quantityAvailable, -100);

    InterStorePurchaseAvailability other;
    other.sellerStoreUid = "s2";
    other.quantityAvailable = 700;
    other.expectedDelivery = local(QDate(2026, 1, 5), QTime(0, 0));
    other.receivements = {{ReceivementStatusENUM::confirmed, 200}, {ReceivementStatusENUM::received, 300}};
    EXPECT_EQ(other.quantityConfirmed(), 200);
    const PurchaseOrderItemWithOrderInfo row =
        PurchaseOrderItemWithOrderInfo::fromInterStoreAvailability(other);
    EXPECT_EQ(row.storeUid, "s2");
    EXPECT_EQ(row.quantityAvailable, 700);
    EXPECT_EQ(row.quantityConfirmed, 200);
    EXPECT_EQ(row.expectedDeliveryDate, other.expectedDelivery);
    EXPECT_TRUE(row.createdBy.isEmpty() && row.externalId.isEmpty() && row.reservationLabels.isEmpty());
    EXPECT_FALSE(row.createdAt || row.reserveAfter || row.orderCreatedAt);
    EXPECT_TRUE(row.isAvailableForReservation());

    InterStorePurchaseSearch search{QString("p"), QString("s1"), {"sup"}};
    EXPECT_EQ(written(search.toTeskalCore()), R"({"productUid":"p","storeUid":"s1","supplierUids":["sup"]})");
}

TEST(SupplierRequests, CreationSendsWhatIsGivenAndChangesNeverTheContact) {
    SupplierCreate create;
    create.name = "Leverandør";
    create.countryCode = "NO";
    EXPECT_EQ(written(create.toTeskalCore()), R"({"countryCode":"NO","name":"Leverandør"})");

    SupplierUpdate update;
    update.name = "L";
    update.countryCode = "SE";
    update.address = QString("");
    update.fixedDiscountRate = 250;
    EXPECT_EQ(written(update.toTeskalCore()),
              R"({"address":"","countryCode":"SE","name":"L","fixedDiscountRate":250})");

    EXPECT_EQ(written(SupplierProductUpdate{0, "S-1"}.toTeskalCore()),
              R"({"purchasePrice":0,"supplierSku":"S-1"})");
}

TEST(ReceivementRequests, UnitCostAndStatus) {
    ReceivementItemCreate create{"poi", 100, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(written(create.toTeskalCore()), R"({"purchaseOrderItemUid":"poi","quantity":100})");
    create.unitCost = 0;
    create.serialnumber = QString("SN1");
    EXPECT_EQ(written(create.toTeskalCore()),
              R"({"purchaseOrderItemUid":"poi","quantity":100,"serialnumber":"SN1","unitCost":0})");
    ReceivementItemUpdate update{"poi", 200, std::nullopt, 0, std::nullopt};
    EXPECT_EQ(written(update.toTeskalCore()),
              R"({"purchaseOrderItemUid":"poi","quantity":200,"unitCost":0})");

    ReceivementCreate receivement;
    receivement.status = ReceivementStatusENUM::confirmed;
    receivement.purchaseOrderUid = "po";
    receivement.warehouseUid = "w";
    receivement.items = {create};
    EXPECT_EQ(
        written(receivement.toTeskalCore()),
        R"({"items":[{"purchaseOrderItemUid":"poi","quantity":100,"serialnumber":"SN1","unitCost":0}],"purchaseOrderUid":"po","status":"CONFIRMED","warehouseUid":"w"})");
    ReceivementUpdate change;
    change.status = ReceivementStatusENUM::received;
    EXPECT_EQ(written(change.toTeskalCore()), R"({"status":"RECEIVED"})");
}

TEST(ReceivementModel, TheBackendsMinimumDateReadsAsNone) {
    api::ReceivementResponseSchema schema;
    const DateTime minimum = DateTime::fromQDateTime(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    const DateTime real = local(QDate(2026, 2, 1), QTime(8, 0));
    schema.expectedArrival = minimum;
    schema.expectedDispatch = real;
    schema.receivedAt = minimum;
    schema.status = api::ReceivementStatusENUM::confirmed;
    const Receivement r = Receivement::fromTeskalCore(schema);
    EXPECT_FALSE(r.expectedArrival);
    EXPECT_EQ(r.expectedDispatch, real);
    EXPECT_FALSE(r.receivedAt);
    EXPECT_EQ(r.status, ReceivementStatusENUM::confirmed);
}

} // namespace

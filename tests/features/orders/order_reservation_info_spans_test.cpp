// Reservation runs of an order line: warehouse, stock, purchase orders, receivements, other stores.
#include "features/orders/utils/order_reservation_info_spans.h"

#include "data/models/order/order_item.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

namespace palvik {
namespace {

// Each run as text, "*" around semi-bold ones and "[red]"/"[green]" for the status colours.
QString describe(const QList<SimpleTextSpanItem> &runs) {
    QStringList parts;
    for (const SimpleTextSpanItem &run : runs) {
        QString text = run.text;
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        if (run.style && run.style->weight == 600) text = QLatin1Char('*') + text + QLatin1Char('*');
        if (run.style && run.style->color == QColor::fromRgba(kPurchaseArrivedColor))
            text += QStringLiteral("[green]");
        if (run.style && run.style->color == QColor::fromRgba(kPurchaseUnconfirmedColor))
            text += QStringLiteral("[red]");
        parts.append(text);
    }
    return parts.join(QLatin1Char('/'));
}

DateTime day(int y, int m, int d) {
    return *DateTime::fromFields({.year = y, .month = m, .day = d, .hour = 12}, false);
}

OrderItem reservedLine(SalesReservationTypeENUM type) {
    OrderItem item;
    item.orderItemUid = "l1";
    item.quantityOrdered = 200;
    item.reservationType = type;
    item.productType = ProductTypeENUM::stock;
    item.quantityReserved = 200;
    item.reservationDetails.warehouse = SalesReservationWarehouse{"Main stock"};
    return item;
}

SalesReservationPurchaseOrder purchaseOrder(const QString &number, const QString &externalId = {}) {
    SalesReservationPurchaseOrder po;
    po.purchaseOrderNumber = number;
    po.externalId = externalId;
    po.expectedDeliveryDate = day(2026, 3, 5);
    return po;
}

class ReservationInfoSpans : public ::testing::Test {
protected:
    LocalizationScope english{Locale(QStringLiteral("en"))};
};

TEST_F(ReservationInfoSpans, WarehouseRunsInSentenceAndOnOneLine) {
    OrderItem warehouse = reservedLine(SalesReservationTypeENUM::warehouse);
    warehouse.reservationDetails.purchaseOrder = purchaseOrder("PO7");
    SalesReservationInterStorePurchaseOrder interStore;
    interStore.storeName = "Bergen";
    interStore.purchaseOrderNumber = "IS3";
    warehouse.reservationDetails.interStorePurchaseOrder = interStore;

    EXPECT_EQ(describe(orderReservationInfoSpans(warehouse, {.inSentence = true, .stockQuantity = 300})),
              "*Main stock*/\\n/3 pcs in stock/\\n/via purchase/*PO7*/\\n/via purchase/*IS3*/in Bergen");
    EXPECT_EQ(describe(orderReservationInfoSpans(warehouse, {.allowMultipleLines = false})),
              "Main stock/|/via purchase/*PO7*/|/via purchase/*IS3*/in Bergen");

    // A line handed out in full shows no stock.
    OrderItem handedOut = reservedLine(SalesReservationTypeENUM::warehouse);
    handedOut.quantityDelivered = 200;
    EXPECT_EQ(describe(orderReservationInfoSpans(handedOut, {.stockQuantity = 300})), "Main stock");
}

TEST_F(ReservationInfoSpans, PurchaseRequestPurchaseOrderAndOtherTypes) {
    EXPECT_EQ(
        describe(orderReservationInfoSpans(reservedLine(SalesReservationTypeENUM::requestPurchaseorder))),
        "Requested order");
    EXPECT_EQ(describe(orderReservationInfoSpans(reservedLine(SalesReservationTypeENUM::requestPurchaseorder),
                                                 {.inSentence = true})),
              "*requested order*");
    EXPECT_TRUE(orderReservationInfoSpans(reservedLine(SalesReservationTypeENUM::unknown)).isEmpty());

    // The number with its external id is the semi-bold part; no receivement: unconfirmed in red.
    OrderItem onOrder = reservedLine(SalesReservationTypeENUM::purchaseorder);
    onOrder.reservationDetails.purchaseOrder = purchaseOrder("PO7", "EXT-1");
    EXPECT_EQ(describe(orderReservationInfoSpans(onOrder, {.showColorsForPurchaseOrderStatus = true})),
              "Purchase/*PO7 (EXT-1)*/\\n/Sent to supplier (Unconfirmed)[red]/*05.03.2026*[red]");

    SalesReservationReceivement arrived;
    arrived.receivedAt = day(2026, 3, 9);
    arrived.expectedArrival = day(2026, 3, 7);
    arrived.supplierOrderReference = "S-9";
    onOrder.reservationDetails.receivement = arrived;
    SalesReservationInterStorePurchaseOrder interStore;
    interStore.storeName = "Bergen";
    onOrder.reservationDetails.interStorePurchaseOrder = interStore;
    EXPECT_EQ(describe(orderReservationInfoSpans(
                  onOrder, {.allowMultipleLines = false, .showColorsForPurchaseOrderStatus = true})),
              "Purchase/*PO7 (EXT-1)*/|/Arrived[green]/*09.03.2026*[green]/|/Supp. ref./*S-9*/|/via Bergen/"
              "|/Unconfirmed[red]/");
}

TEST_F(ReservationInfoSpans, PurchaseDateAndLabelPrefersReceivedThenArrivalThenDispatch) {
    SalesReservationReceivement receivement;
    receivement.expectedDispatch = day(2026, 1, 2);
    EXPECT_EQ(purchaseDateAndLabel(receivement, day(2026, 5, 5)),
              std::make_pair(std::optional<QString>("02.01.2026"), QString("Confirmed dispatch")));
    receivement.expectedArrival = day(2026, 1, 3);
    EXPECT_EQ(purchaseDateAndLabel(receivement, std::nullopt).second, "Confirmed");
    EXPECT_EQ(purchaseDateAndLabel(std::nullopt, std::nullopt),
              std::make_pair(std::optional<QString>(), QString("Unconfirmed")));
}

TEST_F(ReservationInfoSpans, InstalledIntoTheKit) {
    installOrderReservationInfoSpans();
    EXPECT_EQ(describe(reservationInfoSpans(nullptr, reservedLine(SalesReservationTypeENUM::none))),
              "Main stock");
    ReservationInfoSpansProvider::install(nullptr);
}

} // namespace
} // namespace palvik

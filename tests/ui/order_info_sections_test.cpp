// Order and receipt information, deviations and handlings sections.
#include "core/ui/orders/global_order_deviations_section_widget.h"
#include "core/ui/orders/global_order_info_section_widget.h"

#include "kit_panel.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

namespace palvik::test {
namespace {

using R = GlobalOrderInfoRow;

class OrderInfoSectionsTest : public KitPanelTest {};

DateTime at(int day) {
    return *DateTime::fromFields({.year = 2026, .month = 3, .day = day, .hour = 10}, true);
}

Order sampleOrder() {
    Order order;
    order.orderNumber = "10042";
    order.storeName = "Oslo City";
    order.tenantUserDisplayName = "Kari";
    order.type = OrderTypeENUM::order;
    order.settleState = OrderSettleStateENUM::complete;
    order.deliveryState = OrderDeliveryStateENUM::inProgress;
    order.orderTotals.grandTotal = 123450;
    order.storedCreatedAt = at(2);
    order.validUntil = at(20); // not an offer: not shown
    order.externalIds = {{"erp", "ERP id", "E-1", ExternalIdVisibilityENUM::external},
                         {"web", "", "", ExternalIdVisibilityENUM::external}};
    return order;
}

TEST_F(OrderInfoSectionsTest, InfoRowsFollowTheCallersOrderAndEmptyRowsAreHidden) {
    Order order = sampleOrder();
    const QList<R> rows{R::paymentState, R::deliveryState, R::total,      R::prePaid,    R::seller,
                        R::created,      R::store,         R::validUntil, R::externalIds};
    auto *details = new GlobalOrderInfoSectionWidget(order, rows);
    auto *payment = new GlobalOrderInfoSectionWidget(order, {R::store, R::seller, R::orderNumber});

    Order offer = sampleOrder();
    offer.type = OrderTypeENUM::offer;
    Settlement prePayment;
    prePayment.settlementCode = SettlementCodeENUM::prePayment;
    prePayment.state = SettlementStateENUM::complete;
    prePayment.amount = -5000;
    offer.settlements = {prePayment};
    auto *offerInfo = new GlobalOrderInfoSectionWidget(offer, {R::prePaid, R::validUntil});
    show({details, payment, offerInfo});

    EXPECT_EQ(details->rowLabels(),
              (QStringList{"Payment", "Delivery", "Total", "Seller", "Created", "Store", "ERP id"}));
    EXPECT_EQ(payment->rowLabels(), (QStringList{"Store", "Seller", "Order"}));
    EXPECT_EQ(offerInfo->rowLabels(), (QStringList{"Prepaid", "Valid until"}));
}

TEST_F(OrderInfoSectionsTest, StateChipColoursAndReceiptRows) {
    EXPECT_EQ(orderStateChipColors(true, false),
              (OrderStateChipColors{QColor(0xFFDAF1E2), QColor(0xFF066F2C)}));
    EXPECT_EQ(orderStateChipColors(false, true),
              (OrderStateChipColors{QColor(0xFFF7E8D3), QColor(0xFF8F6600)}));
    {
        ClassicTheme classic;
        EXPECT_EQ(orderStateChipColors(true, false).background, QColor(0xFF089F3F));
    }

    ReceiptResponse receipt;
    receipt.orderNumber = "10042";
    receipt.settleState = ReceiptStateENUM::inProgress;
    receipt.externalIds = {{"pos", "", "P-7", ExternalIdVisibilityENUM::internal}};
    auto *open = new GlobalReceiptInfoSectionWidget(receipt);
    receipt.settleState = ReceiptStateENUM::complete;
    receipt.storeName = "Bergen";
    auto *settled = new GlobalReceiptInfoSectionWidget(receipt);
    show({open, settled});
    EXPECT_EQ(open->rowLabels(), (QStringList{"Order", "Settlement", "Delivery", "Total", "pos"}));
    EXPECT_EQ(settled->rowLabels(),
              (QStringList{"Order", "Store", "Settlement", "Delivery", "Total", "Seller", "Settled", "pos"}));
}

TEST_F(OrderInfoSectionsTest, DeviationsSkipMissingLinesAndEmptySectionsHide) {
    Order order = sampleOrder();
    OrderItem line;
    line.orderItemUid = "l1";
    line.name = "Sofa";
    line.sku = "S-100";
    line.quantityOrdered = 200;
    OrderItem noSku = line;
    noSku.orderItemUid = "l2";
    noSku.sku.clear();
    noSku.quantityOrdered = 150;
    order.items = {line, noSku};
    order.deviations = {{OrderDeviationTypeENUM::deliveryDateLate, {"gone", "l1", "l2"}, {}, "Truck delayed"},
                        {OrderDeviationTypeENUM::pickupDeadlinePassed, {"gone"}, {}, ""}};
    auto *deviations = new GlobalOrderDeviationsSectionWidget(order);
    auto *noDeviations = new GlobalOrderDeviationsSectionWidget(sampleOrder());
    auto *noHandlings = new GlobalOrderHandlingsSectionWidget({});
    show({deviations, noDeviations, noHandlings});

    ASSERT_EQ(deviations->rowTexts().size(), 2);
    EXPECT_EQ(deviations->rowTexts()[0],
              (QStringList{"Truck delayed", "2 pcs · Sofa · S-100", "1,5 pcs · Sofa"}));
    EXPECT_TRUE(deviations->rowTexts()[1].isEmpty());
    EXPECT_FALSE(noDeviations->isVisible());
    EXPECT_FALSE(noHandlings->isVisible());
}

TEST_F(OrderInfoSectionsTest, Screenshot) {
    for (const bool classic : {false, true}) {
        std::optional<ClassicTheme> theme;
        if (classic) theme.emplace();
        Order order = sampleOrder();
        OrderItem line;
        line.orderItemUid = "l1";
        line.name = "Sofa";
        line.quantityOrdered = 100;
        order.items = {line};
        order.deviations = {{OrderDeviationTypeENUM::deliveryDateLate, {"l1"}, {}, "Truck delayed"}};
        OrderHandling handling;
        handling.name = "Assembly";
        handling.state = HandlingStateENUM::inProgress;
        ReceiptResponse receipt;
        receipt.orderNumber = "10042";
        receipt.settleState = ReceiptStateENUM::complete;
        receipt.grandTotal = -5000;
        show({new GlobalOrderInfoSectionWidget(order,
                                               {R::orderNumber, R::paymentState, R::deliveryState, R::total,
                                                R::seller, R::created, R::store, R::externalIds}),
              new GlobalReceiptInfoSectionWidget(receipt), new GlobalOrderDeviationsSectionWidget(order),
              new GlobalOrderHandlingsSectionWidget({handling})},
             560);
        saveScreenshot(panel, classic ? "order_info_sections_classic" : "order_info_sections");
        root.host->topRoute()->dismiss();
        settle();
    }
}

} // namespace
} // namespace palvik::test

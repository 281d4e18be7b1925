// Totals row, payments, receipts and receipt tasks sections of the read-only order views.
#include "core/ui/orders/global_order_receipts_section_widget.h"
#include "core/ui/orders/global_order_settlements_section_widget.h"
#include "core/ui/orders/global_order_totals_row_widget.h"
#include "core/ui/orders/global_receipt_tasks_section_widget.h"
#include "core/ui/orders/gross_profit_widget.h"
#include "core/ui/orders/seller_name_widget.h"

#include "core/day_boundaries.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_calendar_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "kit_panel.h"
#include "local_days.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {

using LineKind = GlobalOrderTotalsLineKind;

class OrderMoneySectionsTest : public KitPanelTest {};

Settlement settlement(const QString &uid, SettlementCodeENUM code, qint64 amount, const QString &receipt = "r1",
                      int minute = 0) {
    Settlement s;
    s.settlementUid = uid;
    s.settlementCode = code;
    s.settlementName = code == SettlementCodeENUM::prePayment ? "Prepayment" : "Card";
    s.amount = amount;
    s.state = SettlementStateENUM::complete;
    s.orderReceiptUid = receipt;
    s.createdAt = *DateTime::fromFields({.year = 2026, .month = 3, .day = 2, .hour = 10, .minute = minute}, true);
    return s;
}

QStringList kinds(const QList<GlobalOrderTotalsLine> &lines) {
    QStringList out;
    for (const GlobalOrderTotalsLine &line : lines)
        out.append(line.label + "=" + line.amount);
    return out;
}

TEST_F(OrderMoneySectionsTest, TotalsLinesFollowTheirConditionsAndColours) {
    GlobalOrderTotalsRowArgs args{.values = {.total = -25000, .totalDiscount = 1000}, .paid = -10000, .outstanding = 0};
    QList<GlobalOrderTotalsLine> lines = GlobalOrderTotalsRowWidget::linesFor(args);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], (GlobalOrderTotalsLine{LineKind::total, "Total", "-250,00", QColor(0xFFD5110F)}));
    EXPECT_EQ(lines[1].color, QColor(0xFF089F3F));
    EXPECT_EQ(lines[2], (GlobalOrderTotalsLine{LineKind::paid, "Paid out", "-100,00", QColor(0xFF066F2C)}));

    // A paid amount of 0 and an outstanding amount of 0 show nothing; pre-paid brings its remaining.
    args = {.values = {.total = 50000, .totalPrePaid = 20000},
            .paid = 0,
            .outstanding = 3000,
            .prePaidRemaining = 30000,
            .remaining = 30000,
            .change = 500};
    EXPECT_EQ(kinds(GlobalOrderTotalsRowWidget::linesFor(args)),
              (QStringList{"Total=500,00", "Outstanding=30,00", "Prepaid=200,00", "Remaining=300,00",
                           "Remaining amount=300,00", "Back=5,00"}));

    // A receipt has no pre-paid lines, whatever the caller passes.
    ReceiptResponse receipt;
    receipt.grandTotal = 50000;
    receipt.totals.totalDiscount = 0;
    args.values = GlobalOrderTotalsValues::fromReceipt(receipt, true);
    args.outstanding.reset();
    EXPECT_EQ(kinds(GlobalOrderTotalsRowWidget::linesFor(args)),
              (QStringList{"Total=500,00", "Remaining amount=300,00", "Back=5,00"}));
    EXPECT_TRUE(args.values.vatFree);
}

TEST_F(OrderMoneySectionsTest, OrderValuesTakeThePaymentTotalAndTheWholeOrderReason) {
    Order order;
    order.type = OrderTypeENUM::payment;
    order.orderTotals.grandTotal = 99900;
    order.settlementTotals.totals = 40000;
    OrderDiscount campaign;
    campaign.scope = DiscountScopeENUM::wholeOrder;
    campaign.origin = DiscountOriginENUM::campaign;
    campaign.discountReasonCode = "C";
    OrderDiscount line;
    line.scope = DiscountScopeENUM::specificLine;
    line.discountReference = "LINE";
    OrderDiscount staff;
    staff.scope = DiscountScopeENUM::wholeOrder;
    staff.discountReasonCode = "STAFF";
    staff.discountReference = "REF-1";
    order.discounts = {campaign, line, staff};
    DeviceReasons reasons;
    reasons.discountReasons = {{"STAFF", "Staff discount"}};

    GlobalOrderTotalsValues values = GlobalOrderTotalsValues::fromOrder(order, reasons);
    EXPECT_EQ(values.total, 40000);
    EXPECT_EQ(values.orderDiscountReasonLine, "Staff discount | REF-1");

    order.type = OrderTypeENUM::order;
    order.discounts = {campaign, line};
    values = GlobalOrderTotalsValues::fromOrder(order, reasons);
    EXPECT_EQ(values.total, 99900);
    EXPECT_EQ(values.orderDiscountReasonLine, std::nullopt);
}

TEST_F(OrderMoneySectionsTest, HoldButtonsReportOnlyWhileHeld) {
    QList<bool> grossProfit, sellers;
    auto *row = new GlobalOrderTotalsRowWidget({.values = {.total = 1000, .grossProfitAmount = -500},
                                                .onShowGrossProfit = [&](bool held) { grossProfit.append(held); },
                                                .onShowSellerName = [&](bool held) { sellers.append(held); }});
    show({row}, 700);
    QWindow *window = row->window()->windowHandle();
    const auto at = [](QWidget *w) { return w->mapTo(w->window(), w->rect().center()); };

    QTest::mousePress(window, Qt::LeftButton, {}, at(row->grossProfitButton()));
    EXPECT_EQ(grossProfit, (QList<bool>{true}));
    row->setShowGrossProfit(true);
    settle();
    ASSERT_NE(row->grossProfit(), nullptr);
    EXPECT_EQ(GrossProfitWidget::colorsFor(-500).text, QColor(0xFFC20A0A));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(row->grossProfitButton()));
    EXPECT_EQ(grossProfit, (QList<bool>{true, false}));
    row->setShowGrossProfit(false);
    EXPECT_EQ(row->grossProfit(), nullptr);

    // A press that is cancelled (the button goes away) also lets go.
    QTest::mousePress(window, Qt::LeftButton, {}, at(row->sellerButton()));
    row->sellerButton()->hide();
    EXPECT_EQ(sellers, (QList<bool>{true, false}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(row->sellerButton()));
    EXPECT_EQ(sellers, (QList<bool>{true, false}));
    EXPECT_EQ(row->vatFreeChip(), nullptr);
}

TEST_F(OrderMoneySectionsTest, UsedPrePaymentPairsIntoOneOrangeRowThatCannotBeRemoved) {
    int removed = 0;
    const auto section = [&](qint64 cardAmount) {
        return new GlobalOrderSettlementsSectionWidget(
            {.settlements = {settlement("pre", SettlementCodeENUM::prePayment, -50000, "r1", 0),
                             settlement("card", SettlementCodeENUM::adyenCard, cardAmount, "r1", 1)},
             .canRemove = [](const Settlement &) { return true; },
             .onRemove = [&](const Settlement &) { ++removed; }});
    };
    auto *paired = section(50000);
    auto *apart = section(40000);
    show({paired, apart}, 900);

    ASSERT_EQ(paired->rows().size(), 1);
    OrderSettlementRowWidget *row = paired->rows()[0];
    EXPECT_EQ(row->color(), QColor(0xFFB06612));
    EXPECT_EQ(row->texts(), (QStringList{"Prepayment:", "Card", "500,00"}));
    EXPECT_EQ(row->removeButton(), nullptr);

    ASSERT_EQ(apart->rows().size(), 2);
    EXPECT_EQ(apart->rows()[0]->texts(), (QStringList{"Prepayment", "-500,00"}));
    EXPECT_EQ(apart->rows()[1]->color(), QColor(0xFF066F2C));
    ASSERT_NE(apart->rows()[1]->removeButton(), nullptr);
    click(apart->rows()[1]->removeButton());
    EXPECT_EQ(removed, 1);
}

TEST_F(OrderMoneySectionsTest, SettlementRowColoursAmountsAndParameters) {
    Settlement running = settlement("s1", SettlementCodeENUM::adyenCard, 10000);
    running.state = SettlementStateENUM::inProgress;
    Settlement invoice = settlement("s2", SettlementCodeENUM::invoice, 30000, "r2", 1);
    invoice.settlementName = "Invoice";
    invoice.paymentAmount = 10000;
    invoice.creditAmount = 5000;
    invoice.currency = {12345, "EUR", 0};
    invoice.tenantUserDisplayName = "Kari";
    invoice.parameters = {{"DUE_DATE", "2026-04-15", "Due", TenantPaymentMethodParameterTypeENUM::date},
                          {"SENT", "not a date", "Sent", TenantPaymentMethodParameterTypeENUM::date},
                          {"TESKALGIFTCARD_BALANCE", "150000", "Balance", TenantPaymentMethodParameterTypeENUM::numeric},
                          {"TESKALGIFTCARD_BALANCE", "12345", "Rest", TenantPaymentMethodParameterTypeENUM::numeric},
                          {"REF", "  AB-1 ", "Reference", TenantPaymentMethodParameterTypeENUM::text}};
    auto *section = new GlobalOrderSettlementsSectionWidget(
        {.settlements = {running, invoice},
         .showBalance = [](const Settlement &s) { return s.isInvoice(); },
         .extraContent = [](const Settlement &s) -> QWidget * {
             return s.isInvoice() ? plainLabel("Invoice actions") : nullptr;
         }});
    auto *hiddenInvoice = new GlobalOrderSettlementsSectionWidget(
        {.settlements = {invoice}, .showSellerName = true, .showInvoiceAmounts = false});
    auto *empty = new GlobalOrderSettlementsSectionWidget({});
    show({section, hiddenInvoice, empty}, 1000);

    ASSERT_EQ(section->rows().size(), 2);
    EXPECT_EQ(section->rows()[0]->color(), QColor(0xFFD5110F));
    EXPECT_TRUE(section->rows()[0]->nameLabel()->font().strikeOut());
    EXPECT_FALSE(section->rows()[1]->nameLabel()->font().strikeOut());
    EXPECT_EQ(section->rows()[1]->texts(), (QStringList{"Invoice", "(123,45 EUR)", "150,00", "300,00",
                                                        "Paid in: 100,00", "Credited: 50,00", "Outstanding: 150,00"}));
    EXPECT_EQ(section->rows()[1]->parameterTexts(),
              (QStringList{"Due: 15.04.2026", "Sent: not a date", "Balance: 1 500", "Rest: 123,45",
                           "Reference: AB-1"}));
    // Without a due-date callback the due date is plain.
    EXPECT_EQ(section->rows()[1]->dueDate(), nullptr);
    EXPECT_FALSE(section->rows()[1]->seller()->isVisible());
    EXPECT_EQ(hiddenInvoice->rows()[0]->texts(), (QStringList{"Invoice", "(123,45 EUR)", "300,00"}));
    EXPECT_TRUE(hiddenInvoice->rows()[0]->seller()->isVisible());
    EXPECT_EQ(hiddenInvoice->rows()[0]->seller()->text(), "Settled by: Kari");
    EXPECT_FALSE(empty->isVisible());
    int extras = 0;
    for (const QLabel *label : section->findChildren<QLabel *>())
        extras += label->text() == "Invoice actions";
    EXPECT_EQ(extras, 1);
}

TEST_F(OrderMoneySectionsTest, DueDateCalendarSpansTheDueDateAndReportsThePick) {
    FakeTimeSource clock{localMicros(2026, 6, 1, 12)};
    struct Case {
        DateTime due, first, last;
    };
    const Case cases[] = {
        {localDay(2024, 3, 15), localDay(2024, 3, 15), localDay(2028, 1, 1)},
        {localDay(2040, 5, 5), localDay(2025, 1, 1), localDay(2040, 5, 5)},
        {localDay(2026, 8, 1), localDay(2025, 1, 1), localDay(2028, 1, 1)},
    };
    for (const Case &c : cases) {
        const auto [first, last] = OrderSettlementRowWidget::dueDateRange(c.due);
        EXPECT_EQ(calendarDate(first), calendarDate(c.first));
        EXPECT_EQ(calendarDate(last), calendarDate(c.last));
    }

    Settlement invoice = settlement("s2", SettlementCodeENUM::invoice, 30000);
    invoice.parameters = {{"DUE_DATE", "2024-03-15", "Due", TenantPaymentMethodParameterTypeENUM::date}};
    Settlement broken = invoice;
    broken.settlementUid = "s3";
    broken.parameters[0].value = "soon";
    std::optional<std::pair<QString, QDate>> changed;
    auto *section = new GlobalOrderSettlementsSectionWidget(
        {.settlements = {invoice, broken}, .onDueDateChanged = [&](const Settlement &s, const DateTime &date) {
             changed = std::pair<QString, QDate>{s.settlementUid, calendarDate(date)};
         }});
    show({section}, 900);
    ASSERT_NE(section->rows()[0]->dueDate(), nullptr);
    click(section->rows()[0]->dueDate());
    auto *calendar = root.window->findChild<GlobalCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->firstDay(), QDate(2024, 3, 15));
    EXPECT_EQ(calendar->lastDay(), QDate(2028, 1, 1));
    calendar->tapDay(QDate(2024, 3, 20));
    click(calendar->okButton());
    EXPECT_EQ(changed, (std::pair<QString, QDate>{"s2", QDate(2024, 3, 20)}));

    // An unparsable due date opens nothing.
    changed.reset();
    click(section->rows()[1]->dueDate());
    EXPECT_EQ(root.window->findChild<GlobalCalendarWidget *>(), nullptr);
    EXPECT_FALSE(changed);
}

TEST_F(OrderMoneySectionsTest, ReceiptsByStatusWithPaymentLineAndPress) {
    ReceiptResponse card;
    card.voucherNumber = "77";
    card.settleState = ReceiptStateENUM::complete;
    card.settledAt = *DateTime::fromFields({.year = 2026, .month = 3, .day = 2, .hour = 9}, true);
    card.sellerDisplayName = "Kari";
    card.grandTotal = -80000;
    Settlement invoice = settlement("i", SettlementCodeENUM::invoice, 30000);
    invoice.settlementName = "Invoice";
    Settlement cancelled = settlement("x", SettlementCodeENUM::adyenCard, 999);
    cancelled.status = SettlementStatusENUM::cancelledByUser;
    Settlement pending = settlement("p", SettlementCodeENUM::adyenCard, 111);
    pending.state = SettlementStateENUM::inProgress;
    card.settlements = {settlement("c", SettlementCodeENUM::adyenCard, 50000), cancelled, invoice, pending};
    ReceiptResponse failed = card;
    failed.voucherNumber = "78";
    failed.settleState = ReceiptStateENUM::inProgress;
    failed.orderReceiptState = OrderReceiptStateENUM::failed;
    failed.settlements.clear();

    EXPECT_EQ(GlobalOrderReceiptsSectionWidget::paymentLine(card), "Card 500,00 · Invoice 300,00 (300,00 outstanding)");

    std::optional<QString> pressed;
    using Receipts = AsyncData<QList<ReceiptResponse>>;
    auto *complete = new GlobalOrderReceiptsSectionWidget(
        {.receipts = Receipts::complete({card, failed}),
         .onReceipt = [&](const ReceiptResponse &r) { pressed = r.voucherNumber; }});
    auto *loading = new GlobalOrderReceiptsSectionWidget({.receipts = Receipts::inProgress()});
    auto *error = new GlobalOrderReceiptsSectionWidget({.receipts = Receipts::failed({})});
    auto *idle = new GlobalOrderReceiptsSectionWidget({});
    auto *none = new GlobalOrderReceiptsSectionWidget({.receipts = Receipts::complete({})});
    show({complete, loading, error, idle, none}, 800);

    EXPECT_EQ(complete->title(), "Receipts (2)");
    EXPECT_EQ(loading->title(), "Receipts");
    EXPECT_EQ(error->errorText(), "Something went wrong");
    EXPECT_FALSE(idle->isVisible());
    EXPECT_FALSE(none->isVisible());
    ASSERT_EQ(complete->rows().size(), 2);
    EXPECT_EQ(complete->rows()[0]->findChild<QLabel *>("receiptTotal")->palette().color(QPalette::WindowText),
              QColor(0xFFD5110F));
    EXPECT_EQ(complete->rows()[0]->findChild<QWidget *>("receiptFailedTaskChip"), nullptr);
    EXPECT_NE(complete->rows()[1]->findChild<QWidget *>("receiptFailedTaskChip"), nullptr);
    EXPECT_EQ(complete->rows()[1]->findChild<QLabel *>("receiptPaymentLine"), nullptr);
    click(complete->rows()[1]);
    EXPECT_EQ(pressed, "78");
}

OrderReceiptTask task(OrderReceiptTaskStatusENUM status, const QString &type = "SEND_EMAIL") {
    OrderReceiptTask t;
    t.status = status;
    t.typeText = type;
    return t;
}

TEST_F(OrderMoneySectionsTest, ReceiptTasksSummaryRetryAndColours) {
    using S = OrderReceiptTaskStatusENUM;
    using Tasks = AsyncData<QList<OrderReceiptTask>>;
    OrderReceiptTask failed = task(S::failed, "ERP_EXPORT");
    failed.attempts = {{.attempt = 2, .error = "  timeout  "}, {.attempt = 3, .error = " refused "},
                       {.attempt = 1, .error = "first"}};
    EXPECT_EQ(GlobalReceiptTasksSectionWidget::lastError(failed), "refused");
    EXPECT_EQ(GlobalReceiptTasksSectionWidget::lastError(task(S::complete)), "");

    int retries = 0;
    auto *skippedOnly = new GlobalReceiptTasksSectionWidget(
        {.tasks = Tasks::complete({task(S::skipped)}), .onRetry = [&] { ++retries; }});
    auto *withRetry = new GlobalReceiptTasksSectionWidget(
        {.tasks = Tasks::complete({failed, task(S::pending), task(S::skipped, "SKIPPED_ONE")}),
         .retryError = "Could not retry the tasks",
         .onRetry = [&] { ++retries; }});
    auto *noCallback =
        new GlobalReceiptTasksSectionWidget({.tasks = Tasks::complete({failed, task(S::pending)})});
    auto *noFailed = new GlobalReceiptTasksSectionWidget(
        {.tasks = Tasks::complete({task(S::complete), task(S::inProgress)}), .onRetry = [&] { ++retries; }});
    auto *retrying = new GlobalReceiptTasksSectionWidget(
        {.tasks = Tasks::complete({failed}), .retrying = true, .onRetry = [&] { ++retries; }});
    auto *error = new GlobalReceiptTasksSectionWidget({.tasks = Tasks::failed("Backend down")});
    show({skippedOnly, withRetry, noCallback, noFailed, retrying, error}, 700);

    EXPECT_FALSE(skippedOnly->isVisible());
    EXPECT_EQ(withRetry->summaryLabel()->text(), "1 failed");
    EXPECT_EQ(withRetry->rowTexts().size(), 2);
    ASSERT_NE(withRetry->retryButton(), nullptr);
    EXPECT_FALSE(withRetry->retryButton()->isWorking());
    click(withRetry->retryButton());
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(withRetry->retryErrorLabel()->palette().color(QPalette::WindowText), QColor(0xFFD5110F));
    EXPECT_EQ(noCallback->retryButton(), nullptr);
    EXPECT_EQ(noFailed->retryButton(), nullptr);
    EXPECT_EQ(noFailed->summaryLabel()->text(), "In progress");
    EXPECT_TRUE(retrying->retryButton()->isWorking());
    EXPECT_EQ(error->errorText(), "Backend down");

    EXPECT_EQ(GlobalReceiptTasksSectionWidget::summaryOf({task(S::complete)}).text, "All complete");
    struct Case {
        S status;
        QRgb text, background, classicBackground;
    };
    // This section's own table; the receipt task view uses another one.
    const Case cases[] = {
        {S::unknown, 0xFF001B9F, 0xFFE5E9FC, 0xFFE5E9FC},     {S::pending, 0xFF001B9F, 0xFFE5E9FC, 0xFFE5E9FC},
        {S::inProgress, 0xFF8F6600, 0xFFF7E8D3, 0xFFF7E8D3},  {S::complete, 0xFF066F2C, 0xFFDAF1E2, 0xFF089F3F},
        {S::failed, 0xFFC20A0A, 0xFFF8DDD7, 0xFFF8DDD7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GlobalReceiptTasksSectionWidget::statusColors(c.status),
                  (ReceiptTaskChipColors{QColor::fromRgba(c.text), QColor::fromRgba(c.background)}))
            << int(c.status);
        ClassicTheme classic;
        EXPECT_EQ(GlobalReceiptTasksSectionWidget::statusColors(c.status).background,
                  QColor::fromRgba(c.classicBackground));
    }
}

TEST_F(OrderMoneySectionsTest, Screenshot) {
    using S = OrderReceiptTaskStatusENUM;
    const QSize size = root.window->size();
    root.window->resize(1280, 1200);
    for (const bool classic : {false, true}) {
        std::optional<ClassicTheme> theme;
        if (classic) theme.emplace();
        Settlement invoice = settlement("i", SettlementCodeENUM::invoice, 30000, "r2", 2);
        invoice.settlementName = "Invoice";
        invoice.paymentAmount = 10000;
        invoice.parameters = {{"DUE_DATE", "2026-04-15", "Due", TenantPaymentMethodParameterTypeENUM::date}};
        invoice.tenantUserDisplayName = "Kari";
        Settlement running = settlement("s", SettlementCodeENUM::adyenCard, 2500, "r3", 3);
        running.state = SettlementStateENUM::inProgress;
        ReceiptResponse receipt;
        receipt.voucherNumber = "77";
        receipt.settleState = ReceiptStateENUM::complete;
        receipt.sellerDisplayName = "Kari";
        receipt.settledAt = *DateTime::fromFields({.year = 2026, .month = 3, .day = 2, .hour = 9}, true);
        receipt.grandTotal = 80000;
        receipt.settlements = {settlement("c", SettlementCodeENUM::adyenCard, 50000), invoice};
        ReceiptResponse failed = receipt;
        failed.voucherNumber = "78";
        failed.settleState = ReceiptStateENUM::inProgress;
        failed.orderReceiptState = OrderReceiptStateENUM::failed;
        failed.grandTotal = -2500;
        OrderReceiptTask error = task(S::failed, "ERP_EXPORT");
        error.attempts = {{.attempt = 1, .error = "Connection refused"}};
        show({new GlobalOrderTotalsRowWidget({.values = {.total = 80000, .totalDiscount = 5000, .totalPrePaid = 50000,
                                                         .grossProfitAmount = 20000, .grossProfitPercentage = 2500,
                                                         .costTotal = 60000, .vatFree = true,
                                                         .orderDiscountReasonLine = "Staff discount | REF-1"},
                                              .showGrossProfit = true,
                                              .paid = 50000,
                                              .outstanding = 30000,
                                              .prePaidRemaining = 0}),
              new GlobalOrderSettlementsSectionWidget(
                  {.settlements = {settlement("pre", SettlementCodeENUM::prePayment, -50000, "r1", 0),
                                   settlement("card", SettlementCodeENUM::adyenCard, 50000, "r1", 1), invoice, running},
                   .showSellerName = true,
                   .onDueDateChanged = [](const Settlement &, const DateTime &) {},
                   .canRemove = [](const Settlement &) { return true; },
                   .onRemove = [](const Settlement &) {}}),
              new GlobalOrderReceiptsSectionWidget({.receipts = AsyncData<QList<ReceiptResponse>>::complete({receipt, failed})}),
              new GlobalReceiptTasksSectionWidget(
                  {.tasks = AsyncData<QList<OrderReceiptTask>>::complete({task(S::complete), error, task(S::pending)}),
                   .retryError = "Could not retry the tasks",
                   .onRetry = [] {}})},
             1000);
        saveScreenshot(panel, classic ? "order_money_sections_classic" : "order_money_sections");
        root.host->topRoute()->dismiss();
        settle();
    }
    root.window->resize(size);
}

} // namespace
} // namespace palvik::test

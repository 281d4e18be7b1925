// The exchange note dialog and the order handling dialog by keys against the stand-in backend:
// the print request of each line, by the order or by its receipt, the date's limits, and the
// handling saved from the order's own choice.
#include "features/sale/open_sale_fixture.h"

#include "api/gen/order_handling_response_schema.h"
#include "api/gen/receipt_response_schema.h"
#include "core/day_boundaries.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "features/sale/features/exchange_note/exchange_note_print_cubit.h"
#include "features/sale/features/exchange_note/exchange_note_print_dialog.h"
#include "features/sale/features/order_handling/add_order_handling_dialog.h"
#include "l10n/localization_scope.h"

#include <QApplication>
#include <QLocale>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString printer = "dev-printer-receipt";

class ExchangeNoteDialogTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        backend.tenant().devicePrinters = devbackend::DemoTenant::demoDevicePrinters();
        changeSettings([](DeviceInfo &info) { info.storeInfo.exchangenoteValidDays = 14; });
        api::OrderResponseSchema &o = addOrder("7300");
        for (const char *uid : {"I1", "I2", "I3"}) {
            api::OrderItemResponseSchema line;
            line.orderItemUid = uid;
            line.name = QStringLiteral("Line %1").arg(uid);
            line.sku = QStringLiteral("SKU-%1").arg(uid);
            line.orderReceiptUid = QString::fromLatin1(uid) == "I2" ? QString() : QStringLiteral("R1");
            o.items << line;
        }
        api::ReceiptResponseSchema r;
        r.orderReceiptUid = "R1";
        r.orderUid = o.orderUid;
        r.orderNumber = o.orderNumber;
        r.storeUid = o.storeUid;
        r.settleState = api::ReceiptStateENUM::complete;
        backend.tenant().receipts << r;
        order = Order::fromTeskalCore(o);
        backend.server().clearRequests();
    }
    ExchangeNotePrintDialog *openDialog(std::optional<QString> receiptUid) {
        keep(ExchangeNotePrintDialog::open(host->page(), order, printer, std::move(receiptUid)));
        auto *dialog = waitForDialog<ExchangeNotePrintDialog>(ExchangeNotePrintDialog::routeName);
        if (dialog)
            QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->printButtons().value(0); });
        return dialog;
    }
    // The date as typed in the current language's format.
    static QString typed(const QDate &day) {
        return QLocale(intlLocale()).toString(day, GlobalDateFormFieldWidget::dateFormat());
    }
    void typeDate(ExchangeNotePrintDialog *dialog, const QDate &day) {
        dialog->dateField()->lineEdit()->setFocus();
        dialog->dateField()->lineEdit()->selectAll();
        typeText(input(), typed(day));
        settle();
    }
    QList<devbackend::BackendRequest> prints() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/print")) out << r;
        return out;
    }
    bool waitForPrints(int count) {
        return QTest::qWaitFor([&] { return prints().size() >= count; }, 5000);
    }

    Order order;
};

TEST_F(ExchangeNoteDialogTest, EachLinePrintsItsOwnNoteByTheOrderWithTheDateShown) {
    ExchangeNotePrintDialog *dialog = openDialog(std::nullopt);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rowItemUids(), QList<QString>({"I1", "I2", "I3"}));
    const QDate defaultDay = calendarDate(clock.now().addSeconds(14 * 24 * 3600));
    EXPECT_EQ(dialog->dateField()->lineEdit()->text(), typed(defaultDay));
    saveScreenshot(window.get(), "exchange_note_print_dialog");

    // Enter on the focused first row prints that line, by the order's path.
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForPrints(1));
    settle();
    const auto first = prints()[0];
    EXPECT_EQ(first.path, "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid +
                              "/orders/order-7300/print");
    const Json body = Json::parse(first.body.toStdString());
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
    keys.sort();
    EXPECT_EQ(keys, QStringList({"exchangenoteValidUntil", "orderItemUids", "printerUid", "type"}));
    EXPECT_EQ(body["type"], "EXCHANGENOTE");
    EXPECT_EQ(body["printerUid"], printer.toStdString());
    EXPECT_EQ(body["orderItemUids"], Json::array({"I1"}));
    EXPECT_EQ(QString::fromStdString(body["exchangenoteValidUntil"].get<std::string>()).left(10),
              defaultDay.toString(Qt::ISODate));
    EXPECT_EQ(bannerText(), "The exchange note was sent to printer");
    EXPECT_TRUE(dialog->route() && dialog->route()->isPending());

    // 366 days ahead: refused with its text, nothing printed.
    const QDate tooLate = calendarDate(clock.now()).addDays(366);
    typeDate(dialog, tooLate);
    dialog->printButtons()[1]->setFocus();
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(dialog->dateField()->field()->shownError(), std::optional<QString>("Invalid date."));
    EXPECT_EQ(prints().size(), 1);

    // A date within the year goes with the next line only.
    const QDate later = calendarDate(clock.now()).addDays(30);
    typeDate(dialog, later);
    dialog->printButtons()[1]->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForPrints(2));
    settle();
    const Json second = Json::parse(prints()[1].body.toStdString());
    EXPECT_EQ(second["orderItemUids"], Json::array({"I2"}));
    EXPECT_EQ(QString::fromStdString(second["exchangenoteValidUntil"].get<std::string>()).left(10),
              later.toString(Qt::ISODate));
}

TEST_F(ExchangeNoteDialogTest, AReceiptListsOnlyItsLinesAndPrintsByTheReceipt) {
    ExchangeNotePrintDialog *dialog = openDialog(QStringLiteral("R1"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rowItemUids(), QList<QString>({"I1", "I3"}));
    dialog->printButtons()[1]->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForPrints(1));
    settle();
    EXPECT_EQ(prints()[0].path, "/tenants/" + backend.script().tenantUid + "/stores/" +
                                    backend.script().storeUid + "/receipts/R1/print");
    EXPECT_EQ(Json::parse(prints()[0].body.toStdString())["orderItemUids"], Json::array({"I3"}));

    // A failed print says why and leaves the rows usable.
    backend.failNext("POST", "/tenants/{t}/stores/{s}/receipts/R1/print", 400, "ErrPrinterOffline", "The printer is offline");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().printExchangeNoteState.isError(); }));
    settle();
    EXPECT_EQ(bannerText(), "The printer is offline");
    EXPECT_FALSE(dialog->printButtons()[1]->isWorking());
    EXPECT_TRUE(dialog->route() && dialog->route()->isPending());
}

TEST_F(ExchangeNoteDialogTest, TheIndicatorFollowsTheLatestPrintAndAStoreWithoutDaysStartsToday) {
    EXPECT_EQ(calendarDate(ExchangeNotePrintCubit::defaultValidUntil(clock.now(), 0)), calendarDate(clock.now()));
    ExchangeNotePrintDialog *dialog = openDialog(std::nullopt);
    ASSERT_NE(dialog, nullptr);
    const QString path = "/tenants/{t}/stores/{s}/orders/order-7300/print";
    devbackend::HeldAnswer first = backend.holdNext("POST", path);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught() && dialog->printButtons()[0]->isWorking(); }));
    // A second row while the first runs takes the indicator.
    devbackend::HeldAnswer second = backend.holdNext("POST", path);
    dialog->printButtons()[2]->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.caught() && dialog->printButtons()[2]->isWorking(); }));
    EXPECT_FALSE(dialog->printButtons()[0]->isWorking());
    // The first one's answer leaves the running one shown.
    int answered = 0;
    QObject::connect(&backend.server(), &devbackend::RoutedServer::answered, dialog, [&] { ++answered; });
    first.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 1; }));
    // The answer on its way to the client: a few turns of the loop take it in.
    QTest::qWait(100);
    EXPECT_TRUE(dialog->printButtons()[2]->isWorking());
    second.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().printExchangeNoteState.isComplete(); }));
    settle();
    EXPECT_FALSE(dialog->printButtons()[2]->isWorking());
    EXPECT_EQ(bannerText(), "The exchange note was sent to printer");
    EXPECT_EQ(prints().size(), 2);
}

class OrderHandlingDialogTest : public OpenSaleDialogTest {
protected:
    static api::OrderHandlingResponseSchema orderHandling(const QString &uid, const QString &handlingUid) {
        api::OrderHandlingResponseSchema h;
        h.orderHandlingUid = uid;
        h.handlingUid = handlingUid;
        return h;
    }
    AddOrderHandlingDialog *openDialog() {
        keep(onOpenAddOrderHandlingDialog(host->page()));
        return waitForDialog<AddOrderHandlingDialog>(AddOrderHandlingDialog::routeName);
    }
};

TEST_F(OrderHandlingDialogTest, AnOrderWithoutAKnownHandlingShowsNoneAndSavingTakesOffEvery) {
    api::OrderResponseSchema &o = addOrder("7960", 10000, api::OrderOrderStateENUM::open);
    o.orderhandlings << orderHandling("oh-1", "handling-gone") << orderHandling("oh-2", "dev-handling-2");
    runTask(sale().onOpenOrder({"order-7960", backend.script().storeUid, false, std::nullopt}));
    settle();
    AddOrderHandlingDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->dropDown() != nullptr; }));
    settle();
    EXPECT_EQ(dialog->dropDown()->face()->text(), "No handling");
    EXPECT_EQ(dialog->chosen(), std::nullopt);
    saveScreenshot(window.get(), "add_order_handling_dialog");

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(host->topRoute() && host->topRoute()->isPending()); }));
    settle();
    QStringList deleted;
    for (const auto &r : requestsTo("DELETE", "")) deleted << r.path.section('/', -1);
    deleted.sort();
    EXPECT_EQ(deleted, QStringList({"oh-1", "oh-2"}));
    EXPECT_TRUE(backend.tenant().order("order-7960")->orderhandlings.isEmpty());
    EXPECT_EQ(bannerText(), "Order handling updated");
}

TEST_F(OrderHandlingDialogTest, TheOrdersHandlingIsTheChoiceAndUnreadHandlingsTakeNothingOff) {
    api::OrderResponseSchema &o = addOrder("7961", 10000, api::OrderOrderStateENUM::open);
    o.orderhandlings << orderHandling("oh-3", "dev-handling-2");
    runTask(sale().onOpenOrder({"order-7961", backend.script().storeUid, false, std::nullopt}));
    settle();

    // The handlings cannot be read: their error shows and saving takes nothing off the order.
    backend.failNext("GET", "/tenants/{t}/handlings", 500, "ErrInternal", "Handlings are down");
    AddOrderHandlingDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->shownError() == "Handlings are down"; }));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(requestsTo("DELETE", "").isEmpty());
    EXPECT_EQ(backend.tenant().order("order-7961")->orderhandlings.size(), 1);
    EXPECT_TRUE(dialog->route() && dialog->route()->isPending());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(host->topRoute() && host->topRoute()->isPending()); }));
    settle();

    // Read now: the order's handling is the choice, and saving it keeps it as it is.
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->dropDown() != nullptr; }));
    settle();
    ASSERT_TRUE(dialog->chosen());
    EXPECT_EQ(dialog->chosen()->handlingUid, "dev-handling-2");
    EXPECT_EQ(dialog->dropDown()->face()->text(), "Assembly");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(host->topRoute() && host->topRoute()->isPending()); }));
    settle();
    EXPECT_TRUE(requestsTo("DELETE", "").isEmpty());
    EXPECT_TRUE(requestsTo("POST", "/handlings").isEmpty());
    EXPECT_EQ(backend.tenant().order("order-7961")->orderhandlings.size(), 1);
}

} // namespace

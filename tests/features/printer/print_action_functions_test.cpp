// The printer choice: the device's printers for an action, the pick-up label printer picked
// without asking, and the choice that asks only when there are several.
#include "data/models/device/device_info.h"
#include "features/orders/order_search_fixture.h"
#include "features/printer/global_print_action_button.h"
#include "features/printer/print_action_functions.h"
#include "features/printer/printer_selection_dialog.h"
#include "features/till/till_services.h"
#include "support/run_task.h"

namespace palvik::test {
namespace {

BasicPrinter printer(const QString &uid, PrinterTypeENUM type, QList<AvailablePrintActionENUM> actions) {
    return BasicPrinter{uid, "Printer " + uid, type, std::move(actions)};
}

TEST(PrintActionFunctions, PrintersForActionKeepTheDeviceOrderAndTheType) {
    DeviceInfo device;
    device.printers = {printer("A", PrinterTypeENUM::receipt, {AvailablePrintActionENUM::receipt}),
                       printer("B", PrinterTypeENUM::label, {AvailablePrintActionENUM::pickupLabel}),
                       printer("C", PrinterTypeENUM::label, {AvailablePrintActionENUM::receipt, AvailablePrintActionENUM::pickupLabel})};
    const auto uids = [](const QList<BasicPrinter> &list) {
        QStringList out;
        for (const BasicPrinter &p : list) out << p.printerUid;
        return out;
    };
    EXPECT_EQ(uids(printersForAction(device, AvailablePrintActionENUM::receipt)), (QStringList{"A", "C"}));
    EXPECT_EQ(uids(printersForAction(device, AvailablePrintActionENUM::receipt, PrinterTypeENUM::label)), QStringList{"C"});
    EXPECT_EQ(uids(printersForAction(device, AvailablePrintActionENUM::giftcardBarcode)), QStringList());
    EXPECT_EQ(pickAutoPrinterForAction(device), QString("B"));
    device.printers.removeAt(1);
    EXPECT_EQ(pickAutoPrinterForAction(device), QString("C"));
    device.printers.clear();
    EXPECT_EQ(pickAutoPrinterForAction(device), std::nullopt);
}

class PrinterChoiceTest : public OrderScreensFixture {
protected:
    void setPrinters(QList<BasicPrinter> printers) {
        DeviceInfo info = manager->deviceInfo();
        info.printers = std::move(printers);
        runTask(manager->setDeviceInfo(info));
    }
};

TEST_F(PrinterChoiceTest, OnlySeveralPrintersAsk) {
    QWidget *from = host->page();
    setPrinters({});
    EXPECT_EQ(runTask(onSelectPrinterForAction(from, AvailablePrintActionENUM::receipt)), std::nullopt);
    setPrinters({printer("A", PrinterTypeENUM::receipt, {AvailablePrintActionENUM::receipt}),
                 printer("B", PrinterTypeENUM::label, {AvailablePrintActionENUM::receipt})});
    // The type leaves one: no question.
    EXPECT_EQ(runTask(onSelectPrinterForAction(from, AvailablePrintActionENUM::receipt, PrinterTypeENUM::label)),
              QString("B"));
    EXPECT_EQ(host->routes().size(), 0);

    // The till's seam asks by default: Enter takes the focused first printer.
    std::optional<std::optional<QString>> answer;
    auto ask = [&]() -> QCoro::Task<> {
        answer = co_await TillServices::current()->onSelectPrinterForAction(from, AvailablePrintActionENUM::receipt);
    };
    auto first = ask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == PrinterSelectionDialog::routeName(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "printerTile_A"; }, 3000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, QString("A"));

    answer.reset();
    auto second = ask();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == PrinterSelectionDialog::routeName(); }, 3000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(PrinterChoiceTest, ThePrintButtonHandsOnThePrinterItPickedAndOffersAnother) {
    QStringList printed;
    const auto button = [&](bool disabled = false) {
        GlobalPrintActionButtonArgs args;
        args.action = AvailablePrintActionENUM::pickupLabel;
        args.label = "Pickup label";
        args.disabled = disabled;
        args.onPrint = [&printed](const QString &uid) { printed << uid; };
        auto *b = new GlobalPrintActionButton(manager->deviceInfo(), std::move(args), host->page());
        b->show();
        return b;
    };
    const BasicPrinter l1 = printer("L1", PrinterTypeENUM::label, {AvailablePrintActionENUM::pickupLabel});
    const BasicPrinter l2 = printer("L2", PrinterTypeENUM::label, {AvailablePrintActionENUM::pickupLabel});

    // None: disabled, and a press does nothing.
    setPrinters({printer("A", PrinterTypeENUM::receipt, {AvailablePrintActionENUM::receipt})});
    GlobalPrintActionButton *none = button();
    EXPECT_TRUE(none->isButtonDisabled());
    runTask(none->onPressed());
    EXPECT_TRUE(printed.isEmpty());

    // One: at once; asked to be disabled, it stays so.
    setPrinters({l1});
    EXPECT_TRUE(button(true)->isButtonDisabled());
    GlobalPrintActionButton *one = button();
    ASSERT_FALSE(one->isButtonDisabled());
    clickOn(one);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printed.isEmpty(); }, 3000));
    EXPECT_EQ(printed, QStringList{"L1"});
    EXPECT_EQ(host->routes().size(), 0);

    // Its menu asks even for the one printer there is.
    auto another = one->onChooseAnotherPrinter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == PrinterSelectionDialog::routeName(); }, 3000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !topRoute(); }, 3000));
    EXPECT_EQ(printed, QStringList{"L1"});

    // Two: the user's choice.
    setPrinters({l1, l2});
    GlobalPrintActionButton *two = button();
    clickOn(two);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == PrinterSelectionDialog::routeName(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "printerTile_L1"; }, 3000));
    keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.size() == 2; }, 3000));
    EXPECT_EQ(printed, (QStringList{"L1", "L2"}));
}

} // namespace
} // namespace palvik::test

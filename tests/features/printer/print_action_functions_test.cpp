// The printer choice: the device's printers for an action, the pick-up label printer picked
// without asking, and the choice that asks only when there are several.
#include "data/models/device/device_info.h"
#include "dev_backend/demo_tenant.h"
#include "features/orders/order_search_fixture.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "features/printer/future_printer_dropdown_widget.h"
#include "features/printer/global_print_action_button.h"
#include "features/printer/print_action_functions.h"
#include "features/printer/printer_search_cubit.h"
#include "features/printer/printer_selection_dialog.h"
#include "data/repository/printer_repository.h"
#include "data/repository/repositories.h"

#include <QLabel>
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

TEST_F(PrinterChoiceTest, ThePrintButtonHandsOnThePrinterItPickedAndOffersTheStoresOthers) {
    QStringList printed;
    const auto button = [&](bool disabled = false, std::optional<PrinterTypeENUM> type = std::nullopt) {
        GlobalPrintActionButtonArgs args;
        args.action = AvailablePrintActionENUM::pickupLabel;
        args.label = "Pickup label";
        args.disabled = disabled;
        args.printerType = type;
        args.moreOptions = true;
        args.onPrint = [&printed](const QString &uid) { printed << uid; };
        auto *b = new GlobalPrintActionButton(manager->deviceInfo(), std::move(args), host->page());
        b->show();
        return b;
    };
    const BasicPrinter l1 = printer("L1", PrinterTypeENUM::label, {AvailablePrintActionENUM::pickupLabel});
    const BasicPrinter l2 = printer("L2", PrinterTypeENUM::label, {AvailablePrintActionENUM::pickupLabel});

    // None: disabled, no menu, and a press does nothing.
    setPrinters({printer("A", PrinterTypeENUM::receipt, {AvailablePrintActionENUM::receipt})});
    GlobalPrintActionButton *none = button();
    EXPECT_TRUE(none->isButtonDisabled());
    EXPECT_FALSE(none->offersMoreOptions());
    runTask(none->onPressed());
    EXPECT_TRUE(printed.isEmpty());

    // One: at once; asked to be disabled, it stays so and offers no menu.
    setPrinters({l1});
    GlobalPrintActionButton *off = button(true);
    EXPECT_TRUE(off->isButtonDisabled());
    EXPECT_FALSE(off->offersMoreOptions());
    GlobalPrintActionButton *one = button();
    ASSERT_FALSE(one->isButtonDisabled());
    EXPECT_TRUE(one->offersMoreOptions());
    clickOn(one);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printed.isEmpty(); }, 3000));
    EXPECT_EQ(printed, QStringList{"L1"});
    EXPECT_EQ(host->routes().size(), 0);

    // A type that leaves none keeps the button on; a press chooses nothing and asks nothing.
    GlobalPrintActionButton *typed = button(false, PrinterTypeENUM::receipt);
    EXPECT_FALSE(typed->isButtonDisabled());
    runTask(typed->onPressed());
    EXPECT_EQ(printed, QStringList{"L1"});
    EXPECT_EQ(host->routes().size(), 0);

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

    // The menu lists the store's printers for the action, of every type, even with a type set.
    const QString store = backend.script().storeUid;
    backend.tenant().storePrinters = {
        devbackend::DemoTenant::storePrinter("S1", "Stock room", api::PrinterTypeENUM::general,
                                             {api::AvailablePrintActionENUM::pickupLabel}, store),
        devbackend::DemoTenant::storePrinter("S2", "Receipts only", api::PrinterTypeENUM::receipt,
                                             {api::AvailablePrintActionENUM::receipt}, store),
        devbackend::DemoTenant::storePrinter("S3", "Other store", api::PrinterTypeENUM::label,
                                             {api::AvailablePrintActionENUM::pickupLabel}, "dev-store-2")};
    backend.server().clearRequests();
    GlobalPrintActionButton *more = button(false, PrinterTypeENUM::label);
    auto another = more->onChooseAnotherPrinter();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "printerTile_S1"; }, 3000));
    const devbackend::BackendRequest search = backend.requests().last();
    EXPECT_EQ(search.method, "POST");
    EXPECT_EQ(search.path, "/tenants/" + backend.script().tenantUid + "/printers/search");
    EXPECT_EQ(search.query, "pageNumber=1&pageSize=100");
    EXPECT_EQ(bodyOf(search), nlohmann::json::parse(R"({"storeUid":")" + store.toStdString() + R"("})"));
    EXPECT_EQ(topRoute()->findChild<QLabel *>("dialogSubtitle")->text(), "Entire store");
    QStringList tiles;
    for (auto *tile : topRoute()->findChildren<GlobalListTileWidget *>()) tiles << tile->objectName();
    EXPECT_EQ(tiles, QStringList{"printerTile_S1"});
    saveScreenshot(window.get(), "printer_selection_store");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.size() == 3; }, 3000));
    EXPECT_EQ(printed.last(), "S1");
}

TEST_F(PrinterChoiceTest, TheSelectionDialogSortsCaseBlindAndShowsNoneOrTheSearchError) {
    QWidget *from = host->page();
    QList<BasicPrinter> device;
    for (const auto &p : devbackend::DemoTenant::receiptChoicePrinters()) device << BasicPrinter::fromTeskalCore(p);
    setPrinters(device);
    std::optional<std::optional<QString>> answer;
    auto ask = [&](bool store) -> QCoro::Task<> {
        if (store) answer = co_await onOpenMorePrintersDialog(from, AvailablePrintActionENUM::receipt);
        else answer = co_await onSelectPrinterForAction(from, AvailablePrintActionENUM::receipt);
    };

    // "b" then "A" on the device: "A" first and focused; Escape gives none.
    keep(ask(false));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "printerTile_dev-printer-A"; }, 3000));
    QStringList names;
    for (auto *tile : topRoute()->findChildren<GlobalListTileWidget *>()) names << tile->objectName();
    EXPECT_EQ(names, (QStringList{"printerTile_dev-printer-A", "printerTile_dev-printer-b"}));
    EXPECT_EQ(topRoute()->findChild<QLabel *>("dialogSubtitle"), nullptr);
    saveScreenshot(window.get(), "printer_selection_device");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, std::nullopt);

    // The store has none for the action: the information line.
    answer.reset();
    keep(ask(true));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        auto *none = topRoute() ? topRoute()->findChild<GlobalInfoWidget *>() : nullptr;
        return none && none->isVisible();
    }, 3000)) << "shown once the store's printers are read";
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));

    // A failed search shows its text in place of the list; the dialog stays until closed.
    answer.reset();
    backend.failNext("POST", "/tenants/{t}/printers/search", 500, "ErrInternal", "Printer service down");
    keep(ask(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->findChild<QLabel *>("printerSearchError"); }, 3000));
    EXPECT_EQ(topRoute()->findChild<QLabel *>("printerSearchError")->text(), "Printer service down");
    EXPECT_FALSE(answer.has_value());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(PrinterSearchState, AllPrintersAreTheStoresOrTheHandedOnesByNameInLowerCase) {
    PrinterSearchState s;
    s.printers = {printer("1", PrinterTypeENUM::receipt, {}), printer("2", PrinterTypeENUM::receipt, {})};
    s.printers[0].name = "b";
    s.printers[1].name = "A";
    EXPECT_EQ(s.allPrinters().value(0).name, "A");
    s.useStorePrinters = true;
    EXPECT_TRUE(s.allPrinters().isEmpty()) << "nothing while the store's are not there";
    BasicPrinter zed = printer("3", PrinterTypeENUM::label, {});
    zed.name = "zed";
    BasicPrinter bee = printer("4", PrinterTypeENUM::label, {});
    bee.name = "Bee";
    s = s.copyWith(AsyncData<QList<BasicPrinter>>::complete({zed, bee}));
    EXPECT_EQ(s.allPrinters().value(0).name, "Bee");
    EXPECT_EQ(s.printers.size(), 2) << "copyWith replaces only the store's printers";
}

TEST_F(PrinterChoiceTest, TheDropDownListsTheDevicesFirstAndChoosesTheOnlyOne) {
    const BasicPrinter l1 = printer("L1", PrinterTypeENUM::label, {AvailablePrintActionENUM::pickupLabel});
    const QString store = backend.script().storeUid;
    backend.tenant().storePrinters = {
        devbackend::DemoTenant::storePrinter("L1", "Printer L1", api::PrinterTypeENUM::label,
                                             {api::AvailablePrintActionENUM::pickupLabel}, store),
        devbackend::DemoTenant::storePrinter("S2", "zebra", api::PrinterTypeENUM::label,
                                             {api::AvailablePrintActionENUM::pickupLabel}, store),
        devbackend::DemoTenant::storePrinter("S1", "Annex", api::PrinterTypeENUM::label,
                                             {api::AvailablePrintActionENUM::pickupLabel}, store),
        devbackend::DemoTenant::storePrinter("S3", "General", api::PrinterTypeENUM::general,
                                             {api::AvailablePrintActionENUM::pickupLabel}, store)};
    setPrinters({l1, printer("R", PrinterTypeENUM::receipt, {AvailablePrintActionENUM::receipt})});

    struct Case {
        const char *name;
        std::optional<BasicPrinter> preselected;
        QStringList changes;
    };
    for (const Case &c : {Case{"no preselection", std::nullopt, {"L1"}}, Case{"preselected", l1, {}}}) {
        QStringList changed;
        FuturePrinterDropdownArgs args;
        args.action = AvailablePrintActionENUM::pickupLabel;
        args.printerType = PrinterTypeENUM::label;
        args.selectedPrinter = c.preselected;
        args.onChanged = [&changed](const BasicPrinter &p) { changed << p.printerUid; };
        auto *w = new FuturePrinterDropdownWidget(manager->deviceInfo(), args, host->page());
        w->show();
        EXPECT_EQ(w->dropDown(), nullptr) << c.name << ": the working box while it reads";
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->dropDown() != nullptr; }, 3000)) << c.name;
        // Two turns of the loop: the frame after the list, then the automatic choice.
        settle();
        EXPECT_EQ(changed, c.changes) << c.name;
        ASSERT_EQ(w->dropDown()->value().has_value(), c.preselected.has_value()) << c.name;
        delete w;
    }
    // The device's first, a store printer with its uid once, then the store's by name, only the type.
    const QList<BasicPrinter> merged = FuturePrinterDropdownWidget::mergedPrinters(
        {l1}, runTask(scope->repositories().printerRepository().searchPrintersForStore(store, backend.script().tenantUid)),
        AvailablePrintActionENUM::pickupLabel, PrinterTypeENUM::label);
    QStringList uids;
    for (const BasicPrinter &p : merged) uids << p.printerUid;
    EXPECT_EQ(uids, (QStringList{"L1", "S1", "S2"}));
}

} // namespace
} // namespace palvik::test

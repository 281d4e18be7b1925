// The deliveries page on the stand-in: the search it sends first, the filter's toggles and its
// panel with the reset, the rows' cells, the bulk bar and its keys only while rows are marked,
// a method change seen in the marked rows at once, the packing list, and both chip tables.
#include "app/app_view_registry.h"
#include "core/day_boundaries.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_error_widget.h"
#include "features/deliveries/update_deliveries/change_delivery_date_dialog.h"
#include "core/color_theme.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/deliveries/deliveries_fixture.h"
#include "features/deliveries/delivery_open/delivery_open_dialog.h"
#include "features/deliveries/delivery_open/delivery_open_dialog_header_widget.h"
#include "features/deliveries/search/deliveries_filter_dialog.h"
#include "features/deliveries/search/deliveries_search_view.h"
#include "features/deliveries/update_deliveries/change_delivery_provider_method_dialog.h"
#include "core/ui/dropdowns/delivery_provider_dropdown_widget.h"
#include "pages/deliveries/deliveries_page.h"
#include "support/key_input.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

namespace palvik::test {
namespace {

using Row = OrderDeliverySearchResponse;

class RecordingPrinter final : public PdfPrintService {
public:
    QStringList jobs;
    QCoro::Task<bool> printPdf(QWidget *, QByteArray bytes, QString jobName) override {
        jobs << jobName + ": " + QString::fromLatin1(bytes.left(8));
        co_return true;
    }
};

class DeliveriesPageTest : public DeliveriesFixture {
protected:
    void SetUp() override {
        DeliveriesFixture::SetUp();
        DeliveriesPage::registerViews();
        api::OrderResponseSchema &o = addOrder("10023");
        o.orderUid = "O1";
        o.voucherNumber = "K-17";
        o.settleState = api::OrderSettleStateENUM::complete;
        o.items << line("L1", "D1", "Main warehouse") << line("L2", "D1", "Main warehouse") << line("L3", "D9", "Outlet")
                << line("L4", "D2", "Outlet");
        api::OrderDeliveryResponseSchema &d1 = addDelivery("D1");
        d1.deliveryState = api::DeliveryStateENUM::new_;
        d1.shipping->agreedDeliveryDate = localMidnight(QDate(2025, 12, 16));
        d1.shipping->deliveryAddress.displayName = "Kari Nordmann";
        d1.shipping->deliveryAddress.address = "Storgata 1";
        d1.shipping->deliveryAddress.city = "Oslo";
        d1.shipping->deliveryAddress.postalCode = "0155";
        api::OrderDeliveryResponseSchema &d2 = addDelivery("D2", false, "");
        d2.deliveryState = api::DeliveryStateENUM::notDelivered;
        d2.shipping->deliveryProviderMethodUid = "M2";
        d2.shipping->agreedDeliveryDate = localMidnight(QDate(2025, 12, 17));
        PdfPrintService::install(&printer);
        backend.server().clearRequests();
    }
    void TearDown() override {
        PdfPrintService::install(nullptr);
        DeliveriesFixture::TearDown();
    }

    static api::OrderItemResponseSchema line(const QString &uid, const QString &deliveryUid, const QString &warehouse) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.deliveryUid = deliveryUid;
        l.quantityOrdered = 100;
        l.warehouseName = warehouse;
        return l;
    }

    DeliveriesSearchView *openPage() {
        QWidget *built = AppViewRegistry::instance().buildPage("DeliveriesPage", "Deliveries", window.get());
        shown = qobject_cast<DeliveriesPage *>(built);
        EXPECT_NE(shown, nullptr);
        if (!shown) return nullptr;
        host->setPage(built);
        DeliveriesSearchView *view = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                view = shown->searchView();
                return view && view->cubit()->state().status == PaginatedSearchStatus::success;
            },
            5000));
        settle();
        return view;
    }
    QList<devbackend::BackendRequest> searchesSent() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.path.endsWith("/deliveries/search")) out << r;
        return out;
    }
    static QList<GlobalListItem *> rows(DeliveriesSearchView *view) {
        return view->findChildren<GlobalListItem *>("deliveryRow");
    }
    static GlobalListItem *rowOf(DeliveriesSearchView *view, const QString &uid) {
        for (GlobalListItem *row : rows(view))
            if (row->property("deliveryUid").toString() == uid) return row;
        return nullptr;
    }
    static QString cellText(GlobalListItem *row, const char *cell) {
        QWidget *w = row ? row->findChild<QWidget *>(cell) : nullptr;
        if (!w) return "<none>";
        QStringList parts;
        if (auto *l = qobject_cast<QLabel *>(w)) parts << labelPlainText(l);
        for (QLabel *l : w->findChildren<QLabel *>()) {
            const QString text = labelPlainText(l).trimmed();
            // Icons are glyphs of the private use area.
            if (!text.isEmpty() && !(text.size() == 1 && text[0].category() == QChar::Other_PrivateUse)) parts << text;
        }
        return parts.join(" / ");
    }
    // A click on a control of the panel, scrolled into view first.
    void press(QWidget *widget) {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(widget, 0, 40);
                break;
            }
        QCoreApplication::processEvents();
        clickOn(widget);
    }
    // The filter change searches after its debounce.
    bool searchedAgain(qsizetype before) {
        clock.advance(1000);
        return QTest::qWaitFor([&] { return searchesSent().size() > before; }, 3000);
    }

    RecordingPrinter printer;
    QPointer<DeliveriesPage> shown;
};

TEST_F(DeliveriesPageTest, TheFirstSearchAsksForTheFirstPageByDeliveryDayWithTheInitialFilter) {
    DeliveriesSearchView *view = openPage();
    ASSERT_NE(view, nullptr);
    const auto sent = searchesSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].requestLine(), "POST " + tenantPath("/deliveries/search") +
                                         "?pageNumber=1&pageSize=30&sortBy=deliveryDate&sortDirection=ASC");
    EXPECT_EQ(sent[0].body.toStdString(),
              R"({"deliveryStates":["NOT_DELIVERED","NEW"],"storeUids":[")" + backend.script().storeUid.toStdString() +
                  R"("],"query":"","deliveryProviders":[{"uid":"P1","deliveryProviderMethodUids":["M1","M2","M3"]}],)"
                  R"("orderSettleStates":[],"orderOrderStates":["COMPLETE","PARKED"]})");
    EXPECT_EQ(view->listView()->searchField()->lineEdit()->placeholderText(), "Search for customer");
    EXPECT_EQ(rows(view).size(), 2);
    EXPECT_EQ(cellText(rowOf(view, "D1"), "deliveryRowOrder"), "10023 (K-17)");
    saveScreenshot(window.get(), "deliveries_page");
}

TEST_F(DeliveriesPageTest, TheFilterTogglesKeepProviderMethodsAndOrderAndAnOnOffPairSearchesNotAgain) {
    DeliveriesSearchView *view = openPage();
    ASSERT_NE(view, nullptr);
    DeliveriesInfinitePaginationSearchCubit *c = view->cubit();
    const DeliveriesSearchFilter initial = c->state().filter;
    const auto providers = [&] { return c->state().filter.toDeliverySearchRequest(QString()).deliveryProviders; };

    c->onDeliveryProviderFilterToggled("P1");
    EXPECT_TRUE(providers().isEmpty());
    EXPECT_TRUE(c->state().filter.isDeliveryProviderMethodActive("M2")) << "the methods are kept";
    c->onDeliveryProviderFilterToggled("P1");
    EXPECT_EQ(providers(), (QList<DeliveryProviderSearchRequest>{{"P1", {"M1", "M2", "M3"}}}));
    EXPECT_EQ(c->state().filter, initial);

    for (const char *m : {"M1", "M2", "M3"}) c->onDeliveryProviderMethodFilterToggled(m);
    EXPECT_EQ(providers(), (QList<DeliveryProviderSearchRequest>{{"P1", {}}}));
    c->onDeliveryProviderMethodFilterToggled("M2");
    EXPECT_EQ(providers(), (QList<DeliveryProviderSearchRequest>{{"P1", {"M2"}}}));

    c->onFilterReset();
    c->onDeliveryStateFilterToggled(DeliveryStateENUM::notDelivered);
    c->onDeliveryStateFilterToggled(DeliveryStateENUM::notDelivered);
    EXPECT_EQ(c->state().filter.deliveryStates.value(), (QList<DeliveryStateENUM>{DeliveryStateENUM::new_, DeliveryStateENUM::notDelivered}))
        << "a ticked state goes to the end";
    c->onOrderOrderStateFilterToggled(OrderOrderStateENUM::open);
    EXPECT_EQ(c->state().filter.toDeliverySearchRequest(QString()).orderOrderStates,
              (QList<OrderOrderStateENUM>{OrderOrderStateENUM::complete, OrderOrderStateENUM::parked, OrderOrderStateENUM::open}));
    c->onOnlyPaidOrdersFilterToggled();
    EXPECT_EQ(c->state().filter.toDeliverySearchRequest(QString()).orderSettleStates,
              QList<OrderSettleStateENUM>{OrderSettleStateENUM::complete});
    EXPECT_EQ(c->state().filter.activeCount(), c->state().filter.copyWith({.onlyPaidOrders = false}).activeCount())
        << "paid orders only is hidden";

    // Every change so far fell in one pause of the debounce: the reset brings back the filter the
    // list answers, so nothing is searched.
    const qsizetype beforeReset = searchesSent().size();
    c->onFilterReset();
    EXPECT_EQ(c->state().filter, initial);
    clock.advance(1000);
    settle();
    EXPECT_EQ(searchesSent().size(), beforeReset);
    ASSERT_EQ(c->state().status, PaginatedSearchStatus::success);
    const qsizetype before = searchesSent().size();
    // An equal filter is no change: nothing is searched.
    c->onStoreFilterChanged(initial.storeUids.value());
    c->onDeliveryDateRangeChanged(std::nullopt);
    clock.advance(1000);
    settle();
    EXPECT_EQ(searchesSent().size(), before);
    // On then off within the debounce gives the filter before, and its list stands: no search.
    c->onStoreFilterToggled("other-store");
    c->onStoreFilterToggled("other-store");
    EXPECT_EQ(c->state().filter, initial);
    EXPECT_EQ(c->state().status, PaginatedSearchStatus::success);
    clock.advance(1000);
    settle();
    EXPECT_EQ(searchesSent().size(), before);
}

TEST_F(DeliveriesPageTest, ThePanelTicksSearchAndItsResetRestoresEverythingAndFocusesTheDateRange) {
    DeliveriesSearchView *view = openPage();
    ASSERT_NE(view, nullptr);
    DeliveriesInfinitePaginationSearchCubit *c = view->cubit();
    const DeliveriesSearchFilter initial = c->state().filter;
    keyTap(input(), Qt::Key_F, Qt::ControlModifier);
    DeliveriesFilterDialog *panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel = window->findChild<DeliveriesFilterDialog *>()) != nullptr; }, 3000));
    settle();
    EXPECT_TRUE(panel->dateEntry()->isAncestorOf(QApplication::focusWidget()));
    QStringList states;
    for (auto *b : panel->stateBoxes()) states << labelPlainText(b->findChild<QLabel *>());
    EXPECT_EQ(states, (QStringList{"New", "Started", "In transit", "Delivered", "Not delivered"}));
    ASSERT_EQ(panel->providerBoxes().size(), 1);
    ASSERT_EQ(panel->methodBoxes().size(), 3);
    saveScreenshot(window.get(), "deliveries_filter_panel");

    const qsizetype before = searchesSent().size();
    press(panel->methodBoxes()[1]->row());
    EXPECT_FALSE(c->state().filter.isDeliveryProviderMethodActive("M2")) << c->state().filter.toString().toStdString();
    ASSERT_TRUE(searchedAgain(before));
    EXPECT_FALSE(c->state().filter.isDeliveryProviderMethodActive("M2"));
    EXPECT_NE(searchesSent().last().body.indexOf(R"({"uid":"P1","deliveryProviderMethodUids":["M1","M3"]})"), -1)
        << searchesSent().last().body.toStdString();
    press(panel->stateBoxes()[2]->row());
    EXPECT_EQ(c->state().filter.deliveryStates.value().last(), DeliveryStateENUM::inTransit);

    // Away from the date range, then Ctrl+X resets it all and gives the date range the focus.
    panel->stateBoxes()[0]->setFocus();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(c->state().filter, initial);
    EXPECT_TRUE(panel->dateEntry()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(panel->methodBoxes()[1]->findChild<QWidget *>() != nullptr);
}

TEST_F(DeliveriesPageTest, RowsShowTheirCellsAndTheBulkBarOnlyWhileRowsAreMarked) {
    backend.tenant().order("O1")->voucherNumber.clear();
    // A method the client does not know; the provider unticked lets every method through.
    for (auto &d : backend.tenant().deliveries["O1"])
        if (d.deliveryUid == "D2") d.shipping->deliveryProviderMethodUid = "MX";
    DeliveriesSearchView *view = openPage();
    ASSERT_NE(view, nullptr);
    const qsizetype before = searchesSent().size();
    view->cubit()->onDeliveryProviderFilterToggled("P1");
    ASSERT_TRUE(searchedAgain(before));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 3000));
    settle();
    GlobalListItem *d1 = rowOf(view, "D1");
    GlobalListItem *d2 = rowOf(view, "D2");
    ASSERT_TRUE(d1 && d2);
    EXPECT_EQ(cellText(d1, "deliveryRowOrder"), "10023");
    EXPECT_EQ(cellText(d1, "deliveryRowFrom"), "Main warehouse");
    EXPECT_EQ(cellText(d2, "deliveryRowFrom"), "Outlet");
    EXPECT_EQ(cellText(d1, "deliveryRowTo"), "Kari Nordmann / Storgata 1, 0155 Oslo");
    EXPECT_EQ(d1->findChild<QWidget *>("deliveryRowMethod")->property("chipText").toString(), "Carrier - Home");
    EXPECT_FALSE(d2->findChild<QWidget *>("deliveryRowMethod")->property("chipText").isValid());
    EXPECT_EQ(cellText(d1, "deliveryRowDate"), "16.12.2025 / Evening");
    EXPECT_EQ(d1->findChild<QWidget *>("deliveryRowStatus")->property("chipText").toString(), "New");
    EXPECT_EQ(d2->findChild<QWidget *>("deliveryRowStatus")->property("chipText").toString(), "Not delivered");

    // Nothing marked: no bar, and the three keys do nothing.
    EXPECT_EQ(view->listView()->selectionToolbar(), nullptr);
    for (Qt::Key key : {Qt::Key_D, Qt::Key_O, Qt::Key_P}) keyTap(input(), key, Qt::ControlModifier);
    settle();
    EXPECT_EQ(window->findChild<ChangeDeliveryDateDialog *>(), nullptr);
    EXPECT_EQ(window->findChild<ChangeDeliveryProviderMethodDialog *>(), nullptr);
    EXPECT_TRUE(printer.jobs.isEmpty());

    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->selectionToolbar() != nullptr; }, 2000));
    EXPECT_EQ(view->cubit()->state().selectedItemsCount(), 2);
    saveScreenshot(window.get(), "deliveries_bulk_bar");
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.jobs.size() == 1; }, 3000));
    EXPECT_EQ(printer.jobs[0], "Packing list: %PDF-1.4");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Packing list(s) was sent to printer"; }, 2000));
    EXPECT_EQ(bodyOf("POST " + tenantPath("/deliveries/download")), R"({"deliveryUids":["D1","D2"]})");
}

// The reload after the change is held back: the marked rows show the cleared slot at once.
TEST_F(DeliveriesPageTest, AMethodChangeClearsTheMarkedRowsSlotAtOnce) {
    DeliveriesSearchView *view = openPage();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(cellText(rowOf(view, "D1"), "deliveryRowDate"), "16.12.2025 / Evening");
    view->cubit()->onItemSelectionToggled(view->cubit()->state().result.allItems.first());
    settle();
    keyTap(input(), Qt::Key_O, Qt::ControlModifier);
    ChangeDeliveryProviderMethodDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = window->findChild<ChangeDeliveryProviderMethodDialog *>()) != nullptr; }, 3000));
    settle();
    ASSERT_TRUE(chooseRow(dialog->dropdown(), "Carrier - Morning"));
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/deliveries/search");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<ChangeDeliveryProviderMethodDialog *>() == nullptr; }, 3000));
    // Before the reload has answered, the marked row holds the new method without a slot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    const Row marked = view->cubit()->state().selectedItems.first();
    EXPECT_EQ(marked.deliveryProviderMethodUid, "M2");
    EXPECT_EQ(marked.timeslot, AssociatedTimeslot{});
    EXPECT_EQ(view->cubit()->state().selectedItemsCount(), 1);
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellText(rowOf(view, "D1"), "deliveryRowDate") == "16.12.2025"; }, 3000))
        << cellText(rowOf(view, "D1"), "deliveryRowDate").toStdString();
    EXPECT_EQ(rowOf(view, "D1")->findChild<QWidget *>("deliveryRowMethod")->property("chipText").toString(),
              "Carrier - Morning");
    EXPECT_EQ(bodyOf("PUT " + path("D1")),
              R"({"shipping":{"deliveryProviderUid":"P1","deliveryProviderMethodUid":"M2","deliveryProviderMethodTimeslotUid":""}})");
}

TEST_F(DeliveriesPageTest, ARowPressOpensTheDeliveryAndSearchesAgainKeepingTheMarks) {
    DeliveriesSearchView *view = openPage();
    ASSERT_NE(view, nullptr);
    view->cubit()->onItemSelectionToggled(view->cubit()->state().result.allItems.last());
    settle();
    const qsizetype before = searchesSent().size();
    clickOn(rowOf(view, "D1"));
    DeliveryOpenDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = window->findChild<DeliveryOpenDialog *>();
        return dialog && dialog->cubit()->state().data.isComplete();
    }, 5000));
    EXPECT_EQ(dialog->updates(), shown->updates()) << "the page's holder serves the dialog";
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searchesSent().size() > before; }, 3000));
    EXPECT_EQ(view->cubit()->state().selectedItemsCount(), 1);
}

TEST_F(DeliveriesPageTest, AFailedMethodLoadShowsTheErrorAndTheRetryLoadsThePage) {
    backend.failNext("GET", "/tenants/{t}/delivery-providers", 500, "ErrProviders", "Providers are away");
    QWidget *built = AppViewRegistry::instance().buildPage("DeliveriesPage", "Deliveries", window.get());
    host->setPage(built);
    auto *page = qobject_cast<DeliveriesPage *>(built);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->updates()->state().deliveryProvidersWithMethod.isError(); }, 3000));
    settle();
    EXPECT_EQ(page->searchView(), nullptr);
    auto *error = page->findChild<GlobalErrorWidget *>();
    ASSERT_NE(error, nullptr);
    clickOn(error->buttons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->searchView() != nullptr; }, 3000));
}

TEST_F(DeliveriesPageTest, TheSoldNotDeliveredPageIsRegisteredOnTheOrderSearch) {
    QWidget *built = AppViewRegistry::instance().buildPage("OrderHandlingSoldNotDeliveredPage", "Sold", window.get());
    EXPECT_NE(qobject_cast<OrderHandlingSoldNotDeliveredPage *>(built), nullptr);
    delete built;
}

TEST_F(DeliveriesPageTest, BothChipTablesInBothThemes) {
    struct Case {
        DeliveryStateENUM state;
        const char *label;
        QRgb text;
        std::optional<QRgb> background; // none: the neutral chip colour
        std::optional<QRgb> classicBackground;
    };
    const QRgb neutral = QColor(0, 0, 0, 31).rgba();
    const Case cases[] = {
        {DeliveryStateENUM::unknown, "Unknown", QColor(0, 0, 0, 222).rgba(), std::nullopt, std::nullopt},
        {DeliveryStateENUM::notDelivered, "Not delivered", 0xFF9C5302, 0xFFFCD7AE, 0xFFFCD7AE},
        {DeliveryStateENUM::new_, "New", 0xFF9C5302, std::nullopt, std::nullopt},
        {DeliveryStateENUM::started, "Started", 0xFF8F6600, std::nullopt, std::nullopt},
        {DeliveryStateENUM::inTransit, "In transit", 0xFF001B9F, 0xFFE5E9FC, 0xFFE5E9FC},
        {DeliveryStateENUM::delivered, "Delivered", 0xFF066F2C, 0xFFDAF1E2, 0xFF089F3F},
    };
    for (const Case &c : cases) {
        const TouchChipLook look = deliveryStateChipLook(c.state);
        EXPECT_EQ(look.text, c.label);
        EXPECT_EQ(look.foreground.rgba(), c.text) << c.label;
        EXPECT_EQ(look.background.rgba(), c.background.value_or(neutral)) << c.label;
    }
    Order order;
    order.type = OrderTypeENUM::order;
    order.deliveryState = OrderDeliveryStateENUM::notStarted;
    auto orderLook = GlobalListItemBodyOrderWidget::deliveryStateLook(order);
    ASSERT_TRUE(orderLook);
    EXPECT_EQ(orderLook->text, "Not delivered");
    EXPECT_EQ(orderLook->background.rgba(), 0xFFF8DDD7);
    order.deliveryState = OrderDeliveryStateENUM::complete;
    EXPECT_EQ(GlobalListItemBodyOrderWidget::deliveryStateLook(order)->background.rgba(), 0xFFDAF1E2);

    setColorThemeReader([]() -> const ColorTheme & { return ColorTheme::of(RetailThemeSetting::quelanClassic); });
    for (const Case &c : cases) {
        const TouchChipLook look = deliveryStateChipLook(c.state);
        const QRgb expected = c.classicBackground.value_or(QColor(Qt::white).rgba());
        EXPECT_EQ(look.background.rgba(), expected) << c.label << " (classic)";
        if (c.state == DeliveryStateENUM::unknown) EXPECT_EQ(look.foreground.rgba(), QColor(Qt::white).rgba());
    }
    EXPECT_EQ(GlobalListItemBodyOrderWidget::deliveryStateLook(order)->background.rgba(), 0xFF089F3F);
    setColorThemeReader({});
}

} // namespace
} // namespace palvik::test

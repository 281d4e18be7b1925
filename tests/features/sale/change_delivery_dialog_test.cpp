// The sale's change-delivery dialog by keys on the window over the stand-in: its title and folded
// lines, the options when the lines disagree, one save for two quick Ctrl+Enter presses, the
// not-saved report of a save that stopped at its third write and what closing answers then; the
// tiles with their notes, carrier lookup, date field and item carets; the warehouses without stock.
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/list/global_list_item.h"
#include "features/delivery/delivery_services.h"
#include "features/orders/order_delivery/order_delivery_cubit.h"
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_cubit.h"
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_dialog.h"
#include "features/orders/order_search_fixture.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "features/sale/change_delivery/change_delivery_tiles.h"
#include "features/sale/change_delivery/order_item_change_delivery_dialog.h"
#include "features/sale/change_delivery/order_item_purchase_selection.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include "core/day_boundaries.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace palvik::test {
namespace {

// Tiles worked by the order-delivery state holder itself.
class RealTiles final : public OrderServices {
public:
    OrderDeliveryTileHandle createOrderDeliveryTile(OrderRepository &orders, TimeslotRepository &timeslots,
                                                    OrderDeliveryTileArgs args) override {
        return OrderDeliveryTileHandle(new OrderDeliveryCubit(orders, timeslots, std::move(args)));
    }
};

class ChangeDeliveryDialogTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        signInSeller();
        OrderServices::install(&tiles);
        api::OrderResponseSchema &o = addOrder("2001", 0, api::OrderOrderStateENUM::open);
        o.type = api::OrderTypeENUM::order;
        orderUid = o.orderUid;
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        if (running) EXPECT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
        running.reset();
        settle();
        OrderScreensFixture::TearDown();
    }

    // A stock line on the shop floor; reserved lines are collected later.
    api::OrderItemResponseSchema &addLine(const QString &uid, bool reserved = false) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.name = "Line " + uid;
        l.sku = "SKU-" + uid;
        l.productUid = backend.tenant().products[0].record.productUid;
        l.productType = api::ProductTypeENUM::stock;
        l.quantityOrdered = 100;
        l.warehouseUid = floor;
        l.warehouseName = "Shop floor";
        if (reserved) l.reservationType = api::SalesReservationTypeENUM::warehouse;
        auto &items = backend.tenant().order(orderUid)->items;
        items << l;
        return items.last();
    }
    // An address delivery of the order that is not delivered yet.
    QString addDelivery(const QString &uid, const QString &methodUid = {}) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = uid;
        d.deliveryState = api::DeliveryStateENUM::notDelivered;
        api::OrderDeliveryShippingResponseSchema shipping;
        if (!methodUid.isEmpty()) {
            shipping.deliveryProviderUid = "P1";
            shipping.deliveryProviderMethodUid = methodUid;
        }
        shipping.deliveryAddress.address = "Storgata 1";
        shipping.deliveryAddress.postalCode = "0155";
        shipping.deliveryAddress.city = "Oslo";
        d.shipping = shipping;
        backend.tenant().deliveries[orderUid] << d;
        return uid;
    }
    // The carrier "Carrier" whose method "Home" (M1) books through the carrier options lookup.
    void addLookupCarrier() {
        devbackend::DemoDeliveryProvider carrier;
        carrier.record.name = "Carrier";
        carrier.record.deliveryProviderUid = "P1";
        devbackend::DemoDeliveryMethod home;
        home.record.deliveryProviderMethodUid = "M1";
        home.record.name = "Home";
        home.record.allowMultipleWarehouses = true;
        home.record.dynamicOptions = true;
        carrier.methods << home;
        backend.tenant().deliveryProviders << carrier;
    }
    // Scrolls the area around the widget so that it shows.
    void reveal(QWidget *widget) {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(widget);
                break;
            }
        settle();
    }
    static QStringList infoLines(QWidget *in) {
        QStringList out;
        for (auto *w : in->findChildren<ChangeDeliveryInfoLineWidget *>())
            if (w->isVisible()) out << w->text();
        return out;
    }
    // The order and its deliveries as the client reads them.
    Order readOrder() {
        return runTask(scope->repositories().orderRepository().getOrder(orderUid, backend.script().storeUid,
                                                                         backend.script().tenantUid));
    }
    QList<OrderDelivery> readDeliveries() {
        return runTask(scope->repositories().orderRepository().listDeliveriesForAnOrder(
                           orderUid, backend.script().storeUid, backend.script().tenantUid))
            .items;
    }
    OrderItemChangeDeliveryDialog *open() {
        const Order order = readOrder();
        OrderItemChangeDeliveryDialogArgs args;
        args.order = order;
        for (const OrderItem &line : order.items)
            if (only.isEmpty() || only.contains(line.orderItemUid)) args.orderItems << line;
        args.refused = refused;
        for (const OrderDelivery &d : readDeliveries()) {
            if (!d.shipping.deliveryAddress.isEmpty()) args.deliveries << OrderDeliveryWithDetails{d, std::nullopt};
            if (d.storePickup) args.storePickupDeliveries << OrderDeliveryWithDetails{d, std::nullopt};
        }
        running = OrderItemChangeDeliveryDialog::open(host->page(), args);
        Route *r = waitForRoute(OrderItemChangeDeliveryDialog::routeName);
        if (!r) return nullptr;
        auto *d = qobject_cast<OrderItemChangeDeliveryDialog *>(r->content());
        if (!d || !QTest::qWaitFor([&] { return d->cubit().state().sharedData.isComplete(); }, 5000)) return nullptr;
        settle();
        return d;
    }
    template <typename T = QWidget>
    T *shown(QWidget *in, const QString &name) const {
        T *w = in->findChild<T *>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    static QString title(QWidget *d) { return d->findChild<QLabel *>("dialogTitle")->text(); }
    QList<GlobalRadioButtonWidget *> options(QWidget *d) const {
        auto *row = shown<GlobalSegmentedRadioButtonsBase>(d, "deliverOutOptions");
        return row ? row->segments() : QList<GlobalRadioButtonWidget *>();
    }
    static QStringList selectedOptions(const QList<GlobalRadioButtonWidget *> &segments) {
        QStringList out;
        for (auto *s : segments)
            if (s->isSelected()) out << s->label();
        return out;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        keyTap(input(), key, mods);
        settle();
    }
    std::optional<std::optional<OrderItemChangeDeliveryResult>> result() {
        if (!running || !QTest::qWaitFor([&] { return running->isReady(); }, 5000)) return std::nullopt;
        std::optional<OrderItemChangeDeliveryResult> r = runTask(std::move(*running));
        running.reset();
        return r;
    }
    // The icons of the report's rows, top down.
    static QStringList reportIcons(QWidget *report) {
        QStringList out;
        for (int i = 0;; ++i) {
            auto *row = report->findChild<QWidget *>(QStringLiteral("taskResult%1").arg(i));
            if (!row) return out;
            for (const char *name : {"taskDone", "taskFailed", "taskNotRun"})
                if (row->findChild<QLabel *>(name)) out << name;
        }
    }

    static constexpr const char *floor = "dev-warehouse-floor";
    RealTiles tiles;
    QString orderUid;
    // The lines the dialog opens with; all of the order's when empty.
    QStringList only;
    QList<std::pair<OrderItem, DeliveryNotAllowedReason>> refused;
    std::optional<QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>> running;
};

TEST_F(ChangeDeliveryDialogTest, OneLineIsTheTitleAndTwoAreCountedInAFoldedSection) {
    addLine("a");
    {
        auto *d = open();
        ASSERT_TRUE(d);
        EXPECT_EQ(title(d), QString("Line a"));
        EXPECT_FALSE(d->findChild<OrderItemsSectionWidget *>());
        EXPECT_EQ(d->width(), 650);
        // Closing without a save answers nothing.
        press(Qt::Key_Escape);
        const auto answer = result();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(*answer);
    }
    addLine("b");
    OrderItem freight;
    freight.orderItemUid = "f";
    freight.name = "Freight";
    refused = {{freight, DeliveryNotAllowedReason::freight}};
    auto *d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(title(d), QString("2 items"));
    auto *lines = d->findChild<OrderItemsSectionWidget *>();
    ASSERT_TRUE(lines && lines->isVisible());
    EXPECT_FALSE(lines->isExpanded());
    EXPECT_FALSE(shown(d, "line:a"));
    auto *excluded = d->findChild<ExcludedItemsNoteWidget *>();
    ASSERT_TRUE(excluded);
    EXPECT_EQ(excluded->findChild<QLabel *>("excludedItemsText")->text(),
              QString("1 of the selected items can't have item flow and are not included"));
    clickOn(excluded->tile());
    settle();
    ASSERT_TRUE(excluded->isExpanded());
    EXPECT_EQ(excluded->findChild<QLabel *>("excludedReason")->text(), QString("Freight on the delivery"));
}

TEST_F(ChangeDeliveryDialogTest, LinesThatDisagreeOpenWithoutAChoiceAndChoosingRemovesTheNote) {
    addLine("a");
    addLine("b", true);
    auto *d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(selectedOptions(options(d)), QStringList());
    ASSERT_TRUE(shown(d, "changeDeliveryItemsDiffer"));
    EXPECT_EQ(shown(d, "changeDeliveryItemsDiffer")->findChild<QLabel *>("changeDeliveryInfoText")->text(),
              QString("The items have different choices today. Choose what should apply to all."));
    EXPECT_TRUE(d->submitButton()->isButtonDisabled());
    // Nothing is chosen, so no option has the focus; Tab reaches the first one.
    ASSERT_EQ(options(d).size(), 3);
    options(d)[0]->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(selectedOptions(options(d)), QStringList{"At payment"});
    EXPECT_FALSE(shown(d, "changeDeliveryItemsDiffer"));
    // The focus stays on the pressed option after the section was built again.
    EXPECT_EQ(QApplication::focusWidget(), options(d)[0]);
}

TEST_F(ChangeDeliveryDialogTest, TwoQuickCtrlEnterPressesSaveOnceAndTheOverlayKeepsTheDialogOpen) {
    for (const char *uid : {"a", "b", "c"}) addLine(uid, true);
    auto *d = open();
    ASSERT_TRUE(d);
    ASSERT_EQ(selectedOptions(options(d)), QStringList{"Pickup later"});
    // The selected option has the focus; Arrow Left and Enter choose handing out at payment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == options(d).value(1); }, 2000));
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    ASSERT_EQ(selectedOptions(options(d)), QStringList{"At payment"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->submitButton()->isButtonDisabled(); }, 5000));

    devbackend::HeldAnswer held = backend.holdNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/items/a");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    keyTap(input(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().submission.isInProgress(); }, 5000));
    auto *overlay = GlobalLoadingOverlayWidget::of(d);
    ASSERT_TRUE(overlay && overlay->isLoading());
    // Neither Escape, F1 nor the close control closes it meanwhile.
    press(Qt::Key_Escape);
    press(Qt::Key_F1);
    clickOn(d->closeButton());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(topRoute() && topRoute()->content() == d);
    held.release();
    const auto answer = result();
    ASSERT_TRUE(answer && *answer);
    EXPECT_TRUE((*answer)->order);
    EXPECT_EQ(backend.appliedWrites("updateOrderItem"), 3);
    EXPECT_FALSE(overlay->isLoading());
}

TEST_F(ChangeDeliveryDialogTest, AThirdWriteThatFailsIsReportedAndClosingThenMakesTheSaleReadItsOrder) {
    for (const char *uid : {"a", "b", "c", "d"}) addLine(uid, true);
    auto *d = open();
    ASSERT_TRUE(d);
    d->cubit().onDeliverOutOptionChanged(DeliverOutOption::deliverOutNow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->submitButton()->isButtonDisabled(); }, 5000));
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/items/c", 500, "ErrInternal", "The backend is down");
    clickOn(d->submitButton());
    Route *report = waitForRoute(ChangeDeliveryNotSavedDialog::routeName);
    ASSERT_TRUE(report);
    QWidget *r = report->content();
    EXPECT_EQ(title(r), QString("Not everything was saved"));
    EXPECT_EQ(r->width(), 500);
    EXPECT_EQ(reportIcons(r), (QStringList{"taskDone", "taskDone", "taskFailed", "taskNotRun"}));
    EXPECT_EQ(r->findChild<QWidget *>("taskResult2")->findChild<QLabel *>("taskError")->text(),
              QString("The backend is down"));
    EXPECT_EQ(r->findChild<QWidget *>("taskResult3")->findChild<QLabel *>("taskText")->text(), QString("Change Line d"));
    saveScreenshot(window.get(), "change_delivery_not_saved_dialog");
    // A click beside the report does not close it; "Close" has the focus.
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_EQ(topRoute(), report);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == static_cast<ChangeDeliveryNotSavedDialog *>(r)->closeButtonBody(); },
        2000));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->content() == d; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().sharedData.isComplete(); }, 5000));
    EXPECT_FALSE(d->isSubmitting());
    EXPECT_TRUE(d->cubit().state().hasSavedPartially);

    // A click beside the dialog now answers like its close control: a result without order.
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(5, 5));
    const auto answer = result();
    ASSERT_TRUE(answer && *answer);
    EXPECT_FALSE((*answer)->order);
}

TEST_F(ChangeDeliveryDialogTest, ReturnsAndLinesAllowedOnlyLaterChangeWhatTheOptionsOffer) {
    struct Case {
        const char *name;
        std::function<void()> lines;
        QString heading;
        QStringList offered;
        QString notAllowedBox;
    };
    const AppLocalizations &t = AppLocalizations::current();
    const QList<Case> cases{
        {"a return line", [this] { addLine("r").quantityOrdered = -100; }, t.receivement(),
         {"At refund", "Received later"}, {}},
        {"one of two lines allowed only from a date ahead",
         [this] {
             addLine("a");
             auto &later = addLine("b", true);
             later.allowDelivery = api::AllowDeliveryENUM::notBeforeDate;
             later.allowDeliveryFromDate = DateTime::fromMicrosecondsSinceEpoch(4102444800000000LL, true);
         },
         "Delivery", {"Pickup later", "Delivered to address"},
         "Line b: Product not allowed to be delivered out before " +
             DateTimeX::toUserFacedTime(DateTime::fromMicrosecondsSinceEpoch(4102444800000000LL, true),
                                        {.excludeTime = true, .includeDate = true}) + "."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.tenant().order(orderUid)->items.clear();
        c.lines();
        auto *d = open();
        ASSERT_TRUE(d);
        auto *section = d->findChild<QWidget *>("DeliverOutOptionsSectionWidget");
        EXPECT_EQ(section->findChild<QLabel *>("changeDeliveryHeading")->text(), c.heading);
        QStringList offered;
        for (auto *s : options(d)) offered << s->label();
        EXPECT_EQ(offered, c.offered);
        auto *box = shown(d, "changeDeliveryNotAllowedNow");
        EXPECT_EQ(box ? box->findChild<QLabel *>("changeDeliveryInfoText")->text() : QString(), c.notAllowedBox);
        press(Qt::Key_Escape);
        ASSERT_TRUE(result());
    }
}

TEST_F(ChangeDeliveryDialogTest, TilesOfferToDeleteAnEmptyDeliveryAndWarnWhenTheLastLinesLeaveOne) {
    const QString full = addDelivery("delivery-full");
    const QString empty = addDelivery("delivery-empty");
    addLine("a", true).deliveryUid = full;
    addLine("b", true).deliveryUid = full;
    auto *d = open();
    ASSERT_TRUE(d);
    ASSERT_EQ(selectedOptions(options(d)), QStringList{"Delivered to address"});
    auto *address = shown(d, "DeliverToAddressSectionWidget");
    ASSERT_TRUE(address);
    auto *selected = address->findChild<DeliveryTileWidget *>("deliveryTile:" + full);
    ASSERT_TRUE(selected && selected->isSelected());
    EXPECT_TRUE(selected->findChild<QWidget *>("OrderDeliveryFormWidget"));
    auto *emptyTile = address->findChild<DeliveryTileWidget *>("deliveryTile:" + empty);
    ASSERT_TRUE(emptyTile && !emptyTile->isSelected());
    EXPECT_EQ(infoLines(emptyTile), QStringList{"The delivery has no items."});
    auto *remove = shown<GlobalButtonBody>(emptyTile, "deleteDelivery");
    ASSERT_TRUE(remove);
    // Below the selected tile's form, out of the scrolled view: reached by the keyboard.
    remove->setFocus();
    press(Qt::Key_Return);
    QStringList marks;
    for (auto *chip : emptyTile->findChildren<ChangeDeliveryItemMarkChipWidget *>())
        if (chip->isVisible()) marks << chip->text();
    EXPECT_EQ(marks, QStringList{"Will be deleted"});
    auto *cancel = shown<GlobalButtonBody>(emptyTile, "cancelDeletion");
    ASSERT_TRUE(cancel);
    cancel->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(shown(emptyTile, "deleteDelivery"));
    EXPECT_TRUE(address->findChild<DeliveryTileWidget *>("deliveryTile:"));
    saveScreenshot(window.get(), "change_delivery_to_address");

    // Both lines collected later: the delivery they leave is shown with its deletion note.
    d->cubit().onDeliverOutOptionChanged(DeliverOutOption::pickedUpLater);
    settle();
    auto *leaving = shown(d, "LeavingDeliveriesSectionWidget");
    ASSERT_TRUE(leaving);
    auto *left = leaving->findChild<DeliveryTileWidget *>("deliveryTile:" + full);
    ASSERT_TRUE(left);
    EXPECT_EQ(infoLines(left), QStringList{"Last item, so the delivery will be deleted."});
    // Its caret counts none after the change and lists both lines as taken off.
    auto *caret = left->findChild<ChangeDeliveryItemsCaretWidget *>();
    ASSERT_TRUE(caret && caret->toggleButton());
    caret->toggleButton()->setFocus();
    press(Qt::Key_Return);
    QStringList chips;
    for (auto *chip : caret->findChildren<ChangeDeliveryItemMarkChipWidget *>())
        if (chip->isVisible()) chips << chip->text();
    EXPECT_EQ(chips, (QStringList{"Taken off", "Taken off"}));
    EXPECT_TRUE(shown(d, "StorePickupSectionWidget"));
    EXPECT_TRUE(shown(d, "noAgreedPickupTile"));
    saveScreenshot(window.get(), "change_delivery_pickup_later");
}

TEST_F(ChangeDeliveryDialogTest, ArrowDownFromTheOptionsLandsOnTheItemSourceAndAPurchaseIsDescribed) {
    addLine("a", true);
    auto *d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->cubit().state().showItemSource());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == options(d).value(1); }, 2000));
    press(Qt::Key_Down);
    auto *source = shown<GlobalSegmentedRadioButtonsBase>(d, "itemSourceOptions");
    ASSERT_TRUE(source);
    EXPECT_EQ(QApplication::focusWidget(), source->segments().value(0));
    EXPECT_EQ(source->segments().value(0)->label(), QString("Warehouse"));

    OrderItemPurchaseSelection request;
    request.kind = OrderItemPurchaseSelectionKind::request;
    d->cubit().onPurchaseSelected(request, {});
    settle();
    auto *purchase = shown(d, "purchaseSelectionBox");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->findChild<QLabel *>("purchaseText")->text(), QString("Request to order"));
    auto *change = shown<GlobalButtonBody>(d, "changePurchase");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->label(), QString("Change"));
    saveScreenshot(window.get(), "change_delivery_purchase_section");

    // Another store's purchase order line: its number, the store and the unconfirmed date.
    const DateTime expected = DateTime::fromMicrosecondsSinceEpoch(4102444800000000LL, true);
    OrderItemPurchaseSelection line;
    line.kind = OrderItemPurchaseSelectionKind::purchaseOrder;
    line.purchaseOrderUid = "po-1";
    line.purchaseOrderItemUid = "po-1-item";
    line.purchaseOrderNumber = "PO-77";
    line.sellerStoreUid = "store-bergen";
    line.sellerStoreName = "Bergen";
    line.expectedDeliveryDate = expected;
    d->cubit().onPurchaseSelected(line, {});
    settle();
    auto *description = shown(d, "purchaseDescription");
    ASSERT_TRUE(description);
    QStringList rows;
    for (auto *label : description->findChildren<QLabel *>()) rows << label->text();
    EXPECT_EQ(rows, (QStringList{"Purchase order", "PO-77", "Store", "Bergen", "Unconfirmed",
                                 DateTimeX::toUserFacedTime(expected, {.excludeTime = true, .includeDate = true})}));
    saveScreenshot(window.get(), "change_delivery_purchase_order");
}

TEST_F(ChangeDeliveryDialogTest, ALineTakenOffACarrierDeliveryAsksToFindItAgainAndFindLooksUpTheLineThatStays) {
    addLookupCarrier();
    const QString carrier = addDelivery("delivery-carrier", "M1");
    addLine("a", true).deliveryUid = carrier;
    addLine("b", true).deliveryUid = carrier;
    only = {"a"};
    auto *d = open();
    ASSERT_TRUE(d);
    ASSERT_EQ(selectedOptions(options(d)), QStringList{"Delivered to address"});
    // Collected later: "Line a" leaves the carrier delivery, "Line b" stays on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == options(d).value(2); }, 2000));
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    ASSERT_EQ(selectedOptions(options(d)), QStringList{"Pickup later"});
    auto *leaving = shown(d, "LeavingDeliveriesSectionWidget");
    ASSERT_TRUE(leaving);
    auto *tile = leaving->findChild<DeliveryTileWidget *>("deliveryTile:" + carrier);
    ASSERT_TRUE(tile);
    EXPECT_EQ(infoLines(tile), QStringList{"Line a is taken off. Find delivery again for the items that stay."});
    auto *lookup = shown(tile, "tileLookup");
    ASSERT_TRUE(lookup);
    auto *find = shown<GlobalButtonBody>(lookup, "orderDeliveryFindDeliveryOptionButton");
    ASSERT_TRUE(find);
    ASSERT_FALSE(find->isButtonDisabled());
    // Arrow Left in the lookup area does nothing.
    reveal(find);
    find->setFocus();
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), find);

    // Find asks the carrier for the line that stays, from its warehouse.
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/delivery-options");
    press(Qt::Key_Return);
    Route *route = waitForRoute(OrderDeliveryOptionsLookupDialog::routeName);
    ASSERT_TRUE(route);
    auto *lookupDialog = qobject_cast<OrderDeliveryOptionsLookupDialog *>(route->content());
    ASSERT_TRUE(lookupDialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lookupDialog->statusText().isEmpty(); }, 5000));
    EXPECT_EQ(lookupDialog->statusText(), QString("Fetching delivery options from Shop floor"));
    QStringList looked;
    for (const OrderItem &line : lookupDialog->cubit().state().orderItems) looked << line.orderItemUid;
    EXPECT_EQ(looked, QStringList{"b"});
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lookupDialog->optionRows().isEmpty(); }, 5000));
    settle();
    reveal(lookupDialog->optionRows().first());
    clickOn(lookupDialog->optionRows().first());
    settle();
    if (!lookupDialog->offerRows().isEmpty()) {
        reveal(lookupDialog->offerRows().first());
        clickOn(lookupDialog->offerRows().first());
        settle();
    }
    ASSERT_TRUE(lookupDialog->cubit().state().selectionResult());
    const QString chosen = lookupDialog->cubit().state().selectionResult()->freightProductUid;
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->content() == d; }, 5000));
    settle();
    // The tile takes the choice and shows it in its lookup area.
    tile = leaving->findChild<DeliveryTileWidget *>("deliveryTile:" + carrier);
    ASSERT_TRUE(tile && tile->tileCubit());
    EXPECT_EQ(tile->tileCubit()->state().formData.freightProductUid.value_or(QString()), chosen);
    EXPECT_TRUE(shown(tile, "orderDeliveryOptionRow"));
}

TEST_F(ChangeDeliveryDialogTest, ArrowUpAndDownLeaveThePickupDateFieldForTheControlsAboveAndBelow) {
    addLine("a");
    auto *d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == options(d).value(0); }, 2000));
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_EQ(selectedOptions(options(d)), QStringList{"Pickup later"});
    auto *pickups = shown(d, "StorePickupSectionWidget");
    ASSERT_TRUE(pickups);
    auto *tile = pickups->findChild<StorePickupTileWidget *>("pickupTile:new-pickup");
    ASSERT_TRUE(tile);
    if (!tile->isSelected()) {
        auto *row = tile->findChild<GlobalListTileWidget *>();
        ASSERT_TRUE(row);
        reveal(row);
        clickOn(row);
        settle();
    }
    // Chosen, the tile moves the focus into its date field.
    GlobalDateFieldWidget *date = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            date = shown<GlobalDateFieldWidget>(pickups, "pickupDate");
            return date && date->isAncestorOf(QApplication::focusWidget());
        },
        2000));
    const auto top = [](QWidget *w) { return w->mapToGlobal(QPoint(0, 0)).y(); };
    // Nothing to reach below while Confirm waits for a date: the focus stays in the field.
    ASSERT_TRUE(d->submitButton()->isButtonDisabled());
    QWidget *day = QApplication::focusWidget();
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), day);
    // With a date, Confirm below is where Arrow Down goes.
    tile = pickups->findChild<StorePickupTileWidget *>("pickupTile:new-pickup");
    ASSERT_TRUE(tile && tile->isSelected() && tile->tileCubit());
    tile->tileCubit()->onAgreedPickupDateChanged(DateTime::fromMicrosecondsSinceEpoch(4102444800000000LL, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->submitButton()->isButtonDisabled(); }, 5000));
    settle();
    press(Qt::Key_Down);
    QWidget *below = QApplication::focusWidget();
    ASSERT_TRUE(below);
    EXPECT_FALSE(date->isAncestorOf(below));
    EXPECT_GT(top(below), top(date));
    date->dayFocusNode()->setFocus();
    settle();
    press(Qt::Key_Up);
    QWidget *above = QApplication::focusWidget();
    ASSERT_TRUE(above);
    EXPECT_FALSE(date->isAncestorOf(above));
    EXPECT_LT(top(above), top(date));
    saveScreenshot(window.get(), "change_delivery_new_pickup");
}

TEST_F(ChangeDeliveryDialogTest, AStockLineHandedOutNowWithoutStockAnywhereShowsTheNoStockBoxAboveTheRows) {
    struct Case {
        const char *name;
        qint64 quantity;
        bool box;
    };
    for (const Case &c : {Case{"a sold line", 100, true}, Case{"a return line", -100, false}}) {
        SCOPED_TRACE(c.name);
        backend.tenant().order(orderUid)->items.clear();
        addLine("a").quantityOrdered = c.quantity;
        for (qint64 &stock : backend.tenant().products[0].stock) stock = 0;
        auto *d = open();
        ASSERT_TRUE(d);
        d->cubit().onDeliverOutOptionChanged(DeliverOutOption::deliverOutNow);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().warehouseStockDetails.isComplete(); }, 5000));
        settle();
        auto *section = shown(d, "warehouseSection");
        ASSERT_TRUE(section);
        QList<QWidget *> rows;
        for (auto *row : section->findChildren<QWidget *>())
            if (row->objectName().startsWith("warehouse:") && row->isVisible()) rows << row;
        ASSERT_FALSE(rows.isEmpty());
        auto *box = shown(section, "noWarehousesWithStock");
        EXPECT_EQ(box != nullptr, c.box);
        if (box) {
            EXPECT_TRUE(box->findChild<QLabel *>("changeDeliveryInfoText")->text().startsWith("No warehouses with stock. Remove "));
            for (QWidget *row : rows) EXPECT_LT(box->y(), row->y());
            saveScreenshot(window.get(), "change_delivery_at_payment");
        }
        press(Qt::Key_Escape);
        ASSERT_TRUE(result());
    }
}

TEST_F(ChangeDeliveryDialogTest, ACaretCountsTheLinesAfterTheChangeAndMarksThoseAddedAndTakenOff) {
    // A delivery holding x, which leaves it, while y and z join it.
    const QString delivery = addDelivery("delivery-1");
    addLine("x", true).deliveryUid = delivery;
    addLine("y", true);
    addLine("z", true);
    const Order order = readOrder();
    OrderDeliveryTileArgs args;
    for (const OrderDelivery &d : readDeliveries())
        if (d.deliveryUid == delivery) args.existing = OrderDeliveryWithDetails{d, std::nullopt};
    ASSERT_TRUE(args.existing);
    args.sharedData.order = order;
    args.move.leavingItems = {order.items[0]};
    args.move.joiningItems = {order.items[1], order.items[2]};
    OrderDeliveryCubit tile(scope->repositories().orderRepository(), scope->repositories().timeslotRepository(), args);
    auto *caret = new ChangeDeliveryItemsCaretWidget(tile, host->page());
    caret->show();
    settle();
    auto *button = qobject_cast<GlobalButtonBody *>(caret->toggleButton());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), QString("2 items"));
    button->setFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(caret->isExpanded());
    QStringList rows;
    for (const char *uid : {"y", "z", "x"}) {
        auto *row = caret->findChild<QWidget *>(QStringLiteral("caretLine:") + uid);
        ASSERT_TRUE(row) << uid;
        auto *chip = row->findChild<ChangeDeliveryItemMarkChipWidget *>();
        rows << QString(uid) + ": " + (chip ? chip->text() : QString());
    }
    EXPECT_EQ(rows, (QStringList{"y: Added", "z: Added", "x: Taken off"}));
    // Listed in that order, top down.
    EXPECT_LT(caret->findChild<QWidget *>("caretLine:z")->y(), caret->findChild<QWidget *>("caretLine:x")->y());
    EXPECT_LT(caret->findChild<QWidget *>("caretLine:y")->y(), caret->findChild<QWidget *>("caretLine:z")->y());
    delete caret;
}

} // namespace
} // namespace palvik::test

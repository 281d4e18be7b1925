// The line and note actions: the change-delivery answer handed to the listeners line by line,
// the dialog itself opened through the delivery area's services, the purchase question for the
// remaining lines, and the order notes writing only what changed.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "features/delivery/delivery_services.h"
#include "features/orders/order_services_impl.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "features/sale/change_delivery/order_item_change_delivery_dialog.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "features/sale/ui_functions/order_note_dialogs.h"

#include <QApplication>
#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

// Answers the change-delivery dialog as told and records what it was opened with.
class RecordingDeliveryServices final : public DeliveryServices {
public:
    QList<OrderItemChangeDeliveryDialogArgs> opened;
    std::optional<OrderItemChangeDeliveryResult> answer;

    QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>
    openOrderItemChangeDeliveryDialog(QWidget *, OrderItemChangeDeliveryDialogArgs args) override {
        opened << args;
        co_return answer;
    }
};

class SaleLineActionsTest : public SaleActionsFixture {
protected:
    void SetUp() override {
        SaleActionsFixture::SetUp();
        DeliveryServices::install(&delivery);
    }
    void TearDown() override {
        DeliveryServices::install(nullptr);
        SaleActionsFixture::TearDown();
    }
    static OrderItem deliverable(const QString &uid) {
        OrderItem item;
        item.orderItemUid = uid;
        item.name = uid;
        item.productType = ProductTypeENUM::stock;
        item.quantityOrdered = 100;
        item.quantityReserved = 100;
        item.reservationType = SalesReservationTypeENUM::none;
        return item;
    }
    // The open order of the sale with these lines in place of its own.
    Order withLines(const QList<OrderItem> &items) {
        Order order = *sale().state().order.data;
        order.items = items;
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
        return order;
    }

    RecordingDeliveryServices delivery;
};

TEST_F(SaleLineActionsTest, EachLineOfTheChangeDeliveryAnswerReachesTheListeners) {
    openOrder("7401");
    const Order order = withLines({deliverable("a"), deliverable("b")});
    makeListener();
    QList<OrderLineUpdateResultData> seen;
    sale().listen(page, [&](const SaleState &, const SaleState &now) {
        if (now.orderItemUpdateState.status == AsyncStatus::complete) seen << *now.orderItemUpdateState.data;
    });
    OrderLineUpdateResultData first{deliverable("a")};
    OrderLineUpdateResultData second{deliverable("b")};
    second.changedToPurchaseOrder = true;
    delivery.answer = OrderItemChangeDeliveryResult{order, {first, second}, std::nullopt};
    runTask(onOpenChangeDeliveryDialog(page, order.items.first()));
    settle();
    ASSERT_EQ(delivery.opened.size(), 1);
    ASSERT_EQ(delivery.opened.first().orderItems.size(), 1);
    EXPECT_EQ(delivery.opened.first().orderItems.first().orderItemUid, "a");
    EXPECT_EQ(seen, (QList{first, second}));
    EXPECT_EQ(bannerText(), "Product reserved on purchase order");

    // A return among the selected lines: the dialog does not open.
    OrderItem returned = deliverable("r");
    returned.quantityOrdered = -100;
    withLines({deliverable("a"), returned});
    feed([](SaleState &s) { s.selectedOrderItemUids = {"a", "r"}; });
    runTask(onOpenChangeDeliveryDialogForSelectedItems(page));
    EXPECT_EQ(delivery.opened.size(), 1);
}

TEST_F(SaleLineActionsTest, ALineOrderedLaterAsksAboutTheRemainingLinesUntilTheirWriteCompletes) {
    openOrder("7402");
    withLines({deliverable("a"), deliverable("b"), deliverable("c")});
    makeListener();
    OrderLineUpdateResultData changed{deliverable("a")};
    changed.changedToRequestPurchase = true;
    feed([&](SaleState &s) { s.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::complete(changed); });
    EXPECT_EQ(bannerText(), "Product registered for purchase order later");
    Route *question = waitForRoute("RequestPurchaseOrderForRemainingOrderItemsDialog");
    ASSERT_NE(question, nullptr);
    feed([](SaleState &s) { s.batchUpdateReservationTypeOnItemsToRequestPurchaseState = AsyncState<>::inProgress(); });
    feed([](SaleState &s) { s.batchUpdateReservationTypeOnItemsToRequestPurchaseState = AsyncState<>::failed("Refused"); });
    EXPECT_TRUE(question->isPending());
    EXPECT_EQ(bannerText(), "Refused");
    feed([](SaleState &s) { s.batchUpdateReservationTypeOnItemsToRequestPurchaseState = AsyncState<>::complete(); });
    settle();
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_EQ(bannerText(), "Products registered to be ordered later");
}

TEST_F(SaleLineActionsTest, OrderNotesWriteOnlyTheTabThatChanged) {
    const Order order = openOrder("7403");
    backend.server().clearRequests();
    done = std::make_shared<bool>(false);
    running.push_back(runAndFlag(onOpenOrderNoteDialog(page, 1), done));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() != nullptr; }));
    settle();
    typeByHand("keep cold");
    postStampedKeyTap(input(), Qt::Key_Return, "\r", handStamp += 300, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(finished());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("PUT", "/orders/" + order.orderUid).isEmpty(); }));
    const auto body = nlohmann::json::parse(requestsTo("PUT", "/orders/" + order.orderUid).first().body.toStdString());
    EXPECT_EQ(body.value("internalNote", std::string()), "keep cold");
    EXPECT_FALSE(body.contains("note"));
}

} // namespace

namespace {

// The change-delivery dialog's state holder as its submit sees it.
class FakeChangeDeliveryCubit : public QObject {
public:
    bool valid = true;
    OrderItemChangeDeliveryState current;
    QList<std::optional<PurchaseOrder>> submitted;

    QCoro::Task<bool> onValidated() { co_return valid; }
    const OrderItemChangeDeliveryState &state() const { return current; }
    QCoro::Task<> onSubmitted(std::optional<PurchaseOrder> purchaseOrder) {
        submitted << purchaseOrder;
        co_return;
    }
};

// Answers the purchasing dialogs as told.
class RecordingPurchaseOrderServices final : public PurchaseOrderServices {
public:
    QStringList opened;
    std::optional<PurchaseOrder> answer;
    QList<PurchaseOrderItemsForProductDialogArgs> itemsForProduct;
    QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
    openPurchaseOrderItemsForProductDialog(QWidget *, PurchaseOrderItemsForProductDialogArgs args) override {
        opened << "items";
        itemsForProduct << args;
        co_return PurchaseOrderItemsForProductResult{};
    }
    QCoro::Task<std::optional<PurchaseOrder>> openCreatePurchaseOrderDialog(QWidget *) override {
        opened << "create";
        co_return answer;
    }
    QCoro::Task<std::optional<PurchaseOrder>> openPurchaseOrderSearchDialog(QWidget *,
                                                                          PurchaseOrderSearchDialogArgs args) override {
        opened << "search:" + args.hintText;
        co_return answer;
    }
};

TEST_F(SaleLineActionsTest, SubmittingTheChangeDeliveryObtainsThePurchaseOrderItNeeds) {
    RecordingPurchaseOrderServices purchasing;
    PurchaseOrderServices::install(&purchasing);
    FakeChangeDeliveryCubit cubit;
    // Not valid: nothing is asked or saved.
    cubit.valid = false;
    runTask(onSubmitChangeDelivery(page, cubit));
    EXPECT_TRUE(cubit.submitted.isEmpty());
    // Nothing pending: saved without a purchase order.
    cubit.valid = true;
    runTask(onSubmitChangeDelivery(page, cubit));
    ASSERT_EQ(cubit.submitted.size(), 1);
    EXPECT_FALSE(cubit.submitted.first().has_value());
    EXPECT_TRUE(purchasing.opened.isEmpty());

    // Adding to an existing purchase order: the search asks; closing it saves nothing.
    cubit.current.deliverOutOption = DeliverOutOption::pickedUpLater;
    cubit.current.itemSource = ItemSource::purchase;
    cubit.current.purchaseSelection = OrderItemPurchaseSelection{.kind = OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder};
    ASSERT_EQ(cubit.current.pendingPurchaseOrderKind(), OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder);
    runTask(onSubmitChangeDelivery(page, cubit));
    EXPECT_EQ(purchasing.opened, QStringList{"search:Search for supplier or purchase number"});
    EXPECT_EQ(cubit.submitted.size(), 1);
    PurchaseOrder found;
    found.purchaseOrderUid = "po-1";
    purchasing.answer = found;
    runTask(onSubmitChangeDelivery(page, cubit));
    ASSERT_EQ(cubit.submitted.size(), 2);
    EXPECT_EQ(cubit.submitted.last()->purchaseOrderUid, "po-1");
    PurchaseOrderServices::install(nullptr);
}

} // namespace

namespace {

using ReserveAnswer = std::optional<std::optional<PurchaseOrderItemsForProductResult>>;

QCoro::Task<> reserve(QWidget *from, QList<OrderItem> notStock, QList<OrderItem> toReserve,
                      std::function<QCoro::Task<>()> addCustomer, std::shared_ptr<ReserveAnswer> out,
                      std::shared_ptr<bool> flag) {
    *out = co_await onSelectPurchaseOrderItemForOrderItems(from, notStock, toReserve, addCustomer);
    *flag = true;
}

TEST_F(SaleLineActionsTest, ReservingOnAPurchaseOrderAsksAboutStockAndCustomerFirst) {
    RecordingPurchaseOrderServices purchasing;
    PurchaseOrderServices::install(&purchasing);
    openOrder("7601");
    OrderItem service = deliverable("service");
    service.productType = ProductTypeENUM::noStock;
    OrderItem item = deliverable("item");
    item.productUid = "p-1";
    item.quantityOrdered = 300;
    withLines({item, service});
    int customersAsked = 0;
    const std::function<QCoro::Task<>()> addCustomer = [&customersAsked]() -> QCoro::Task<> {
        ++customersAsked;
        co_return;
    };
    auto result = std::make_shared<ReserveAnswer>();
    done = std::make_shared<bool>(false);
    running.push_back(reserve(page, {service}, {item}, addCustomer, result, done));
    Route *notStock = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(notStock, nullptr);
    bool named = false;
    for (auto *l : notStock->content()->findChildren<QLabel *>()) named = named || l->text().endsWith("\n• service");
    EXPECT_TRUE(named);
    keyTap(input(), Qt::Key_Return); // Continue
    settle();
    Route *customer = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(customer, notStock);
    keyTap(input(), Qt::Key_Return); // Yes
    ASSERT_TRUE(finished());
    EXPECT_EQ(customersAsked, 1);
    ASSERT_EQ(purchasing.itemsForProduct.size(), 1);
    const PurchaseOrderItemsForProductDialogArgs &args = purchasing.itemsForProduct.first();
    ASSERT_EQ(args.products.size(), 1);
    EXPECT_EQ(args.products.first(), (PurchaseOrderItemsForProductEntry{QStringLiteral("item"), QStringLiteral("p-1"), 300}));
    EXPECT_EQ(args.storeUid, backend.script().storeUid);
    EXPECT_TRUE(args.reservationDetails.has_value());
    EXPECT_TRUE(args.defaultOnlyShowAvailable);
    ASSERT_TRUE(result->has_value());
    PurchaseOrderServices::install(nullptr);
}

} // namespace

namespace {

// The sale's line action with the delivery and order areas' own services: the dialog itself opens.
class SaleChangeDeliveryTest : public SaleActionsFixture {
protected:
    void SetUp() override {
        SaleActionsFixture::SetUp();
        DeliveryServices::install(&deliveryServices);
        OrderServices::install(&orderServices);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        DeliveryServices::install(nullptr);
        SaleActionsFixture::TearDown();
    }
    // The change-delivery dialog opened by the action, once its shared data is loaded.
    OrderItemChangeDeliveryDialog *openFor(const OrderItem &line) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(onOpenChangeDeliveryDialog(page, line), done));
        auto *dialog = waitForDialog<OrderItemChangeDeliveryDialog>(OrderItemChangeDeliveryDialog::routeName);
        if (!dialog || !QTest::qWaitFor([&] { return dialog->cubit().state().sharedData.isComplete(); }, 5000))
            return nullptr;
        settle();
        return dialog;
    }
    static QList<GlobalRadioButtonWidget *> options(QWidget *dialog) {
        auto *row = dialog->findChild<GlobalSegmentedRadioButtonsBase *>("deliverOutOptions");
        return row ? row->segments() : QList<GlobalRadioButtonWidget *>();
    }

    DeliveryServicesImpl deliveryServices;
    OrderServicesImpl orderServices;
};

TEST_F(SaleChangeDeliveryTest, TheLineActionOpensTheDialogAndTheSaleTakesTheSavedOrder) {
    api::OrderResponseSchema &o = addOrder("7701", 10000, api::OrderOrderStateENUM::open);
    const QString orderUid = o.orderUid;
    api::OrderItemResponseSchema l;
    l.orderItemUid = "a";
    l.name = "Line a";
    l.productUid = backend.tenant().products[0].record.productUid;
    l.productType = api::ProductTypeENUM::stock;
    l.quantityOrdered = 100;
    l.quantityReserved = 100;
    l.warehouseUid = "dev-warehouse-floor";
    l.reservationType = api::SalesReservationTypeENUM::warehouse;
    o.items << l;
    runTask(sale().onOpenOrder({orderUid, backend.script().storeUid, false, std::nullopt}));
    settle();
    ASSERT_TRUE(sale().state().order.data);
    const OrderItem line = sale().state().order.data->items.value(0);
    ASSERT_EQ(line.reservationType, SalesReservationTypeENUM::warehouse);

    // Closed without a save: the sale does not read its order again.
    auto *dialog = openFor(line);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogTitle")->text(), QString("Line a"));
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(requestsTo("GET", "/orders/" + orderUid).isEmpty());

    // Handed out at payment and saved: the sale shows the order as the backend wrote it.
    dialog = openFor(line);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == options(dialog).value(1); }, 2000));
    keyTap(input(), Qt::Key_Left);
    keyTap(input(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->submitButton()->isButtonDisabled(); }, 5000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(finished());
    EXPECT_EQ(backend.appliedWrites("updateOrderItem"), 1);
    EXPECT_EQ(backend.tenant().order(orderUid)->items.value(0).reservationType, api::SalesReservationTypeENUM::none);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return sale().state().order.data &&
               sale().state().order.data->items.value(0).reservationType == SalesReservationTypeENUM::none;
    }, 5000));
}

} // namespace

// The selected tile's form with keys on its window: the reason under a disabled Find, the
// customer search with the contact step, the address form from the edit action, Ctrl+F, and
// screenshots of its states.
#include "order_delivery_tile_fixture.h"

#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/list/global_list_item.h"
#include "features/customers/customer_services.h"
#include "features/orders/order_delivery/order_delivery_form_widget.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QLabel>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// Answers the customers area's dialogs as told and writes down each call.
class RecordingCustomers final : public CustomerServices {
public:
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *, QList<CustomerTypeENUM>) override {
        calls << "search";
        co_return searchAnswer;
    }
    QCoro::Task<std::optional<CustomerContact>> openSelectCustomerContactDialog(QWidget *, QString cancelLabel,
                                                                                Customer customer, bool) override {
        calls << "contact of " + customer.customerUid + " dismissed by " + cancelLabel;
        co_return contactAnswer;
    }
    QCoro::Task<std::optional<SelectCustomerAddressResult>>
    openSelectCustomerAddressDialog(QWidget *, QList<CustomerAddress> addresses, QString, bool,
                                    bool showSearchForCustomer) override {
        calls << QStringLiteral("addresses %1%2").arg(addresses.size()).arg(showSearchForCustomer ? " with search" : "");
        co_return addressAnswer;
    }
    QCoro::Task<std::optional<AddressFormData>> openAddressFormDialog(QWidget *, AddressFormData data, QString title,
                                                                     bool) override {
        calls << "form " + title + ": " + data.address;
        if (holdForm) co_await qCoro(&gate, &QObject::objectNameChanged);
        co_return formAnswer;
    }

    QStringList calls;
    std::optional<Customer> searchAnswer;
    std::optional<CustomerContact> contactAnswer;
    std::optional<SelectCustomerAddressResult> addressAnswer;
    std::optional<AddressFormData> formAnswer;
    // The address form answers only once the gate's name is set.
    bool holdForm = false;
    QObject gate;
};

OrderDeliveryAddress address(const QString &street) {
    OrderDeliveryAddress a;
    a.firstname = "Kari";
    a.lastname = "Nordmann";
    a.address = street;
    a.postalCode = "0155";
    a.city = "Oslo";
    return a;
}

} // namespace

class OrderDeliveryFormWidgetTest : public OrderDeliveryTileTest {
protected:
    void SetUp() override {
        OrderDeliveryTileTest::SetUp();
        CustomerServices::install(&customers);
        // "Home" finds its delivery options with the carrier lookup.
        lookupMethods = methods;
        lookupMethods.first().method.dynamicOptions = true;
    }
    void TearDown() override {
        // The fixture owns the holder; the window only provides it to the form.
        if (cubit) cubit->setParent(nullptr);
        window.reset();
        CustomerServices::install(nullptr);
        OrderDeliveryTileTest::TearDown();
    }

    // The form of the tile under a window that provides the tile's holder and focus manager.
    OrderDeliveryFormWidget &show(OrderDeliveryTileArgs args) {
        window = std::make_unique<QWidget>();
        start(std::move(args));
        cubit->setParent(window.get());
        focus = new OrderDeliveryFocusManager(window.get());
        auto *layout = new QVBoxLayout(window.get());
        form = new OrderDeliveryFormWidget([this] { ++finds; }, window.get());
        layout->addWidget(form);
        showActive(*window, {560, 720});
        return *form;
    }
    OrderDeliveryTileArgs newTile(const Order &order, QList<OrderItem> lines, bool lookup = true) {
        OrderDeliveryTileArgs args;
        args.isSelected = true;
        args.move = orderDeliveryMoveFor(newDeliveryTileKey, newDeliveryTileKey, lines, false, floor);
        args.sharedData = sharedData(order);
        if (lookup) args.sharedData.providerMethods = lookupMethods;
        return args;
    }
    QString reason() const {
        auto *label = form->findChild<QLabel *>("orderDeliveryFindDeliveryOptionReason");
        return label && label->isVisible() ? label->text() : QString();
    }
    GlobalButtonBody *findButton() const { return form->findChild<GlobalButtonBody *>("orderDeliveryFindDeliveryOptionButton"); }
    QWindow *win() const { return window->windowHandle(); }
    // The tile's focus node has the focus (the add button or the edit action).
    void focusAddressPart() {
        focus->node()->requestFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return focus->node()->hasFocus(); }, 2000));
    }
    void detach() {
        // Moves the holder out of the window before it goes, so the fixture closes it.
        cubit->setParent(nullptr);
    }

    RecordingCustomers customers;
    QList<DeliveryProviderWithMethod> lookupMethods;
    std::unique_ptr<QWidget> window;
    OrderDeliveryFocusManager *focus = nullptr;
    OrderDeliveryFormWidget *form = nullptr;
    int finds = 0;
};

TEST_F(OrderDeliveryFormWidgetTest, ADisabledFindGivesTheFirstReasonThatHolds) {
    const Order order = seedOrder(2);
    show(newTile(order, {}));
    OrderDeliveryCubit &tile = *cubit;
    tile.onDeliveryProviderChanged(lookupMethods.first());
    saveScreenshot(window.get(), "OrderDeliveryForm_NewTile");
    ASSERT_NE(findButton(), nullptr);
    // No lines and no address: only the first reason.
    EXPECT_TRUE(findButton()->isButtonDisabled());
    EXPECT_EQ(reason(), "You must select at least one item");
    saveScreenshot(window.get(), "OrderDeliveryForm_ReasonNoItems");

    tile.onChoiceChanged(true, orderDeliveryMoveFor(newDeliveryTileKey, newDeliveryTileKey, order.items, false, floor));
    EXPECT_EQ(reason(), "You must add an address");
    saveScreenshot(window.get(), "OrderDeliveryForm_ReasonNoAddress");

    tile.onDeliveryAddressChanged(address("Storgata 1"));
    tile.onSetSameWarehouseForSelectedItemsToggled();
    tile.onWarehouseChanged(std::nullopt);
    EXPECT_EQ(reason(), "Choose the warehouse that ships first.");
    saveScreenshot(window.get(), "OrderDeliveryForm_ReasonNoWarehouse");

    tile.onWarehouseChanged(WarehouseInfo{"Back store", back});
    EXPECT_EQ(reason(), "");
    EXPECT_FALSE(findButton()->isButtonDisabled());
    detach();
}

TEST_F(OrderDeliveryFormWidgetTest, TheCentralWarehouseMixIsGivenAsReason) {
    Order order = seedOrder(2, [&](api::OrderResponseSchema &o) { o.items[1].warehouseUid = back; });
    OrderDeliveryWithDetails d = addDelivery(order, {0, 1});
    d.providerWithMethod = lookupMethods.first();
    order = reread(order);
    device.centralWarehouse = back;
    OrderDeliveryTileArgs args;
    args.existing = d;
    args.isSelected = true;
    args.sharedData = sharedData(order);
    args.sharedData.providerMethods = lookupMethods;
    show(args);
    EXPECT_EQ(reason(), "All or none of the selected items must be from the central warehouse");
    EXPECT_TRUE(findButton()->isButtonDisabled());
    saveScreenshot(window.get(), "OrderDeliveryForm_ReasonCentralWarehouseMix");
    detach();
}

TEST_F(OrderDeliveryFormWidgetTest, ACompanyCustomerIsAskedForAContactAndSkipStillSetsCustomerAndAddress) {
    const Order order = seedOrder(1);
    show(newTile(order, order.items, false));
    // An earlier search left a person with a contact on the tile.
    Customer person;
    person.customerUid = "C-person";
    CustomerContact old;
    old.customerContactUid = "K-old";
    cubit->onDeliveryAddressChanged(address("Gamleveien 9"), person, old);
    cubit->onDeliveryAddressChanged(address("Gamleveien 9"));
    ASSERT_EQ(cubit->state().customerContact->customerContactUid, "K-old");

    Customer company;
    company.customerUid = "C-company";
    company.customerType = CustomerTypeENUM::company;
    company.companyName = "Firma AS";
    company.address = "Industriveien 4";
    company.postalCode = "0580";
    company.city = "Oslo";
    customers.searchAnswer = company;
    customers.addressAnswer = SelectCustomerAddressResult{SelectCustomerAddressResult::Kind::searchForCustomer, {}};
    customers.contactAnswer.reset();
    // Back to no address so that the part shows its add button.
    OrderDeliveryFormData cleared = cubit->state().formData;
    cleared.address.reset();
    OrderDeliveryState s = cubit->state();
    s.formData = cleared;
    cubit->emit(s);
    focusAddressPart();
    keyTap(win(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().customer && cubit->state().customer->customerUid == "C-company"; }, 3000));
    EXPECT_EQ(customers.calls,
              (QStringList{"addresses 0 with search", "search", "contact of C-company dismissed by Skip"}));
    ASSERT_TRUE(cubit->state().formData.address.has_value());
    EXPECT_EQ(cubit->state().formData.address->address, "Industriveien 4");
    EXPECT_FALSE(cubit->state().customerContact.has_value());
    EXPECT_TRUE(cubit->state().setsCustomer());
    detach();
}

TEST_F(OrderDeliveryFormWidgetTest, OneDeliveryAddressOpensTheAddressFormFromTheEditAction) {
    const Order order = seedOrder(1);
    OrderDeliveryTileArgs args = newTile(order, order.items, false);
    CustomerAddress only;
    only.address = "Storgata 1";
    only.postalCode = "0155";
    only.city = "Oslo";
    args.sharedData.customerDeliveryAddresses = {only};
    show(args);
    ASSERT_TRUE(cubit->state().formData.address.has_value());
    ASSERT_NE(form->findChild<GlobalListItem *>("orderDeliveryAddressRow"), nullptr);
    AddressFormData edited = AddressFormData::fromDeliveryAddress(address("Nyveien 3"));
    customers.formAnswer = edited;
    focusAddressPart();
    keyTap(win(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().formData.address->address == "Nyveien 3"; }, 3000));
    EXPECT_EQ(customers.calls, QStringList{"form Delivery address: Storgata 1"});
    detach();
}

TEST_F(OrderDeliveryFormWidgetTest, AnAddressFormAnsweredAfterTheTileWentIsDropped) {
    const Order order = seedOrder(1);
    OrderDeliveryTileArgs args = newTile(order, order.items, false);
    CustomerAddress only;
    only.address = "Storgata 1";
    args.sharedData.customerDeliveryAddresses = {only};
    show(args);
    customers.formAnswer = AddressFormData::fromDeliveryAddress(address("Nyveien 3"));
    customers.holdForm = true;
    focusAddressPart();
    keyTap(win(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customers.calls.size() == 1; }, 2000));
    // The tile is disposed while its address form is open; the form stays until the dialog
    // builds its tiles again.
    detach();
    cubit.reset();
    customers.gate.setObjectName("answer");
    QCoreApplication::processEvents();
    EXPECT_NE(form->findChild<GlobalListItem *>("orderDeliveryAddressRow"), nullptr);
    keyTap(win(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(customers.calls.size(), 1);
}

TEST_F(OrderDeliveryFormWidgetTest, CtrlFOpensTheLookupOnlyWhileFindIsEnabled) {
    const Order order = seedOrder(1);
    show(newTile(order, order.items));
    cubit->onDeliveryProviderChanged(lookupMethods.first());
    focusAddressPart();
    keyTap(win(), Qt::Key_F, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(finds, 0);
    cubit->onDeliveryAddressChanged(address("Storgata 1"));
    ASSERT_FALSE(findButton()->isButtonDisabled());
    focusAddressPart();
    keyTap(win(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finds == 1; }, 2000));

    // The chosen option replaces the button by its row.
    OrderDeliveryOptionsLookupResult result;
    result.freightProductUid = "FREIGHT-1";
    result.freightProductName = "Home delivery evening";
    result.deliveryDate = localMidnight(QDate(2026, 5, 6));
    result.startTime = "17:00";
    result.endTime = "21:00";
    result.price = 14900;
    cubit->onOrderDeliveryOptionsLookupResultChanged(result);
    auto *row = form->findChild<GlobalListItem *>("orderDeliveryOptionRow");
    ASSERT_NE(row, nullptr);
    QStringList texts;
    for (QLabel *l : row->findChildren<QLabel *>())
        if (!l->text().isEmpty()) texts << l->text();
    EXPECT_TRUE(texts.contains("Home delivery evening")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("17:00 - 21:00")) << texts.join("|").toStdString();
    EXPECT_EQ(findButton(), nullptr);
    saveScreenshot(window.get(), "OrderDeliveryForm_ChosenOption");
    detach();
}

TEST_F(OrderDeliveryFormWidgetTest, AnExistingTileShowsItsTimeslotsAndTheWarehouseChoice) {
    Order order = seedOrder(2);
    OrderDeliveryWithDetails d = addDelivery(order, {0, 1});
    auto &stored = backend.tenant().deliveries[order.orderUid].last();
    stored.shipping->agreedDeliveryDate = *DateTime::parseIso8601(u"2026-05-05");
    stored.shipping->deliveryProviderMethodTimeslotUid = "TUE";
    d.delivery = OrderDelivery::fromTeskalCore(stored);
    order = reread(order);
    OrderDeliveryTileArgs args;
    args.existing = d;
    args.isSelected = true;
    args.move = orderDeliveryMoveFor(d.delivery.deliveryUid, d.delivery.deliveryUid, order.items, false, floor);
    args.sharedData = sharedData(order);
    show(args);
    runTask(cubit->loadTimeslots());
    ASSERT_TRUE(cubit->state().hasAvailableTimeslots());
    EXPECT_TRUE(cubit->state().showWarehouseSelection());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->findChild<QWidget *>("orderDeliveryTimeslotDropdown") != nullptr; }, 2000));
    EXPECT_NE(form->findChild<QWidget *>("orderDeliveryWarehouseDropdown"), nullptr);
    EXPECT_TRUE(form->findChild<QWidget *>("OrderDeliverySameWarehouseWidget")->isVisible());
    saveScreenshot(window.get(), "OrderDeliveryForm_ExistingTileWithTimeslots");

    // A method that ships only from the back store moves the tile's warehouse there.
    cubit->onDeliveryProviderChanged(methods.last());
    EXPECT_EQ(cubit->state().warehouseInfo()->warehouseUid, back);
    detach();
}

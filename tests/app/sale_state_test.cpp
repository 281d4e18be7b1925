// The sale state on its own: the order view's lines, the copy that resets the one-shot statuses,
// the customer-requirement text, and the rules of lines, selection, item flow and payment.
#include "features/sale/sale_state.h"
#include "l10n/localization_scope.h"

#include <functional>

using namespace palvik;

namespace {

OrderLinkType linkTo(OrderLinkTypeResponseENUM type, const QString &uid) {
    OrderLinkType l;
    l.type = type;
    l.orderItemUid = uid;
    return l;
}

OrderItem item(const QString &uid, QList<OrderLinkType> links = {}) {
    OrderItem i;
    i.orderItemUid = uid;
    i.name = uid;
    i.quantityOrdered = 100;
    i.quantityReserved = 100;
    i.productType = ProductTypeENUM::stock;
    i.orderLinks = std::move(links);
    i.allowedActions = {AllowedActionENUM::delete_, AllowedActionENUM::payable, AllowedActionENUM::quantitySold};
    return i;
}

OrderDiscount discount(const QString &uid, QList<QString> itemUids) {
    OrderDiscount d;
    d.orderDiscountUid = uid;
    d.orderItemUids = std::move(itemUids);
    return d;
}

OrderDeliveryWithDetails delivery(const QString &uid, const QString &freightUid = {}) {
    OrderDeliveryWithDetails d;
    d.delivery.deliveryUid = uid;
    d.delivery.shipping.freightOrderItemUid = freightUid;
    return d;
}

SaleState withOrder(QList<OrderItem> items, QList<OrderDiscount> discounts = {},
                    QList<OrderDeliveryWithDetails> deliveries = {}, OrderTypeENUM type = OrderTypeENUM::order) {
    Order o;
    o.orderUid = "o1";
    o.type = type;
    o.items = std::move(items);
    o.discounts = std::move(discounts);
    SaleState s;
    s.order = AsyncData<Order>::complete(o);
    s.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete(deliveries);
    return s;
}

QString typeName(OrderLineType t) {
    switch (t) {
    case OrderLineType::product: return "product";
    case OrderLineType::insurance: return "insurance";
    case OrderLineType::service: return "service";
    case OrderLineType::freightService: return "freight";
    case OrderLineType::note: return "note";
    }
    return "?";
}

// "type:uniqueId" per line, children in brackets.
QStringList shape(const QList<OrderLine> &lines) {
    QStringList out;
    for (const OrderLine &l : lines) {
        QString s = typeName(l.type) + ':' + l.uniqueId();
        if (!l.children.empty()) {
            QStringList kids;
            for (const OrderLine &c : l.children) kids << typeName(c.type) + ':' + c.uniqueId();
            s += '[' + kids.join(',') + ']';
        }
        out << s;
    }
    return out;
}

class SaleStateTest : public ::testing::Test {
protected:
    LocalizationScope english{Locale(QStringLiteral("en"))};
};

TEST_F(SaleStateTest, OrderLinesFollowTheItemsWithOwnedLinesAfterTheirOwner) {
    OrderItem noted = item("i1");
    noted.note = "N";
    const OrderItem package = item("p", {linkTo(OrderLinkTypeResponseENUM::packageComponent, "c1"),
                                         linkTo(OrderLinkTypeResponseENUM::packageComponent, "c2")});
    const OrderItem c1 = item("c1", {linkTo(OrderLinkTypeResponseENUM::package, "p")});
    const OrderItem c2 = item("c2", {linkTo(OrderLinkTypeResponseENUM::package, "p")});
    OrderItem insured = item("a", {linkTo(OrderLinkTypeResponseENUM::insured, "ins")});
    insured.deliveryUid = " ";
    OrderItem insurance = item("ins", {linkTo(OrderLinkTypeResponseENUM::insurance, "a")});
    insurance.deliveryUid = "d1";
    OrderItem owner = item("o", {linkTo(OrderLinkTypeResponseENUM::hasService, "s"),
                                 linkTo(OrderLinkTypeResponseENUM::hasFreightService, "f")});
    owner.note = "Own";
    const OrderItem service = item("s", {linkTo(OrderLinkTypeResponseENUM::service, "o")});
    OrderItem freight = item("f", {linkTo(OrderLinkTypeResponseENUM::freightService, "o")});
    freight.note = "Fn";
    OrderItem later = item("z");
    later.sortOrder = 100;
    OrderItem earlier = item("y", {linkTo(OrderLinkTypeResponseENUM::insured, "ghost"),
                                   linkTo(OrderLinkTypeResponseENUM::hasService, "ghost"),
                                   linkTo(OrderLinkTypeResponseENUM::packageComponent, "ghost")});
    earlier.sortOrder = 300;

    struct Case {
        const char *name;
        QList<OrderItem> items;
        bool packed;
        QStringList lines;
    };
    const Case cases[] = {
        {"a note follows its item", {noted}, false, {"product:i1", "note:Ni1"}},
        {"components follow the package", {c1, package, c2}, false, {"product:p", "product:c1", "product:c2"}},
        {"packed components are children", {c1, package, c2}, true, {"product:p[product:c1,product:c2]"}},
        {"insurance after the insured item", {insurance, insured}, false, {"product:a", "insurance:ins"}},
        {"service, freight with its note, then the owner's note",
         {freight, owner, service},
         false,
         {"product:o", "service:s", "freight:f", "note:Fnf", "note:Owno"}},
        {"backend order kept; links to absent items add nothing", {earlier, later}, false, {"product:y", "product:z"}},
        {"owned items without their owner show nothing", {insurance, service, c1}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SaleState s = withOrder(c.items);
        EXPECT_EQ(shape(s.getOrderLines(c.packed)), c.lines);
        // Parking needs a line, told without building them.
        EXPECT_EQ(s.canPark(), !c.lines.isEmpty());
    }
    EXPECT_TRUE(SaleState{}.getOrderLines().isEmpty());
    EXPECT_FALSE(SaleState{}.canPark());
}

TEST_F(SaleStateTest, OwnedLinesCarryTheOwnersDiscountAndTheirOwnDelivery) {
    const OrderItem insured = item("a", {linkTo(OrderLinkTypeResponseENUM::insured, "ins"),
                                         linkTo(OrderLinkTypeResponseENUM::hasFreightService, "f")});
    OrderItem insurance = item("ins", {linkTo(OrderLinkTypeResponseENUM::insurance, "a")});
    insurance.deliveryUid = "d1";
    const OrderItem freight = item("f", {linkTo(OrderLinkTypeResponseENUM::freightService, "a")});
    const OrderDiscount onInsured = discount("dA", {"a"});
    const OrderDiscount onInsurance = discount("dI", {"ins"});
    const SaleState s = withOrder({insured, insurance, freight}, {onInsured, onInsurance}, {delivery("d1")});
    const QList<OrderLine> lines = s.getOrderLines();
    ASSERT_EQ(shape(lines), (QStringList{"product:a", "insurance:ins", "freight:f"}));
    EXPECT_EQ(lines[0].discount, onInsured);
    EXPECT_EQ(lines[1].discount, onInsured);
    EXPECT_EQ(lines[2].discount, onInsured);
    ASSERT_TRUE(lines[1].delivery.has_value());
    EXPECT_EQ(lines[1].delivery->delivery.deliveryUid, "d1");
    EXPECT_FALSE(lines[0].delivery.has_value());
}

TEST_F(SaleStateTest, PackageComponentsAreNeitherSelectableNorReorderable) {
    const OrderItem package = item("p", {linkTo(OrderLinkTypeResponseENUM::packageComponent, "c1"),
                                         linkTo(OrderLinkTypeResponseENUM::packageComponent, "c2")});
    SaleState s = withOrder({package, item("c1", {linkTo(OrderLinkTypeResponseENUM::package, "p")}),
                             item("c2", {linkTo(OrderLinkTypeResponseENUM::package, "p")})});
    const QList<OrderLine> lines = s.getOrderLines();
    ASSERT_EQ(lines.size(), 3);
    for (int i : {1, 2}) {
        EXPECT_FALSE(lines[i].isSelectable());
        EXPECT_FALSE(lines[i].isReordable());
    }
    EXPECT_EQ(s.selectableOrderLineUids(), QStringList{"p"});
    s.selectedOrderItemUids = s.selectableOrderLineUids();
    EXPECT_TRUE(s.areAllOrderLinesSelected());
}

// One row per field, in declaration order: whether next() puts it back to its initial value.
#define SALE_FIELD(field, reset) \
    {#field, [](const SaleState &s) { return s.field == SaleState{}.field; }, reset}

TEST_F(SaleStateTest, NextResetsExactlyTheOneShotFields) {
    SaleState dirty;
    dirty.initState = AsyncState<>::complete();
    dirty.deviceInfo = AsyncData<DeviceInfo>::complete({});
    dirty.order = AsyncData<Order>::complete({});
    dirty.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete({});
    dirty.deliveryProviders = AsyncData<QList<DeliveryProviderWithMethod>>::complete({});
    dirty.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete({});
    dirty.selectedCustomer = Customer{};
    dirty.selectedCustomerContact = CustomerContact{};
    dirty.customerLoyaltyPoints = AsyncData<CustomerLoyaltyPoints>::inProgress();
    dirty.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::failed("x");
    dirty.productAddState = AsyncState<ProductAddResultData, ProductAddResultError>::complete(ProductAddResultData{});
    dirty.orderItemRemoveState = AsyncState<>::failed("x");
    dirty.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::inProgress("i1");
    dirty.customerAddState = AsyncState<>::complete();
    dirty.customerRemoveState = AsyncState<>::complete();
    dirty.orderAddressesUpdateState = AsyncState<>::complete();
    dirty.customerContactAddState = AsyncState<>::complete();
    dirty.customerContactRemoveState = AsyncState<>::complete();
    dirty.orderDeleteState = AsyncState<QString>::complete("1001");
    dirty.orderParkState = AsyncState<Order>::complete(Order{});
    dirty.orderConfirmState = AsyncState<Order>::failed("x");
    dirty.orderChangeTypeToOrderState = AsyncState<QString>::complete("ok");
    dirty.orderNoteUpdateState = AsyncState<>::complete();
    dirty.orderSendToEmailState = AsyncState<QString>::complete("ok");
    dirty.offerValidUntilDateUpdateState = AsyncState<QString>::complete("ok");
    dirty.orderItemAddonsFetchState = AsyncState<>::complete();
    dirty.setCustomerAddressAsDeliveryAddressState = AsyncState<>::complete();
    dirty.batchUpdateReservationTypeOnItemsToRequestPurchaseState = AsyncState<>::complete();
    dirty.printOrderAsPdfState = AsyncState<>::failed("printer");
    dirty.handlings = AsyncData<QList<Handling>>::complete({});
    dirty.orderHandlingUpdateState = AsyncState<>::complete();
    dirty.receiptWithSettlementsInProgress = ReceiptResponse{};
    dirty.displayGrossProfit = true;
    dirty.orderWasSettled = true;
    dirty.returnMode = true;
    dirty.createNextAsVatFree = true;
    dirty.selectedOrderItemUids = {"i1"};
    dirty.orderStateBeforeSale = OrderOrderStateENUM::confirmed;

    struct Field {
        const char *name;
        std::function<bool(const SaleState &)> isInitial;
        bool reset;
    };
    const Field fields[] = {
        SALE_FIELD(initState, false),
        SALE_FIELD(deviceInfo, false),
        SALE_FIELD(order, false),
        SALE_FIELD(deliveries, false),
        SALE_FIELD(deliveryProviders, false),
        SALE_FIELD(paymentMethods, false),
        SALE_FIELD(selectedCustomer, false),
        SALE_FIELD(selectedCustomerContact, false),
        SALE_FIELD(customerLoyaltyPoints, false),
        SALE_FIELD(additionalNotes, false),
        SALE_FIELD(productAddState, true),
        SALE_FIELD(orderItemRemoveState, true),
        SALE_FIELD(orderItemUpdateState, true),
        SALE_FIELD(customerAddState, true),
        SALE_FIELD(customerRemoveState, true),
        SALE_FIELD(orderAddressesUpdateState, true),
        SALE_FIELD(customerContactAddState, true),
        SALE_FIELD(customerContactRemoveState, true),
        SALE_FIELD(orderDeleteState, true),
        SALE_FIELD(orderParkState, true),
        SALE_FIELD(orderConfirmState, true),
        SALE_FIELD(orderChangeTypeToOrderState, true),
        SALE_FIELD(orderNoteUpdateState, true),
        SALE_FIELD(orderSendToEmailState, true),
        SALE_FIELD(offerValidUntilDateUpdateState, true),
        SALE_FIELD(orderItemAddonsFetchState, true),
        SALE_FIELD(setCustomerAddressAsDeliveryAddressState, true),
        SALE_FIELD(batchUpdateReservationTypeOnItemsToRequestPurchaseState, true),
        SALE_FIELD(printOrderAsPdfState, false),
        SALE_FIELD(handlings, false),
        SALE_FIELD(orderHandlingUpdateState, true),
        SALE_FIELD(receiptWithSettlementsInProgress, true),
        SALE_FIELD(displayGrossProfit, false),
        SALE_FIELD(orderWasSettled, true),
        SALE_FIELD(returnMode, false),
        SALE_FIELD(createNextAsVatFree, false),
        SALE_FIELD(selectedOrderItemUids, false),
        SALE_FIELD(orderStateBeforeSale, false),
    };
    const SaleState next = dirty.next();
    int resets = 0;
    for (const Field &f : fields) {
        SCOPED_TRACE(f.name);
        ASSERT_FALSE(f.isInitial(dirty));
        EXPECT_EQ(f.isInitial(next), f.reset);
        resets += f.reset;
    }
    EXPECT_EQ(resets, 21);
    EXPECT_EQ(next.printOrderAsPdfState.error, QString("printer"));
    // Equality sees every field: a state differing in the last one alone is another state.
    SaleState other = dirty;
    other.orderStateBeforeSale = OrderOrderStateENUM::parked;
    EXPECT_FALSE(other == dirty);

    SaleState added;
    added.productAddState = AsyncState<ProductAddResultData, ProductAddResultError>::complete(ProductAddResultData{});
    SaleState returning = added.next();
    returning.returnMode = true;
    EXPECT_TRUE(returning.productAddState.isIdle());
}

TEST_F(SaleStateTest, MissingCustomerInfoText) {
    using M = MissingCustomerInfo;
    struct Case {
        bool hasCustomer, severalItems;
        QList<M> missing;
        QString text;
    };
    const Case cases[] = {
        {false, false, {M::all}, "A customer is required on sale of this product. Do you want to add a customer now?"},
        {false, true, {M::all}, "A customer is required on sale of products on this order. Do you want to add a customer now?"},
        {true, false, {M::email, M::phone},
         "A customer with the following information is required on sale of this product: E-mail, Telephone\n\n"
         "Du you want to edit the customer now?"},
        {false, true, {M::all, M::address},
         "A customer with the following information is required on sale of products on this order: Delivery address\n\n"
         "Do you want to add a customer now?"},
        // No comma dangles after the last label when the customer requirement comes last.
        {false, false, {M::email, M::all},
         "A customer with the following information is required on sale of this product: E-mail\n\n"
         "Do you want to add a customer now?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(missingCustomerInfoText(c.hasCustomer, c.severalItems, c.missing), c.text);
    }
    EXPECT_EQ(label(M::all), QString());
}

TEST_F(SaleStateTest, MissingCustomerInfoTakesTheCustomerFirstThenTheOrderAddress) {
    using M = MissingCustomerInfo;
    auto requiring = [](const QString &uid, QList<AllowedActionENUM> actions) {
        OrderItem i = item(uid);
        i.allowedActions = std::move(actions);
        return i;
    };
    const OrderItem email = requiring("e", {AllowedActionENUM::customerEmailRequired});
    const OrderItem customerAndPhone =
        requiring("cp", {AllowedActionENUM::customerMobileRequired, AllowedActionENUM::customerRequired});
    const OrderItem all4 = requiring("x", {AllowedActionENUM::customerRequired, AllowedActionENUM::customerEmailRequired,
                                           AllowedActionENUM::customerMobileRequired,
                                           AllowedActionENUM::deliveryPostalAddressRequired});
    Customer emailOnly;
    emailOnly.customerUid = "c";
    emailOnly.email = "c@example.com";
    OrderAddress address;
    address.mobile = "+4790000000";
    address.postalCode = "0150";
    address.email = "guest@example.com";

    struct Case {
        const char *name;
        std::optional<Customer> customer;
        OrderAddress address;
        QList<OrderItem> items;
        QList<M> missing;
    };
    const Case cases[] = {
        {"first-found order, each once", std::nullopt, {}, {email, customerAndPhone, email}, {M::email, M::all, M::phone}},
        {"the address fills what the customer lacks", emailOnly, address, {all4}, {}},
        {"the customer's value counts without an address", emailOnly, {}, {all4}, {M::phone, M::address}},
        {"a guest address stands in for values, not for the customer", std::nullopt, address, {all4}, {M::all}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleState s = withOrder(c.items);
        s.order.data->customerAddress = c.address;
        s.selectedCustomer = c.customer;
        EXPECT_EQ(s.getMissingCustomerInfo(c.items), c.missing);
        EXPECT_EQ(s.hasRequiredCustomerInfo(c.items), c.missing.isEmpty());
    }
}

TEST_F(SaleStateTest, LineAndSelectionRules) {
    const OrderItem insured = item("a", {linkTo(OrderLinkTypeResponseENUM::insured, "ins")});
    const OrderItem insurance = item("ins", {linkTo(OrderLinkTypeResponseENUM::insurance, "a")});
    const OrderItem freight = item("f");
    const SaleState withFreight = withOrder({item("p"), freight}, {}, {delivery("d1", "f")});
    OrderItem unpayable = item("u");
    unpayable.allowedActions = {AllowedActionENUM::delete_};

    SaleState oneLine = withOrder({item("only")});
    SaleState oneSelected = oneLine;
    oneSelected.selectedOrderItemUids = {"only"};
    SaleState twoLines = withOrder({item("x"), item("y")});
    SaleState twoSelected = twoLines;
    twoSelected.selectedOrderItemUids = {"x", "y"};
    SaleState someSelected = twoLines;
    someSelected.selectedOrderItemUids = {"x"};
    SaleState offer = withOrder({item("x")}, {}, {}, OrderTypeENUM::offer);
    offer.selectedOrderItemUids = {"x"};
    SaleState unpayableSelected = withOrder({unpayable}, {}, {}, OrderTypeENUM::offer);
    unpayableSelected.selectedOrderItemUids = {"u"};
    SaleState confirmedWithoutOrder;
    confirmedWithoutOrder.orderStateBeforeSale = OrderOrderStateENUM::confirmed;

    using A = SelectedOrderItemActionENUM;
    struct Case {
        const char *name;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"an insured item cannot change quantity",
         [&] { return !withOrder({insured, insurance}).orderLineCanEditQuantity({.orderItem = insured}); }},
        {"an insurance item cannot change quantity",
         [&] { return !withOrder({insured, insurance}).orderLineCanEditQuantity({.orderItem = insurance}); }},
        {"a delivery's freight item cannot be deleted", [&] { return !withFreight.orderItemCanDelete(freight); }},
        {"an item with delete can be deleted", [&] { return withFreight.orderItemCanDelete(item("p")); }},
        {"the delivery's items leave out its freight",
         [&] {
             SaleState s = withFreight;
             s.order.data->items[0].deliveryUid = "d1";
             s.order.data->items[1].deliveryUid = "d1";
             const QList<OrderItem> on = s.getOrderItemsOnDelivery("d1");
             return on.size() == 1 && on[0].orderItemUid == "p" && s.getOrderItemsOnDelivery("").isEmpty();
         }},
        {"one selectable line never counts as selecting all",
         [&] { return !oneSelected.hasSelectedAllOrderLinesSince(oneLine); }},
        {"selecting both of two lines does",
         [&] { return twoSelected.hasSelectedAllOrderLinesSince(someSelected); }},
        {"check box: none selected, mixed, all",
         [&] {
             return twoLines.allOrderLinesSelectedState() == false &&
                    someSelected.allOrderLinesSelectedState() == std::nullopt &&
                    twoSelected.allOrderLinesSelectedState() == true;
         }},
        {"no selectable line counts as all selected", [&] { return SaleState{}.areAllOrderLinesSelected(); }},
        {"an offer's actions are partial pay and remove",
         [&] { return offer.selectedOrderItemActions() == QList<A>{A::partialPay, A::remove}; }},
        {"an order's actions start with delivery",
         [&] { return twoSelected.selectedOrderItemActions() == QList<A>{A::delivery, A::partialPay, A::remove}; }},
        {"no actions without an order", [&] { return SaleState{}.selectedOrderItemActions().isEmpty(); }},
        {"an unpayable line disables partial pay; remove is the first enabled",
         [&] {
             return unpayableSelected.isSelectedOrderItemActionDisabled(A::partialPay) &&
                    unpayableSelected.firstEnabledSelectedOrderItemAction() == A::remove;
         }},
        {"nothing selected enables no action", [&] { return !twoLines.isAnySelectedOrderItemActionEnabled(); }},
        {"nothing selected is not all deletable", [&] { return !twoLines.areAllSelectedItemsDeletable(); }},
        {"no order is confirmed on leaving, whatever state it had",
         [&] { return !confirmedWithoutOrder.orderShouldBeConfirmedNotParked(); }},
        {"order type labels",
         [&] {
             return twoLines.orderTypeLabel() == "Order" && offer.orderTypeLabel() == "Offer" &&
                    SaleState{}.orderTypeLabel().isEmpty();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(SaleStateTest, ItemFlowSelection) {
    OrderItem package = item("p", {linkTo(OrderLinkTypeResponseENUM::packageComponent, "c1"),
                                   linkTo(OrderLinkTypeResponseENUM::packageComponent, "c2")});
    package.productType = ProductTypeENUM::packageFixed;
    const OrderItem c1 = item("c1", {linkTo(OrderLinkTypeResponseENUM::package, "p")});
    const OrderItem c2 = item("c2", {linkTo(OrderLinkTypeResponseENUM::package, "p")});
    OrderItem returned = item("r");
    returned.quantityOrdered = -100;
    OrderItem giftcard = item("g");
    giftcard.productType = ProductTypeENUM::teskalgiftcard;
    const OrderItem freight = item("f");
    const SaleState s = withOrder({package, c1, c2, returned, giftcard, freight, item("plain")}, {},
                                  {delivery("d1", "f")});

    using R = DeliveryNotAllowedReason;
    struct Case {
        const char *name;
        QList<OrderItem> items;
        QStringList allowed;
        QList<std::pair<QString, R>> refused;
        bool isAllowed;
    };
    const Case cases[] = {
        {"a package stands for its components, each once", {c2, package}, {"c2", "c1"}, {}, true},
        {"a sale line with a return line", {item("plain"), returned}, {"plain", "r"}, {}, false},
        {"an empty selection", {}, {}, {}, false},
        {"freight and gift card are refused", {freight, giftcard, item("plain")}, {"plain"},
         {{"f", R::freight}, {"g", R::notDeliverable}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ItemFlowSelection sel = s.itemFlowSelectionOf(c.items);
        QStringList allowed;
        for (const OrderItem &i : sel.allowedItems) allowed << i.orderItemUid;
        QList<std::pair<QString, R>> refused;
        for (const auto &[i, reason] : sel.notAllowedItems) refused << std::pair{i.orderItemUid, reason};
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(sel.isAllowed(), c.isAllowed);
    }
    EXPECT_FALSE(s.orderItemCanHaveItemFlow(freight));
    EXPECT_TRUE(s.orderItemCanHaveItemFlow(item("plain")));
}

TEST_F(SaleStateTest, PaymentRules) {
    auto method = [](PaymentMethodCodeENUM code, PaymentMethodVisibilityENUM visibility) {
        OrderPaymentMethod m;
        m.paymentCode = code;
        m.visibility = visibility;
        return m;
    };
    const OrderPaymentMethod cash = method(PaymentMethodCodeENUM::cash, PaymentMethodVisibilityENUM::featured);
    const OrderPaymentMethod card = method(PaymentMethodCodeENUM::adyenCard, PaymentMethodVisibilityENUM::featured);
    const OrderPaymentMethod prePayment =
        method(PaymentMethodCodeENUM::prePayment, PaymentMethodVisibilityENUM::featured);
    const OrderPaymentMethod listed = method(PaymentMethodCodeENUM::invoice, PaymentMethodVisibilityENUM::listed);

    SaleState s = withOrder({item("x")});
    s.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete({cash, prePayment, listed, card});
    const QList<OrderPaymentMethod> featured = s.featuredPaymentMethods();
    ASSERT_EQ(featured.size(), 2);
    EXPECT_EQ(featured[0].paymentCode, PaymentMethodCodeENUM::cash);
    EXPECT_EQ(featured[1].paymentCode, PaymentMethodCodeENUM::adyenCard);
    EXPECT_TRUE(s.hasPrePaymentPaymentMethod());
    EXPECT_TRUE(s.showFeaturedPaymentMethods());
    s.order.data->settlementTotals.remaining = -1;
    EXPECT_FALSE(s.showFeaturedPaymentMethods());

    s.order.data->orderTotals.grandTotal = 0;
    EXPECT_TRUE(s.isFeaturedPaymentMethodButtonEnabled(cash));
    EXPECT_FALSE(s.isFeaturedPaymentMethodButtonEnabled(card));
    EXPECT_FALSE(s.isAddPrePaymentEnabled());
    s.order.data->orderTotals.grandTotal = 1;
    EXPECT_TRUE(s.isFeaturedPaymentMethodButtonEnabled(card));
    EXPECT_TRUE(s.isAddPrePaymentEnabled());
    s.selectedOrderItemUids = {"x"};
    EXPECT_FALSE(s.isAddPrePaymentEnabled());

    SaleState empty;
    empty.paymentMethods = s.paymentMethods;
    EXPECT_TRUE(empty.featuredPaymentMethods().isEmpty());
    EXPECT_FALSE(empty.hasPrePaymentPaymentMethod());
}

} // namespace

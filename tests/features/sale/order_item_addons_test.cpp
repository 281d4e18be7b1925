// The add-ons dialog by keys against the stand-in backend, its choice rules, and the selected
// lines bar with the item-flow refusal.
#include "core/focus/focus_node.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "features/sale/features/orderitem_addon/order_item_addons_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/ui_functions/add_addon_to_order_item.h"
#include "features/sale/widgets/selected_order_items_actions.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class OrderItemAddonsTest : public SaleActionsFixture {
protected:
    // The espresso machine on the order (quantity units), its add-ons being the given products.
    OrderItem lineWithAddons(const QList<std::pair<QString, api::ProductLinkTypeENUM>> &addons, qint64 quantity = 1) {
        devbackend::DemoProduct &owner = demoProduct(backend.tenant().productByCode("ELE-002")->record.productUid);
        owner.record.links.clear();
        int n = 0;
        for (const auto &[sku, type] : addons) {
            api::ProductLinkResponseSchema link;
            link.productLinkUid = QStringLiteral("test-link-%1").arg(++n);
            link.linkType = type;
            link.productUid = backend.tenant().productByCode(sku)->record.productUid;
            owner.record.links << link;
        }
        add(productBySku("ELE-002"), quantity);
        if (!waitForItemPosts(1) || !finished()) return {};
        settle();
        if (!sale().state().order.data || sale().state().order.data->items.isEmpty()) return {};
        backend.server().clearRequests();
        return sale().state().order.data->items.first();
    }
    OrderItemAddonsDialog *openAddons(const OrderItem &line) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(onAddAddons(page, line), done));
        auto *dialog = waitForDialog<OrderItemAddonsDialog>("OrderItemAddonsDialog");
        if (dialog) QTest::qWaitFor([&] { return dialog->cubit().state().availableAddons.isComplete(); });
        settle();
        return dialog;
    }
    // Keys as a person presses them, so that the dialog does not take an Enter for a scan's end.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        postStampedKeyTap(input(), key, key == Qt::Key_Return ? QStringLiteral("\r") : QString(), handStamp += 300, mods);
        settle();
    }
    QString productUidOf(const QString &sku) { return backend.tenant().productByCode(sku)->record.productUid; }
    QString focusedProduct() const {
        QWidget *w = QApplication::focusWidget();
        return w ? w->property("productUid").toString() : QString();
    }
};

using L = api::ProductLinkTypeENUM;

TEST_F(OrderItemAddonsTest, ChosenByKeysTheyAreAddedInTheOrderChosen) {
    const OrderItem line = lineWithAddons(
        {{"SRV-006", L::insurance}, {"KIT-007", L::accessory}, {"KIT-008", L::accessory}, {"SRV-003", L::service}});
    ASSERT_FALSE(line.orderItemUid.isEmpty());
    OrderItemAddonsDialog *dialog = openAddons(line);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->groups().size(), 3);
    EXPECT_EQ(focusedProduct(), productUidOf("SRV-006"));
    press(Qt::Key_Down);
    EXPECT_EQ(focusedProduct(), productUidOf("KIT-007"));
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedProduct(), productUidOf("SRV-003"));
    press(Qt::Key_Return);
    EXPECT_EQ(dialog->confirmButton()->label(), "Confirm (3)");
    saveScreenshot(window.get(), "addons_dialog");
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialog->confirmButton());
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(finished());
    const QList<Json> posts = itemPosts();
    ASSERT_EQ(posts.size(), 3);
    EXPECT_EQ(posts[0]["productUid"], productUidOf("KIT-008").toStdString());
    EXPECT_EQ(posts[1]["productUid"], productUidOf("KIT-007").toStdString());
    EXPECT_EQ(posts[2]["productUid"], productUidOf("SRV-003").toStdString());
    EXPECT_FALSE(posts[0].contains("orderItemLink") && !posts[0]["orderItemLink"].is_null());
    EXPECT_EQ(posts[2]["orderItemLink"]["orderItemUid"], line.orderItemUid.toStdString());
    EXPECT_EQ(posts[2]["orderItemLink"]["linkType"], "SERVICE");
}

TEST_F(OrderItemAddonsTest, AnAccessoryWithSerialNumbersOnALineOfThreeAsksOneSerial) {
    demoProduct(productUidOf("KIT-007")).record.serialNoRequired = api::SerialNoRequiredENUM::onSale;
    const OrderItem line = lineWithAddons({{"KIT-007", L::accessory}}, 3);
    ASSERT_EQ(line.quantityOrdered, 300);
    products.serialScript = {{SerialnumberInputDialogResult{.serialnumber = "SN-1", .reserveStock = false}}};
    ASSERT_NE(openAddons(line), nullptr);
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(finished());
    EXPECT_EQ(products.serials.size(), 1);
    const QList<Json> posts = itemPosts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0]["quantityOrdered"], 300);
    EXPECT_EQ(posts[0]["serialnumber"], "SN-1");
}

TEST_F(OrderItemAddonsTest, OnlyOtherLinkTypesShowNoneAvailableWithTheFocusOnConfirm) {
    const OrderItem line = lineWithAddons({{"BAK-001", L::sparePart}, {"BAK-002", L::alternative}});
    OrderItemAddonsDialog *dialog = openAddons(line);
    ASSERT_NE(dialog, nullptr);
    auto *none = dialog->findChild<QLabel *>("orderItemAddonsNoneAvailable");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), "None available");
    EXPECT_TRUE(dialog->groups().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->confirmButton(); }));
    // Nothing chosen: an empty choice, and nothing is added.
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(itemPosts().isEmpty());
}

TEST_F(OrderItemAddonsTest, TheChoiceRules) {
    OrderItemAddon insuranceA{.productUid = "a", .productLinkType = ProductLinkTypeENUM::insurance};
    OrderItemAddon insuranceB{.productUid = "b", .productLinkType = ProductLinkTypeENUM::insurance};
    OrderItemAddon accessory{.productUid = "c", .productLinkType = ProductLinkTypeENUM::accessory};
    OrderItemAddonsState state;
    state.availableAddons = AsyncData<QList<OrderItemAddon>>::complete({insuranceA, insuranceB, accessory});
    EXPECT_EQ(state.availableInsurances().size(), 2);
    // A line that has an insurance is offered none.
    OrderLinkType insured;
    insured.type = OrderLinkTypeResponseENUM::insured;
    state.orderItem.orderLinks << insured;
    EXPECT_TRUE(state.availableInsurances().isEmpty());
    EXPECT_TRUE(state.hasAnyAvailableAddons());

    OrderItemAddonsCubit cubit(scope->repositories().orderRepository(), "s", "o", OrderItem{}, "t");
    cubit.onInsuranceSelected(insuranceA);
    cubit.onInsuranceSelected(insuranceB);
    EXPECT_EQ(cubit.state().selectedInsurance, insuranceB);
    EXPECT_EQ(cubit.state().selectedProductsCount(), 1);
    cubit.onInsuranceSelected(insuranceB);
    EXPECT_FALSE(cubit.state().selectedInsurance.has_value());
    cubit.onAccessorySelected(accessory);
    cubit.onAccessorySelected(accessory);
    EXPECT_TRUE(cubit.state().selectedAccessories.isEmpty());
}

TEST_F(OrderItemAddonsTest, TheSelectedLinesBarOffersByOrderTypeAndExplainsARefusedItemFlow) {
    Order order;
    order.orderUid = "order-bar";
    order.type = OrderTypeENUM::offer;
    for (const auto &[uid, quantity] : {std::pair{"sold", 100}, std::pair{"returned", -100}}) {
        OrderItem item;
        item.orderItemUid = uid;
        item.name = uid;
        item.productType = ProductTypeENUM::stock;
        item.quantityOrdered = quantity;
        item.quantityReserved = quantity;
        item.allowedActions << AllowedActionENUM::payable;
        order.items << item;
    }
    feed([&](SaleState &s) {
        s.order = AsyncData<Order>::complete(order);
        s.selectedOrderItemUids = {"sold", "returned"};
    });
    FocusNode node;
    auto *bar = new SelectedOrderItemsActions(sale(), &node, {}, page);
    bar->setGeometry(0, 0, 900, 60);
    bar->show();
    settle();
    EXPECT_EQ(bar->countLabel()->text(), "<b>2</b> selected");
    EXPECT_EQ(bar->actions(), (QList{SelectedOrderItemActionENUM::partialPay, SelectedOrderItemActionENUM::remove}));

    order.type = OrderTypeENUM::order;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    ASSERT_EQ(bar->actions().size(), 3);
    GlobalButtonSecondary *itemFlow = bar->buttons().first();
    EXPECT_EQ(itemFlow->label(), "Item flow");
    EXPECT_TRUE(itemFlow->isButtonDisabled());
    // The focus node goes to the first enabled action.
    EXPECT_EQ(node.widget(), bar->buttons()[1]);
    saveScreenshot(window.get(), "selected_lines_bar");
    QTest::mouseClick(input(), Qt::LeftButton, {}, itemFlow->mapTo(window.get(), itemFlow->rect().center()));
    Route *refusal = waitForRoute("DeliveryNotAllowedDialog");
    ASSERT_NE(refusal, nullptr);
    QStringList texts;
    for (auto *l : refusal->content()->findChildren<QLabel *>("deliveryNotAllowedText")) texts << l->text();
    EXPECT_EQ(texts, QStringList{"The selection has both sales and returns. Select only sales or only returns."});
    saveScreenshot(window.get(), "not_allowed_dialog");
}

} // namespace

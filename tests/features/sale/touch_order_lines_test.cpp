// The touch order lines over the stand-in backend: what a line shows (handle, insurance mark,
// nested components, return colour), its popover and its rules, and moving a line by touch.
#include "core/sort_order_calculator.h"
#include "core/ui/global_button_body.h"
#include "core/ui/list/global_list_item.h"
#include "features/sale/open_sale_fixture.h"
#include "pages/sale/touch/features/sale/order_open_widget.h"
#include "pages/sale/touch/features/sale/order_widget.h"
#include "pages/sale/touch/features/sale/sale_order_line_dialog.h"
#include "pages/sale/touch/features/sale/sale_order_line_widget.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QPointingDevice>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {

using Action = SaleOrderLineDialog::Action;

OrderLinkType orderLink(OrderLinkTypeResponseENUM type, const QString &itemUid) {
    OrderLinkType l;
    l.type = type;
    l.orderItemUid = itemUid;
    return l;
}

class TouchOrderLinesTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        runTask(manager->toggleTouchMode());
        OrderWidget::registerViews();
        signInSeller();
        host->setPage(buildTouchModePage(window.get()));
        settle();
        panel = window->findChild<OrderWidget *>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        for (const char *name : {"TouchModeView", "OrderWidget"}) AppViewRegistry::instance().unregister(name);
        OpenSaleDialogTest::TearDown();
    }
    QList<SaleOrderLineWidget *> lines() const { return panel->openView()->lines(); }
    SaleOrderLineWidget *lineOf(const QString &itemUid) const {
        for (SaleOrderLineWidget *l : lines())
            if (l->line().orderItem.orderItemUid == itemUid) return l;
        return nullptr;
    }
    void changeOrder(const std::function<void(Order &)> &change) {
        Order order = *sale().state().order.data;
        change(order);
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
    static OrderItem item(const QString &uid, const QString &name, qint64 quantity = 100) {
        OrderItem i;
        i.orderItemUid = uid;
        i.productUid = "product-" + uid;
        i.name = name;
        i.sku = uid.toUpper();
        i.quantityOrdered = quantity;
        i.itemPrice = 10000;
        i.sortOrder = 100;
        i.allowedActions = {AllowedActionENUM::quantitySold, AllowedActionENUM::priceSale, AllowedActionENUM::discount,
                            AllowedActionENUM::delete_};
        return i;
    }
    // A phone with its insurance, a package with two components, and a returned cable.
    void mixedOrder() {
        openOrder("7950");
        changeOrder([](Order &o) {
            OrderItem phone = item("phone", "Phone");
            phone.orderLinks << orderLink(OrderLinkTypeResponseENUM::insured, "cover");
            OrderItem cover = item("cover", "Screen cover");
            cover.orderLinks << orderLink(OrderLinkTypeResponseENUM::insurance, "phone");
            OrderItem bundle = item("bundle", "Bundle");
            bundle.orderLinks << orderLink(OrderLinkTypeResponseENUM::packageComponent, "part1")
                              << orderLink(OrderLinkTypeResponseENUM::packageComponent, "part2");
            OrderItem part1 = item("part1", "Bundle part one");
            part1.orderLinks << orderLink(OrderLinkTypeResponseENUM::package, "bundle");
            OrderItem part2 = item("part2", "Bundle part two");
            part2.orderLinks << orderLink(OrderLinkTypeResponseENUM::package, "bundle");
            OrderItem cable = item("cable", "Cable", -100);
            OrderItem code = item("code", "Game code");
            OrderProductLinePropertyResponse property;
            property.key = "DIGITAL_ACTIVATION_CODE";
            property.value = "AC-1";
            code.properties << property;
            o.items = {phone, cover, bundle, part1, part2, cable, code};
        });
    }
    QWidget *popover() const {
        Route *r = host->topRoute();
        return r && r->isPending() && r->name() == "GlobalPopover" ? r->content() : nullptr;
    }
    SaleOrderLineDialog *lineDialog() const {
        QWidget *p = popover();
        return p ? p->findChild<SaleOrderLineDialog *>() : nullptr;
    }
    // A tap on the line's name, away from its quantity and price controls.
    SaleOrderLineDialog *tapAndWait(QWidget *target) {
        panel->openView()->linesArea()->ensureWidgetVisible(target, 0, 0);
        settle();
        const QPoint at = target->mapTo(window.get(), QPoint(target->width() / 3, 16));
        QTest::mouseClick(input(), Qt::LeftButton, {}, at);
        QTest::qWaitFor([&] { return lineDialog() != nullptr; }, 5000);
        settle();
        return lineDialog();
    }

    OrderWidget *panel = nullptr;
};

TEST_F(TouchOrderLinesTest, LinesShowTheirKindAndThePopoverItsRules) {
    mixedOrder();
    // Components ride inside the bundle; the insurance follows its phone.
    QStringList shown;
    for (SaleOrderLineWidget *l : lines()) shown << l->line().orderItem.orderItemUid;
    EXPECT_EQ(shown, (QStringList{"phone", "cover", "bundle", "cable", "code"}));

    SaleOrderLineWidget *cover = lineOf("cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->dragHandle(), nullptr);
    ASSERT_NE(cover->insuranceMark(), nullptr);
    EXPECT_EQ(cover->insuranceMark()->x() + cover->insuranceMark()->width(), cover->width() - 8);
    EXPECT_LT(cover->insuranceMark()->y(), cover->item()->y()) << "it rises over the line's upper edge";
    EXPECT_NE(lineOf("phone")->dragHandle(), nullptr);
    EXPECT_EQ(lineOf("phone")->insuranceMark(), nullptr);

    SaleOrderLineWidget *bundle = lineOf("bundle");
    ASSERT_EQ(bundle->components().size(), 2);
    EXPECT_EQ(bundle->components()[0]->selectionBox(), nullptr) << "components have no check box";
    EXPECT_EQ(bundle->components()[0]->background(), currentColorTheme().backgroundLight);
    EXPECT_EQ(lineOf("cable")->item()->background(), QColor::fromRgba(SaleOrderLineWidget::returnBackground));
    EXPECT_NE(lineOf("phone")->item()->background(), QColor::fromRgba(SaleOrderLineWidget::returnBackground));
    saveScreenshot(window.get(), "touch_order_lines");

    // The insurance: Quantity disabled.
    SaleOrderLineDialog *dialog = tapAndWait(cover->item());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->actions(), (QList<Action>{Action::showProduct, Action::quantity, Action::price, Action::discount,
                                                Action::itemFlow, Action::addons, Action::note, Action::remove}));
    EXPECT_FALSE(dialog->button(Action::quantity)->isEnabled());
    EXPECT_TRUE(dialog->button(Action::showProduct)->isEnabled());
    EXPECT_FALSE(dialog->button(Action::addons)->isEnabled());
    EXPECT_TRUE(dialog->button(Action::remove)->args().destructive);
    // To the left of the line.
    QWidget *frame = popover();
    EXPECT_LE(frame->mapTo(window.get(), QPoint(frame->width(), 0)).x(), cover->mapTo(window.get(), QPoint()).x() + 1);
    saveScreenshot(window.get(), "touch_order_line_popover");
    // A button closes the popover before it acts.
    clickOn(dialog->button(Action::showProduct));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover() == nullptr && !products.infoInSaleContext.isEmpty(); }, 5000));
    EXPECT_EQ(products.infoInSaleContext, QList<bool>{true});

    // A component's tap opens the popover for the component, whose Quantity is disabled.
    dialog = tapAndWait(lineOf("bundle")->components()[1]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->button(Action::quantity)->isEnabled());
    EXPECT_EQ(dialog->findChildren<GlobalButtonBody *>().size(), 8);
    clickOn(dialog->button(Action::note));
    // The popover gives way to the line's note dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && !popover(); }, 5000));
    host->topRoute()->dismiss();
    settle();

    // The activation code only with its property; a plain line may change quantity.
    dialog = tapAndWait(lineOf("code")->item());
    ASSERT_NE(dialog, nullptr) << (host->topRoute() ? host->topRoute()->name().toStdString() : "no route");
    EXPECT_NE(dialog->button(Action::activationCode), nullptr);
    EXPECT_TRUE(dialog->button(Action::quantity)->isEnabled());
    host->topRoute()->dismiss();
    settle();
    dialog = tapAndWait(lineOf("phone")->item());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->button(Action::activationCode), nullptr);
    EXPECT_FALSE(dialog->button(Action::quantity)->isEnabled()) << "an insured line keeps its quantity";
    host->topRoute()->dismiss();
    settle();

    // An item already on a receipt keeps its quantity.
    changeOrder([](Order &o) {
        for (OrderItem &i : o.items)
            if (i.orderItemUid == "code") i.orderReceiptUid = "receipt-1";
    });
    dialog = tapAndWait(lineOf("code")->item());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->button(Action::quantity)->isEnabled());
}

TEST_F(TouchOrderLinesTest, DraggingALineByTouchWritesOneSortOrder) {
    openOrder("7951");
    for (int i = 0; i < 3; ++i) runTask(sale().onProductAdded(stockProduct(i), {}, 1));
    settle();
    ASSERT_EQ(lines().size(), 3);
    QList<qint64> sortOrders;
    for (SaleOrderLineWidget *l : lines()) sortOrders << l->line().orderItem.sortOrder;
    const QString moved = lines()[2]->line().orderItem.orderItemUid;
    backend.server().clearRequests();

    // The last line's handle dragged above the first.
    QWidget *handle = lines()[2]->dragHandle();
    ASSERT_NE(handle, nullptr);
    QPointingDevice *touch = QTest::createTouchDevice();
    const QPoint start = handle->mapTo(window.get(), handle->rect().center());
    const QPoint firstTop = lines()[0]->mapTo(window.get(), QPoint(lines()[0]->width() / 2, 4));
    QTest::touchEvent(input(), touch).press(0, start, input());
    QTest::touchEvent(input(), touch).move(0, (start + firstTop) / 2, input());
    QTest::touchEvent(input(), touch).move(0, firstTop, input());
    QTest::touchEvent(input(), touch).release(0, firstTop, input());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !itemPuts(moved).isEmpty(); }, 5000));
    settle();
    const QList<Json> puts = itemPuts(moved);
    ASSERT_EQ(puts.size(), 1);
    const qint64 expected = SortOrderCalculator::calculate(0, std::vector<qint64>(sortOrders.cbegin(), sortOrders.cend()));
    EXPECT_EQ(puts[0]["sortOrder"].get<qint64>(), expected);
    int writes = 0;
    for (const auto &r : backend.requests()) writes += r.method != "GET";
    EXPECT_EQ(writes, 1) << "one write, for the dragged line only";
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines().first()->line().orderItem.orderItemUid == moved; }, 5000));

    // Dropped where it was: nothing goes out.
    backend.server().clearRequests();
    handle = lines()[1]->dragHandle();
    const QPoint here = handle->mapTo(window.get(), handle->rect().center());
    QTest::touchEvent(input(), touch).press(0, here, input());
    QTest::touchEvent(input(), touch).release(0, here, input());
    settle();
    int stillWrites = 0;
    for (const auto &r : backend.requests()) stillWrites += r.method != "GET";
    EXPECT_EQ(stillWrites, 0);
}

} // namespace
} // namespace palvik::test

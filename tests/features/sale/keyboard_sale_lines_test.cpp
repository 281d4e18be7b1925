// The keyboard sale's order lines by keys against the stand-in backend: the focused line's
// shortcuts and hints, moving a line, the price and quantity dialogs of a line, the exit menu
// and the ways into payment.
#include "features/sale/open_sale_fixture.h"

#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/list/global_list_item_body_order_item.h"
#include "core/focus/focus_node.h"
#include "core/sort_order_calculator.h"
#include "features/orders/order_item_change_quantity/order_item_change_quantity_dialog.h"
#include "features/sale/widgets/price_reduction_reason_widget.h"
#include "pages/sale/keyboard/features/exit_menu/order_exit_actions_dialog.h"
#include "pages/sale/keyboard/features/order_table/order_item_row_shortcuts_hint_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace palvik;
using namespace palvik::test;

namespace {

class KeyboardSaleLinesTest : public OpenSaleDialogTest {
protected:
    // An open order with count priced products on it, shown.
    QList<OrderLine> saleWithLines(int count) {
        openOrder("7820");
        if (!openSale()) return {};
        for (int i = 0; i < count; ++i) runTask(sale().onProductAdded(stockProduct(i), {}, 1));
        QTest::qWaitFor([&] { return view()->rows().size() == count; });
        settle();
        return rowsWidget()->lines();
    }
    OrderTableRowsWidget *rowsWidget() const { return view()->rowsWidget(); }
    // The open order's items changed by change, as the sale shows them.
    void changeItems(const std::function<void(QList<OrderItem> &)> &change) {
        Order order = *sale().state().order.data;
        change(order.items);
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
    void focusLine(int index) {
        rowsWidget()->lineFocusNode(rowsWidget()->lines()[index].uniqueId())->requestFocus();
        settle();
    }
    QStringList hintTexts() const {
        return rowsWidget()->hints() ? rowsWidget()->hints()->descriptions() : QStringList{};
    }
    QList<devbackend::BackendRequest> itemWrites() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if ((r.method == "PUT" || r.method == "DELETE") && r.path.contains("/items/")) out << r;
        return out;
    }
    // Types an amount with its comma.
    void typeAmount(const QString &text) {
        for (const QChar c : text) {
            if (c == u',') keyTap(input(), Qt::Key_Comma, {}, ",");
            else typeText(input(), QString(c));
        }
    }
};

TEST_F(KeyboardSaleLinesTest, MovingALineSendsOnlyItsNewSortOrder) {
    const QList<OrderLine> lines = saleWithLines(3);
    ASSERT_EQ(lines.size(), 3);
    std::vector<qint64> orders;
    for (const OrderLine &l : lines) orders.push_back(l.orderItem.sortOrder);

    // Ctrl+M cancels: nothing is sent.
    focusLine(0);
    keyTap(input(), Qt::Key_M);
    ASSERT_TRUE(rowsWidget()->isKeyboardDragging());
    EXPECT_TRUE(view()->rows()[0]->isMoved());
    keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_M, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(rowsWidget()->isKeyboardDragging());
    EXPECT_EQ(rowsWidget()->dropMarker(), nullptr);
    EXPECT_TRUE(itemWrites().isEmpty());

    // During a move the line's own keys do nothing.
    keyTap(input(), Qt::Key_M);
    for (Qt::Key key : {Qt::Key_I, Qt::Key_N, Qt::Key_F, Qt::Key_Delete, Qt::Key_P, Qt::Key_E, Qt::Key_Space})
        keyTap(input(), key);
    settle();
    EXPECT_TRUE(products.opened.isEmpty());
    EXPECT_FALSE(sale().state().isAnyOrderItemSelected());
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    EXPECT_TRUE(itemWrites().isEmpty());
    // The drop position stops at the end, below the last line.
    for (int i = 0; i < 5; ++i) keyTap(input(), Qt::Key_Down);
    EXPECT_EQ(rowsWidget()->keyboardDragIndex(), 3);
    ASSERT_NE(rowsWidget()->dropMarker(), nullptr);
    EXPECT_EQ(rowsWidget()->dropMarker()->objectName(), "last-item-drag-line");
    saveScreenshot(window.get(), "KeyboardSaleMoveAtTheEnd");
    for (int i = 0; i < 5; ++i) keyTap(input(), Qt::Key_Up);
    EXPECT_EQ(rowsWidget()->keyboardDragIndex(), 0);

    // Down once and Enter: one write, of the sort order alone.
    keyTap(input(), Qt::Key_Down);
    EXPECT_EQ(rowsWidget()->dropMarker()->property("dropColor").value<QRgb>(), OrderTableRowsWidget::allowedDropColor);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemWrites().size() == 1; }));
    settle();
    const auto write = itemWrites()[0];
    EXPECT_EQ(write.method, "PUT");
    EXPECT_TRUE(write.path.endsWith("/items/" + lines[0].orderItem.orderItemUid));
    const Json body = Json::parse(write.body.toStdString());
    EXPECT_EQ(body.size(), 1u);
    EXPECT_EQ(body["sortOrder"], SortOrderCalculator::calculate(1, orders));
    EXPECT_FALSE(rowsWidget()->isKeyboardDragging());
    EXPECT_EQ(products.opened, QStringList{});
}

TEST_F(KeyboardSaleLinesTest, AHeldRowMovesWithTheMouse) {
    const QList<OrderLine> lines = saleWithLines(3);
    ASSERT_EQ(lines.size(), 3);
    std::vector<qint64> orders;
    for (const OrderLine &l : lines) orders.push_back(l.orderItem.sortOrder);
    QWidget *first = view()->rows()[0]->cell(5);
    QWidget *last = view()->rows()[2];
    const QPoint from = first->mapTo(window.get(), first->rect().center());
    const QPoint below = last->mapTo(window.get(), QPoint(last->width() / 2, last->height() - 2));
    // A short press moves nothing.
    QTest::mousePress(input(), Qt::LeftButton, {}, from);
    clock.advance(OrderTableRowsWidget::holdToMoveMs - 1);
    QTest::mouseRelease(input(), Qt::LeftButton, {}, from);
    settle();
    EXPECT_EQ(rowsWidget()->mouseMoveFrom(), -1);
    // Held, then dropped below the last line.
    QTest::mousePress(input(), Qt::LeftButton, {}, from);
    clock.advance(OrderTableRowsWidget::holdToMoveMs);
    settle();
    ASSERT_EQ(rowsWidget()->mouseMoveFrom(), 0);
    EXPECT_TRUE(view()->rows()[0]->isMoved());
    QTest::mouseMove(input(), below);
    settle();
    ASSERT_NE(rowsWidget()->dropMarker(), nullptr);
    EXPECT_EQ(rowsWidget()->dropMarker()->objectName(), "last-item-drag-line");
    QTest::mouseRelease(input(), Qt::LeftButton, {}, below);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemWrites().size() == 1; }));
    const Json body = Json::parse(itemWrites()[0].body.toStdString());
    EXPECT_TRUE(itemWrites()[0].path.endsWith("/items/" + lines[0].orderItem.orderItemUid));
    EXPECT_EQ(body["sortOrder"], SortOrderCalculator::calculate(3, orders));
    settle();
    EXPECT_EQ(rowsWidget()->dropMarker(), nullptr);
}

TEST_F(KeyboardSaleLinesTest, AMoveWaitsOnARefusedPlaceAndMovesAnInsuranceWithItsLine) {
    const QList<OrderLine> lines = saleWithLines(3);
    ASSERT_EQ(lines.size(), 3);
    // The second line becomes a component of the first package: the marker above it is red.
    changeItems([&](QList<OrderItem> &items) {
        OrderLinkType link;
        link.type = OrderLinkTypeResponseENUM::package;
        link.orderItemUid = items[0].orderItemUid;
        items[1].orderLinks = {link};
        OrderLinkType component;
        component.type = OrderLinkTypeResponseENUM::packageComponent;
        component.orderItemUid = items[1].orderItemUid;
        items[0].orderLinks = {component};
    });
    ASSERT_EQ(rowsWidget()->lines().size(), 3);
    ASSERT_TRUE(rowsWidget()->lines()[1].isPackageComponent());
    focusLine(2);
    keyTap(input(), Qt::Key_M);
    keyTap(input(), Qt::Key_Up);
    ASSERT_NE(rowsWidget()->dropMarker(), nullptr);
    EXPECT_EQ(rowsWidget()->dropMarker()->property("dropColor").value<QRgb>(), OrderTableRowsWidget::refusedDropColor);
    saveScreenshot(window.get(), "KeyboardSaleMoveOnARefusedPlace");
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(rowsWidget()->isKeyboardDragging());
    EXPECT_TRUE(itemWrites().isEmpty());
    keyTap(input(), Qt::Key_M, Qt::ControlModifier);

    // The third line insures the first: moving the first writes it and its insurance below it.
    changeItems([&](QList<OrderItem> &items) {
        items[1].orderLinks.clear();
        OrderLinkType insured;
        insured.type = OrderLinkTypeResponseENUM::insurance;
        insured.orderItemUid = items[0].orderItemUid;
        items[2].orderLinks = {insured};
        OrderLinkType insurance;
        insurance.type = OrderLinkTypeResponseENUM::insured;
        insurance.orderItemUid = items[2].orderItemUid;
        items[0].orderLinks = {insurance};
    });
    const QList<OrderLine> shown = rowsWidget()->lines();
    ASSERT_EQ(shown.size(), 3);
    ASSERT_EQ(shown[1].type, OrderLineType::insurance);
    std::vector<qint64> orders;
    for (const OrderLine &l : shown) orders.push_back(l.orderItem.sortOrder);
    focusLine(0);
    keyTap(input(), Qt::Key_M);
    for (int i = 0; i < 3; ++i) keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemWrites().size() >= 2; }));
    settle();
    const auto writes = itemWrites();
    ASSERT_EQ(writes.size(), 2);
    const qint64 s = SortOrderCalculator::calculate(3, orders);
    EXPECT_TRUE(writes[0].path.endsWith("/items/" + shown[0].orderItem.orderItemUid));
    EXPECT_EQ(Json::parse(writes[0].body.toStdString())["sortOrder"], s);
    EXPECT_TRUE(writes[1].path.endsWith("/items/" + shown[1].orderItem.orderItemUid));
    EXPECT_EQ(Json::parse(writes[1].body.toStdString())["sortOrder"], s - 1);
}

TEST_F(KeyboardSaleLinesTest, DeleteOnANoteClearsItAndTheArrowsLeaveAtTheEnds) {
    const QList<OrderLine> lines = saleWithLines(2);
    ASSERT_EQ(lines.size(), 2);
    runTask(sale().onOrderItemNoteUpdated("Gift wrap", lines[0].orderItem));
    changeItems([](QList<OrderItem> &items) {
        for (OrderItem &i : items) i.allowedActions << AllowedActionENUM::delete_;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsWidget()->lines().size() == 3; }));
    ASSERT_EQ(rowsWidget()->lines()[1].type, OrderLineType::note);
    const qsizetype before = itemWrites().size();
    focusLine(1);
    EXPECT_EQ(hintTexts(), QStringList{"Edit note"});
    keyTap(input(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemWrites().size() == before + 1; }));
    const auto write = itemWrites().last();
    EXPECT_EQ(write.method, "PUT");
    EXPECT_EQ(Json::parse(write.body.toStdString()), Json::parse(R"({"note":""})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsWidget()->lines().size() == 2; }));

    // A deleted line hands the focus to the product field.
    settle();
    changeItems([](QList<OrderItem> &items) {
        for (OrderItem &i : items) i.allowedActions << AllowedActionENUM::delete_;
    });
    focusLine(1);
    keyTap(input(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 1; }));
    EXPECT_TRUE(requestsTo("DELETE", "/items/" + lines[1].orderItem.orderItemUid).size() == 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field(); }));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsWidget()->lineFocusNodeCount() == 1; }));

    // Arrow Up on the first line goes back to the product field with the list at its top.
    focusLine(0);
    view()->linesArea()->verticalScrollBar()->setValue(view()->linesArea()->verticalScrollBar()->maximum());
    keyTap(input(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), field());
    EXPECT_EQ(view()->linesArea()->verticalScrollBar()->value(), 0);
    // With no line focused the hints are gone.
    EXPECT_EQ(rowsWidget()->hints(), nullptr);
    // Arrow Down on the last line without actions for selected lines, the same.
    focusLine(0);
    keyTap(input(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), field());
}

TEST_F(KeyboardSaleLinesTest, TheHintsOfAFocusedLineFollowItsRules) {
    const QList<OrderLine> lines = saleWithLines(1);
    ASSERT_EQ(lines.size(), 1);
    struct Case {
        QList<AllowedActionENUM> allowed;
        QStringList hints;
    };
    using A = AllowedActionENUM;
    const QStringList all{"Mark", "Reorder", "Product info", "Price", "Remove", "Note", "Extras"};
    for (const Case &c : {Case{{A::delete_, A::addon}, all},
                          Case{{}, {"Mark", "Reorder", "Product info", "Price", "Note"}}}) {
        changeItems([&](QList<OrderItem> &items) { items[0].allowedActions = c.allowed; });
        focusLine(0);
        QStringList expected = c.hints;
        // The item flow follows the sale's own rule.
        if (sale().state().orderItemCanHaveItemFlow(rowsWidget()->lines()[0].orderItem))
            expected.insert(expected.indexOf("Note"), "Item flow");
        if (!sale().state().orderItemCanDelete(rowsWidget()->lines()[0].orderItem)) expected.removeAll("Remove");
        EXPECT_EQ(hintTexts(), expected);
    }
    saveScreenshot(window.get(), "KeyboardSaleFocusedRowHints");
    keyTap(input(), Qt::Key_M);
    EXPECT_EQ(hintTexts(), (QStringList{"Move up", "Move down", "Confirm"}));
    keyTap(input(), Qt::Key_M, Qt::ControlModifier);
    // P on the line opens its price dialog.
    keyTap(input(), Qt::Key_P);
    EXPECT_NE(waitForRoute(OrderItemChangePriceDialog::routeName), nullptr);
}

class PriceDialogTest : public KeyboardSaleLinesTest {
protected:
    OrderItemChangePriceDialog *openPrice(const std::function<void(OrderItem &)> &change) {
        if (saleWithLines(1).isEmpty()) return nullptr;
        changeItems([&](QList<OrderItem> &items) { change(items[0]); });
        focusLine(0);
        keyTap(input(), Qt::Key_P);
        auto *dialog = waitForDialog<OrderItemChangePriceDialog>(OrderItemChangePriceDialog::routeName);
        if (dialog) QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->priceField()->focusNode(); });
        return dialog;
    }
    void clearAndType(QLineEdit *edit, const QString &text) {
        edit->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        typeAmount(text);
    }
};

TEST_F(PriceDialogTest, AFactorIsComputedFromTheStoredCostAndSendsNothing) {
    OrderItemChangePriceDialog *dialog = openPrice([](OrderItem &i) {
        i.itemCost = 12345;
        i.originalItemPrice = 0;
    });
    ASSERT_NE(dialog, nullptr);
    const qsizetype before = itemWrites().size();
    QLineEdit *edit = dialog->priceField()->lineEdit();
    clearAndType(edit, "*");
    EXPECT_TRUE(dialog->isFactorInput());
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    EXPECT_TRUE(dialog->factorHint()->isVisible());
    keyTap(input(), Qt::Key_Return);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(edit->text(), "*");
    EXPECT_EQ(itemWrites().size(), before);

    typeAmount("1,25");
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(edit->text(), "154,31");
    EXPECT_EQ(dialog->price(), 15431);
    EXPECT_FALSE(dialog->submitButton()->isButtonDisabled());
    EXPECT_EQ(itemWrites().size(), before);
    EXPECT_EQ(host->topRoute()->name(), OrderItemChangePriceDialog::routeName);

    // Enter again submits: no cost, name or reason to ask.
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemWrites().size() == before + 1; }));
    EXPECT_EQ(Json::parse(itemWrites().last().body.toStdString())["itemPrice"], 15431);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Price was set"; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == OpenSaleDialog::routeName; }));
}

TEST_F(PriceDialogTest, TheReasonIsAskedOnlyBelowTheOriginalOnADeviceWithReasons) {
    changeSettings([](DeviceInfo &info) {
        info.availableReasons.discountReasons = {DeviceReason{"10", "Damaged box", "reason-10", false}};
    });
    OrderItemChangePriceDialog *dialog = openPrice([](OrderItem &i) {
        i.itemPrice = 5000;
        i.originalItemPrice = 5000;
    });
    ASSERT_NE(dialog, nullptr);
    QLineEdit *edit = dialog->priceField()->lineEdit();
    EXPECT_FALSE(dialog->reductionBlock()->isVisible());
    clearAndType(edit, "40");
    EXPECT_TRUE(dialog->isPriceReduction());
    EXPECT_TRUE(dialog->reductionBlock()->isVisible());
    saveScreenshot(window.get(), "KeyboardSalePriceDialogWithReason");
    // Without a reason the submit stops at the form.
    const qsizetype before = itemWrites().size();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(itemWrites().size(), before);
    // At or above the original no reason is asked.
    clearAndType(edit, "50");
    EXPECT_FALSE(dialog->reductionBlock()->isVisible());
    clearAndType(edit, "*");
    EXPECT_FALSE(dialog->reductionBlock()->isVisible());

    // A device without reasons never asks.
    changeSettings([](DeviceInfo &info) { info.availableReasons.discountReasons.clear(); });
    AppViewRegistry::closeDialog(page, OrderItemChangePriceDialog::routeName);
    settle();
    keyTap(input(), Qt::Key_P);
    dialog = waitForDialog<OrderItemChangePriceDialog>(OrderItemChangePriceDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->priceField()->focusNode(); }));
    clearAndType(dialog->priceField()->lineEdit(), "40");
    EXPECT_FALSE(dialog->reductionBlock()->isVisible());
}

class QuantityDialogTest : public KeyboardSaleLinesTest {
protected:
    OrderItemChangeQuantityDialog *openQuantity(bool limitedToOne = false) {
        if (saleWithLines(1).isEmpty()) return nullptr;
        changeItems([&](QList<OrderItem> &items) {
            items[0].allowedActions.removeAll(AllowedActionENUM::quantitySold);
            if (!limitedToOne) items[0].allowedActions << AllowedActionENUM::quantitySold;
        });
        // The kit's sale line body, as the touch order panel shows it.
        body = new GlobalListItemBodyOrderItem(rowsWidget()->lines()[0], {}, view());
        body->show();
        settle();
        if (!body->quantityButton()) return nullptr;
        body->quantityButton()->click();
        return waitForDialog<OrderItemChangeQuantityDialog>(OrderItemChangeQuantityDialog::routeName);
    }
    GlobalListItemBodyOrderItem *body = nullptr;
};

TEST_F(QuantityDialogTest, TheLinesQuantityButtonOpensItAndStepsBy1OrATenth) {
    OrderItemChangeQuantityDialog *dialog = openQuantity();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->quantityInput(), "1");
    saveScreenshot(window.get(), "KeyboardSaleQuantityDialog");
    using Op = OrderItemChangeQuantityDialog::Operation;
    struct Step {
        QString from;
        Op op;
        QString to;
    };
    for (const Step &s : {Step{"1,5", Op::increase, "1,6"}, Step{"1,9", Op::increase, "2"}, Step{"2", Op::decrease, "1"},
                          Step{"1", Op::decrease, "0"}, Step{"0", Op::decrease, "-1"}, Step{"-0,5", Op::decrease, "-0,6"}})
        EXPECT_EQ(OrderItemChangeQuantityDialog::stepped(s.from, s.op), s.to) << s.from.toStdString();
    // By the buttons, from the typed text.
    QLineEdit *edit = dialog->quantityField()->lineEdit();
    edit->selectAll();
    keyTap(input(), Qt::Key_Backspace);
    typeAmount("1,5");
    dialog->plusButton()->click();
    EXPECT_EQ(edit->text(), "1,6");

    // Back to the start text: closes and sends nothing.
    const qsizetype before = itemWrites().size();
    edit->selectAll();
    keyTap(input(), Qt::Key_Backspace);
    typeAmount("1");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == OpenSaleDialog::routeName; }));
    settle();
    EXPECT_EQ(itemWrites().size(), before);
}

TEST_F(QuantityDialogTest, ZeroRemovesTheLineAndALineLimitedToOneRefusesTwo) {
    OrderItemChangeQuantityDialog *dialog = openQuantity(true);
    ASSERT_NE(dialog, nullptr);
    const QString uid = rowsWidget()->lines()[0].orderItem.orderItemUid;
    QLineEdit *edit = dialog->quantityField()->lineEdit();
    dialog->plusButton()->click();
    EXPECT_EQ(edit->text(), "2");
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(dialog->quantityField()->shownError(), "Invalid quantity");
    EXPECT_TRUE(itemWrites().isEmpty());
    dialog->minusButton()->click();
    dialog->minusButton()->click();
    EXPECT_EQ(edit->text(), "0");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("DELETE", "/items/" + uid).size() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The item was removed"; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == OpenSaleDialog::routeName; }));
    EXPECT_EQ(itemWrites().size(), 1);
}

TEST(OrderExitActionsDialogTest, TheMenuFitsTheOrder) {
    using A = OrderActionENUM;
    const auto actions = [](const OrderExitActionsInputs &in) {
        QList<A> out;
        for (const OrderExitActionEntry &e : OrderExitActionsDialog::composition(in)) out << e.action;
        return out;
    };
    const auto disabled = [](const OrderExitActionsInputs &in) {
        QList<A> out;
        for (const OrderExitActionEntry &e : OrderExitActionsDialog::composition(in))
            if (!e.enabled) out << e.action;
        return out;
    };
    OrderExitActionsInputs order{.parkWithDateAllowed = true, .discountAvailable = true, .deleteAllowed = true,
                                 .offerAllowed = true, .prePaymentEnabled = true};
    EXPECT_EQ(actions(order), (QList<A>{A::pay, A::park, A::parkUntil, A::setAsConfirmed, A::discount, A::changeToOffer,
                                        A::sendOrderToEmail, A::printPdf, A::prePayment, A::orderHandling, A::note,
                                        A::delete_}));
    EXPECT_TRUE(disabled(order).isEmpty());

    OrderExitActionsInputs negative = order;
    negative.refund = true;
    EXPECT_EQ(actions(negative), (QList<A>{A::refund, A::park, A::parkUntil, A::setAsConfirmed, A::discount,
                                           A::sendOrderToEmail, A::printPdf, A::orderHandling, A::note, A::delete_}));

    OrderExitActionsInputs confirmed = order;
    confirmed.confirmInsteadOfPark = true;
    EXPECT_EQ(actions(confirmed).mid(0, 3), (QList<A>{A::pay, A::closeAsConfirm, A::discount}));

    OrderExitActionsInputs offer = order;
    offer.offer = true;
    EXPECT_EQ(actions(offer).mid(4, 4),
              (QList<A>{A::discount, A::sendOfferToEmail, A::changeOfferExpirationDate, A::changeToOrder}));
    EXPECT_FALSE(actions(offer).contains(A::changeToOffer));
    EXPECT_FALSE(actions(offer).contains(A::sendOrderToEmail));

    OrderExitActionsInputs prePaid = order;
    prePaid.refundablePrePayments = true;
    prePaid.prePaymentEnabled = false;
    prePaid.prePaymentRefundEnabled = false;
    EXPECT_EQ(actions(prePaid).mid(8, 2), (QList<A>{A::addPrePayment, A::refundPrePayment}));
    EXPECT_EQ(disabled(prePaid), (QList<A>{A::addPrePayment, A::refundPrePayment}));

    const OrderExitActionsInputs none;
    EXPECT_EQ(disabled(none), (QList<A>{A::discount, A::changeToOffer, A::prePayment, A::delete_}));
}

TEST_F(KeyboardSaleLinesTest, TheExitMenuReadsTheSaleAndItsEntriesReachThePayment) {
    const QList<OrderLine> lines = saleWithLines(1);
    ASSERT_EQ(lines.size(), 1);
    // Lines selected: both pre-payment entries are there but disabled.
    Order order = *sale().state().order.data;
    Settlement prePaid;
    prePaid.settlementCode = SettlementCodeENUM::prePayment;
    prePaid.state = SettlementStateENUM::complete;
    prePaid.amount = -2000;
    order.settlements = {prePaid};
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    sale().onSelectAllOrderItems();
    settle();
    const OrderExitActionsInputs in = OrderExitActionsInputs::of(sale().state());
    EXPECT_TRUE(in.refundablePrePayments);
    EXPECT_FALSE(in.prePaymentEnabled);
    EXPECT_FALSE(in.prePaymentRefundEnabled);
    sale().onUnselectAllOrderItems();
    settle();

    // Escape opens the menu with its first entry focused; Escape again closes it, changing nothing.
    keyTap(input(), Qt::Key_Escape);
    auto *menu = waitForDialog<OrderExitActionsDialog>(OrderExitActionsDialog::routeName);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->buttons()[0]->hasFocus(); }));
    EXPECT_EQ(menu->buttons()[0]->property("orderAction").toInt(), int(OrderActionENUM::pay));
    saveScreenshot(window.get(), "KeyboardSaleExitMenuOrder");
    const qsizetype sent = backend.requests().size();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == OpenSaleDialog::routeName; }));
    EXPECT_EQ(backend.requests().size(), sent);
    EXPECT_TRUE(payment.opened.isEmpty());

    // Down to "Add pre-payment" and Enter: a pre-payment on the open order.
    keyTap(input(), Qt::Key_Escape);
    menu = waitForDialog<OrderExitActionsDialog>(OrderExitActionsDialog::routeName);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->buttons()[0]->hasFocus(); }));
    int index = -1;
    for (int i = 0; i < menu->buttons().size(); ++i)
        if (menu->buttons()[i]->property("orderAction").toInt() == int(OrderActionENUM::addPrePayment)) index = i;
    ASSERT_GT(index, 0);
    for (int i = 0; i < index; ++i) keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(menu->buttons()[index]->hasFocus());
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.opened.size() == 1; }));
    EXPECT_EQ(payment.opened[0].type, PaymentTypeENUM::prePayment);
    ASSERT_TRUE(payment.opened[0].order.has_value());
    EXPECT_EQ(payment.opened[0].order->orderUid, order.orderUid);

    // An offer's menu.
    order.type = OrderTypeENUM::offer;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    keyTap(input(), Qt::Key_Escape);
    menu = waitForDialog<OrderExitActionsDialog>(OrderExitActionsDialog::routeName);
    ASSERT_NE(menu, nullptr);
    settle();
    saveScreenshot(window.get(), "KeyboardSaleExitMenuOffer");
    QWidget *bounds = menu->findChild<QWidget *>("exitMenuBounds");
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->maximumHeight(), window->height() - 196);
}

} // namespace

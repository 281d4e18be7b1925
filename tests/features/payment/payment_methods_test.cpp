// The method choice's state (blocks, order, pre-payment, focus rules) and the amount tile driven by
// keys in a shown window: the percentage on Enter, the submit, its errors and the read-only
// proposal.
#include "core/form_validator.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "features/payment/payment_close_warning_dialog.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_methods_cubit.h"
#include "l10n/localization_scope.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

OrderPaymentMethod method(const QString &uid, PaymentMethodCodeENUM code, PaymentMethodVisibilityENUM visibility,
                          qint64 position = 0) {
    OrderPaymentMethod m;
    m.storePaymentMethodUid = uid;
    m.name = uid;
    m.paymentCode = code;
    m.visibility = visibility;
    m.position = position;
    return m;
}

Settlement completed(SettlementCodeENUM code) {
    Settlement s;
    s.settlementUid = "s-" + enumName(code);
    s.settlementCode = code;
    s.state = SettlementStateENUM::complete;
    return s;
}

using V = PaymentMethodVisibilityENUM;
using C = PaymentMethodCodeENUM;

PaymentData dataWith(QList<OrderPaymentMethod> methods, qint64 grandTotal = 10000) {
    PaymentData data;
    data.options.type = PaymentTypeENUM::openOrder;
    Order order;
    order.orderUid = "o1";
    order.orderTotals.grandTotal = grandTotal;
    order.settlementTotals.remaining = grandTotal;
    data.order = order;
    data.paymentMethods = OrderPaymentMethodListResponse{std::move(methods), {}};
    return data;
}

QStringList uids(const QList<OrderPaymentMethod> &methods) {
    QStringList out;
    for (const OrderPaymentMethod &m : methods)
        out << m.storePaymentMethodUid;
    return out;
}

TEST(PaymentMethodsState, BlocksKeepPositionsAndTheBackendsOrderAndNeverShowPrePayment) {
    PaymentMethodsState state{dataWith({method("cash", C::cash, V::featured, 2), method("card", C::netsCard, V::featured, 1),
                                        method("invoice", C::invoice, V::listed), method("hidden", C::vipps, V::hidden),
                                        method("pre", C::prePayment, V::featured), method("gift", C::teskalgiftcard, V::featured, 2)})};
    // Equal positions (cash, gift) stay in the answer's order.
    EXPECT_EQ(uids(state.paymentMethodsFeatured()), (QStringList{"card", "cash", "gift"}));
    EXPECT_EQ(uids(state.paymentMethodsListed()), (QStringList{"invoice"}));
    EXPECT_TRUE(state.hasFeaturedPaymentMethods());

    // Nothing loaded: no blocks at all.
    PaymentMethodsState empty{dataWith({})};
    empty.paymentData.paymentMethods.reset();
    EXPECT_TRUE(empty.paymentMethodsFeatured().isEmpty());
    EXPECT_TRUE(empty.paymentMethodsListed().isEmpty());
    EXPECT_FALSE(empty.hasFeaturedPaymentMethods());
    EXPECT_FALSE(empty.hasPaymentMethodWithMinimumPaymentAmount());
    EXPECT_TRUE(empty.hasCompletedSettlementForFeaturedPaymentMethods());
}

TEST(PaymentMethodsState, ThePrePaymentMethodOnlyForAPaymentThatMayUseItWithSomeLeft) {
    const OrderPaymentMethod hiddenPre = method("pre", C::prePayment, V::hidden);
    struct Case {
        const char *name;
        PaymentTypeENUM type;
        bool invoiceSettlement;
        qint64 remainingPrePayment;
        bool expected;
    } cases[] = {{"open order", PaymentTypeENUM::openOrder, false, 30000, true},
                 {"nothing left", PaymentTypeENUM::openOrder, false, 0, false},
                 {"taking a pre-payment", PaymentTypeENUM::prePayment, false, 30000, false},
                 {"refunding one", PaymentTypeENUM::prePaymentRefund, false, 30000, false},
                 {"paying an invoice", PaymentTypeENUM::invoicePayment, true, 30000, false}};
    for (const Case &c : cases) {
        PaymentMethodsState state{dataWith({method("cash", C::cash, V::featured), hiddenPre})};
        state.paymentData.options.type = c.type;
        if (c.invoiceSettlement) state.paymentData.options.settlement = Settlement{};
        state.paymentData.order->settlementTotals.remainingPrePayment = c.remainingPrePayment;
        EXPECT_EQ(state.prePaymentMethod().has_value(), c.expected) << c.name;
    }
}

TEST(PaymentMethodsState, TheFocusGoesToTheFirstUnusedFeaturedMethodOrCashForAZeroTotal) {
    const OrderPaymentMethod cash = method("cash", C::cash, V::featured, 1);
    const OrderPaymentMethod card = method("card", C::netsCard, V::featured, 2);
    struct Case {
        const char *name;
        QList<OrderPaymentMethod> methods;
        QList<Settlement> settled;
        qint64 grandTotal;
        QStringList asking;
        bool listedTakesIt;
    } cases[] = {
        {"cash settled, card not", {cash, card}, {completed(SettlementCodeENUM::cash)}, 10000, {"card"}, false},
        {"both settled", {cash, card}, {completed(SettlementCodeENUM::cash), completed(SettlementCodeENUM::netsCard)}, 10000, {}, true},
        {"zero total, cash (settled) first", {cash, card}, {completed(SettlementCodeENUM::cash)}, 0, {"cash", "card"}, false},
        {"zero total, card first", {method("card", C::netsCard, V::featured, 1), method("cash", C::cash, V::featured, 2)}, {}, 0, {"card", "cash"}, false},
        {"nothing used", {cash, card}, {}, 10000, {"cash"}, false},
    };
    for (const Case &c : cases) {
        PaymentMethodsState state{dataWith(c.methods, c.grandTotal)};
        state.paymentData.order->settlements = c.settled;
        QStringList asking;
        for (const OrderPaymentMethod &m : state.paymentMethodsFeatured())
            if (state.autofocusFeaturedPaymentMethod(m)) asking << m.storePaymentMethodUid;
        EXPECT_EQ(asking, c.asking) << c.name;
        EXPECT_EQ(state.hasCompletedSettlementForFeaturedPaymentMethods(), c.listedTakesIt) << c.name;
    }
}

TEST(PaymentMethodsState, MinimumAmountsInTheBackendsOrder) {
    OrderPaymentMethod gift = method("gift", C::teskalgiftcard, V::listed);
    gift.minimumPaymentAmount = 5000;
    OrderPaymentMethod cash = method("cash", C::cash, V::featured);
    cash.minimumPaymentAmount = 2000;
    PaymentMethodsState state{dataWith({gift, method("card", C::netsCard, V::featured), cash})};
    ASSERT_EQ(state.minimumPaymentAmountList().items.size(), 2);
    EXPECT_EQ(state.minimumPaymentAmountList().items[0], (MinimumPaymentAmount{"gift", C::teskalgiftcard, 5000}));
    EXPECT_EQ(state.minimumPaymentAmountList().items[1].name, "cash");
}

class PaymentAmountTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        KitAnimations::setDurationScale(0);
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        page = new QWidget;
        new QVBoxLayout(page);
        host->setPage(page);
        showActive(*window, {900, 400});
    }
    void TearDown() override {
        window.reset();
        setNorwegianTenantReader({});
    }

    // A tile for the method on an order with 1 234,50 remaining, focused.
    PaymentMethodAmountListTileWidget *tileFor(const OrderPaymentMethod &m, qint64 remaining = 123450) {
        PaymentData data = dataWith({m}, remaining);
        auto *tile = new PaymentMethodAmountListTileWidget(m, data, true, [this](qint64 amount) { submitted << amount; });
        page->layout()->addWidget(tile);
        tile->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return tile->field()->lineEdit()->hasFocus(); }, 2000));
        return tile;
    }
    void retype(PaymentMethodAmountListTileWidget *tile, const QString &text) {
        tile->field()->lineEdit()->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        for (const QChar c : text)
            keyTap(input(), c.isDigit() ? Qt::Key(Qt::Key_0 + (c.unicode() - '0')) : Qt::Key_unknown, {}, QString(c));
    }
    QWindow *input() const { return window->windowHandle(); }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    QWidget *page = nullptr;
    QList<qint64> submitted;
};

TEST_F(PaymentAmountTileTest, APercentageIsConvertedOnTheFirstEnterAndSubmittedOnTheNext) {
    PaymentMethodAmountListTileWidget *tile = tileFor(method("card", C::netsCard, V::featured));
    EXPECT_EQ(tile->field()->text(), "1 234,50");
    EXPECT_TRUE(tile->helperLine()->isVisible());
    retype(tile, "10%");
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(tile->field()->text(), "123,45");
    EXPECT_TRUE(submitted.isEmpty());
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(submitted, (QList<qint64>{12345}));

    // Above 100 % nothing changes, however often Enter comes.
    submitted.clear();
    retype(tile, "150%");
    keyTap(input(), Qt::Key_Return);
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(tile->field()->text(), "150%");
    EXPECT_TRUE(submitted.isEmpty());
}

TEST_F(PaymentAmountTileTest, InvalidInputIsRefusedWithItsTextAndKeepsTheFocus) {
    PaymentMethodAmountListTileWidget *tile = tileFor(method("card", C::netsCard, V::featured));
    struct Case {
        QString text;
        QString error;
    } cases[] = {{"2000", "Invalid amount"}, {"", "The field is required."}};
    for (const Case &c : cases) {
        retype(tile, c.text);
        keyTap(input(), Qt::Key_Return);
        EXPECT_EQ(tile->field()->shownError().value_or("<none>"), c.error) << c.text.toStdString();
        EXPECT_TRUE(tile->field()->lineEdit()->hasFocus());
    }
    EXPECT_TRUE(submitted.isEmpty());
}

TEST_F(PaymentAmountTileTest, AForcedRemainingAmountIsReadOnlyAndSubmittedAtOnce) {
    OrderPaymentMethod forced = method("gift", C::teskalgiftcard, V::featured);
    forced.amountInput = TenantPaymentMethodAmountInputENUM::forceRemaining;
    PaymentMethodAmountListTileWidget *tile = tileFor(forced);
    EXPECT_TRUE(tile->field()->lineEdit()->isReadOnly());
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(submitted, (QList<qint64>{123450}));
}

TEST_F(PaymentAmountTileTest, CashOfANorwegianTenantStopsAtTheLegalLimit) {
    setNorwegianTenantReader([] { return true; });
    OrderPaymentMethod cash = method("cash", C::cash, V::featured);
    cash.allowCashback = true;
    PaymentMethodAmountListTileWidget *tile = tileFor(cash, 5000000);
    retype(tile, "40000");
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(tile->field()->shownError().value_or("<none>"), "Maximum allowed amount: 39.999");
    EXPECT_TRUE(submitted.isEmpty());
}

TEST_F(PaymentAmountTileTest, PayingOutTakesOnlyNegativeAmountsAndTheButtonReadsRefund) {
    PaymentMethodAmountListTileWidget *tile = tileFor(method("cash", C::cash, V::featured), -30000);
    EXPECT_EQ(tile->touchButtonLabel(), "Refund");
    retype(tile, "-100");
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(submitted, (QList<qint64>{-10000}));
}

TEST_F(PaymentAmountTileTest, ThePrePaymentBoxShowsWhatIsLeftAndHandsOnItsAmount) {
    const OrderPaymentMethod pre = method("pre", C::prePayment, V::hidden);
    PaymentData data = dataWith({pre}, 100000);
    data.order->settlementTotals.remainingPrePayment = 30000;
    QList<qint64> used;
    auto *box = new PaymentPrePaymentBoxWidget(pre, data, true, [&](qint64 amount) { used << amount; });
    page->layout()->addWidget(box);
    box->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->tile()->field()->lineEdit()->hasFocus(); }, 2000));
    EXPECT_EQ(box->findChild<QLabel *>("PaymentPrePaymentAvailable")->text(), "Available 300,00");
    // Never more than the pre-payment left.
    EXPECT_EQ(box->tile()->field()->text(), "300");
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(used, (QList<qint64>{30000}));
}

TEST_F(PaymentAmountTileTest, MinimumAmountsReadOneLineEach) {
    MinimumPaymentAmountList list;
    list.items = {{"Gift card", C::teskalgiftcard, 5000}, {"Cash", C::cash, 12550}};
    auto *box = new MinimumPaymentAmountsWidget(list);
    page->layout()->addWidget(box);
    QStringList lines;
    for (QLabel *label : box->findChildren<QLabel *>())
        lines << labelPlainText(label);
    EXPECT_EQ(lines, (QStringList{"Gift card is required with minimum 50,00", "Cash is required with minimum 125,50"}));
    saveScreenshot(window.get(), "payment_minimum_amounts");
}

} // namespace

// The discount state holder over the order repository against the stand-in: the writes per
// line, the campaign codes, the re-read after each action, also after a lost answer.
#include "data/repository/order_repository.h"
#include "features/sale/features/discount/discount_cubit.h"
#include "features/sale/sale_actions_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class DiscountCubitTest : public SaleActionsFixture {
protected:
    void TearDown() override {
        cubit.reset();
        SaleActionsFixture::TearDown();
    }
    // An open order with count priced lines in the sale.
    Order saleWith(int count) {
        openOrder("7830");
        for (int i = 0; i < count; ++i) runTask(sale().onProductAdded(stockProduct(i), {}, 1));
        settle();
        return *sale().state().order.data;
    }
    DiscountCubit &make(const Order &order, std::optional<QString> preselect = std::nullopt) {
        cubit = std::make_unique<DiscountCubit>(order, scope->repositories().orderRepository(),
                                                manager->deviceInfo().availableReasons.discountReasons,
                                                std::move(preselect));
        return *cubit;
    }
    QList<Json> bodiesTo(const QByteArray &method, const QString &pathPart) const {
        QList<Json> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(pathPart)) out << Json::parse(r.body.toStdString());
        return out;
    }
    QStringList callsSince(qsizetype from) const {
        QStringList out;
        const auto all = backend.requests();
        for (qsizetype i = from; i < all.size(); ++i) out << QString::fromLatin1(all[i].method) + u' ' + all[i].path;
        return out;
    }
    const OrderItem &line(int index) const { return cubit->state().order->items.at(index); }

    std::unique_ptr<DiscountCubit> cubit;
};

TEST_F(DiscountCubitTest, APercentageIsAddedPerLineThenTheOrderIsReadAgain) {
    const Order order = saleWith(2);
    DiscountCubit &c = make(order);
    EXPECT_EQ(c.state().type, DiscountType::percentage);
    EXPECT_TRUE(c.state().selectedItems.isEmpty());
    c.onItemAllSelectionToggled();
    c.onDiscountInputChanged("12.5");
    ASSERT_TRUE(c.state().isConfirmAllowed());
    const qsizetype from = backend.requests().size();
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isComplete());
    const QStringList calls = callsSince(from);
    ASSERT_EQ(calls.size(), 3) << calls.join('\n').toStdString();
    EXPECT_TRUE(calls[0].startsWith("POST ") && calls[0].endsWith("/discounts"));
    EXPECT_TRUE(calls[2].startsWith("GET ") && calls[2].endsWith("/orders/" + order.orderUid));
    const Json body = bodiesTo("POST", "/discounts").first();
    EXPECT_EQ(body.dump(), Json({{"type", "PERCENTAGE"}, {"amount", 1250}, {"origin", "MANUAL"},
                                 {"orderItemUid", order.items[0].orderItemUid.toStdString()}})
                               .dump());
    EXPECT_EQ(line(0).itemDiscountPercentage, 1250);
    EXPECT_EQ(line(1).itemDiscountPercentage, 1250);
}

TEST_F(DiscountCubitTest, AnOwnDiscountIsChangedWithAnEmptyReferenceAndACampaignOneKept) {
    const Order order = saleWith(2);
    DiscountCubit &c = make(order);
    runTask(c.onCampaignCodeDiscountActivated("  ABC "));
    ASSERT_TRUE(c.state().orderCampaignCodeActivationState.isComplete());
    EXPECT_EQ(bodiesTo("POST", "/discounts").last().dump(), R"({"discountCode":"ABC","origin":"CAMPAIGN"})");
    ASSERT_EQ(c.state().campaignCodeDiscounts().size(), 1);
    EXPECT_EQ(c.state().getOrderItemCampaignDiscount(line(0))->name, "Spring campaign");

    // A manual discount comes beside the campaign's.
    c.onItemSelectionToggled(line(0));
    c.onDiscountTypeChanged(DiscountType::amount);
    c.onDiscountInputChanged("5");
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isComplete());
    EXPECT_EQ(c.state().order->discounts.size(), 2);
    // The second submission changes that manual discount, although the campaign's comes first.
    const qsizetype posts = bodiesTo("POST", "/discounts").size();
    c.onDiscountInputChanged("7");
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isComplete());
    EXPECT_EQ(bodiesTo("POST", "/discounts").size(), posts);
    ASSERT_EQ(bodiesTo("PUT", "/discounts/").size(), 1);
    EXPECT_EQ(bodiesTo("PUT", "/discounts/").last()["amount"], 700);
    EXPECT_EQ(c.state().order->discounts.size(), 2);
}

TEST_F(DiscountCubitTest, AnUpdateSendsAnEmptyReferenceWhenTheReasonNeedsNone) {
    changeSettings([](DeviceInfo &info) {
        info.availableReasons.discountReasons = {DeviceReason{"PRICE", "Price match", "r1", false},
                                                 DeviceReason{"DMG", "Damaged", "r2", true}};
    });
    const Order order = saleWith(1);
    DiscountCubit &c = make(order, order.items[0].orderItemUid);
    c.onDiscountInputChanged("10");
    EXPECT_TRUE(c.state().missingReasonCode());
    EXPECT_FALSE(c.state().isConfirmAllowed());
    c.onDiscountReasonChanged("DMG");
    EXPECT_TRUE(c.state().missingReasonReference());
    EXPECT_FALSE(c.state().isConfirmAllowed());
    c.onDiscountReferenceChanged("  R-17 ");
    ASSERT_TRUE(c.state().isConfirmAllowed());
    runTask(c.onSubmitted());
    EXPECT_EQ(bodiesTo("POST", "/discounts").last()["discountReference"], "R-17");

    c.onDiscountReasonChanged("PRICE");
    c.onDiscountInputChanged("20");
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isComplete());
    const QList<Json> puts = bodiesTo("PUT", "/discounts/");
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0]["discountReference"], "");
    EXPECT_EQ(puts[0]["discountReasonCode"], "PRICE");
    EXPECT_EQ(puts[0]["amount"], 2000);
    EXPECT_EQ(line(0).itemDiscountPercentage, 2000);
}

TEST_F(DiscountCubitTest, ALostAnswerIsReadBackSoTheRetryChangesInsteadOfAddingAgain) {
    const Order order = saleWith(1);
    DiscountCubit &c = make(order, order.items[0].orderItemUid);
    c.onDiscountInputChanged("10");
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/discounts");
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isError());
    // The failed action still shows what the backend holds.
    ASSERT_EQ(c.state().order->discounts.size(), 1);
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isComplete());
    EXPECT_EQ(backend.appliedWrites("addDiscountToOrder"), 1);
    EXPECT_EQ(backend.appliedWrites("updateOrderDiscount"), 1);
    EXPECT_EQ(c.state().order->discounts.size(), 1);
}

TEST_F(DiscountCubitTest, APackagePriceIsSplitAndAZeroShareDropsTheOwnDiscount) {
    const Order order = saleWith(2);
    DiscountCubit &c = make(order);
    c.onItemAllSelectionToggled();
    c.onDiscountInputChanged("10");
    runTask(c.onSubmitted());
    ASSERT_EQ(c.state().order->discounts.size(), 2);

    c.onDiscountTypeChanged(DiscountType::packagePrice);
    EXPECT_TRUE(c.state().discountInput.isEmpty());
    EXPECT_TRUE(c.state().packagePriceItemDiscounts.isEmpty());
    const qint64 total = line(0).itemPrice + line(1).itemPrice;
    EXPECT_EQ(c.state().maxDiscountAmount(), total);
    c.onDiscountInputChanged(QString::number((total + 1) / 100.0, 'f', 2));
    EXPECT_FALSE(c.state().isConfirmAllowed());
    // The lines' whole total: every share is 0. Typed with decimals, the split stays the same
    // when the selection changes afterwards.
    c.onDiscountInputChanged(QString::number(total / 100.0, 'f', 2));
    const QMap<QString, qint64> split = c.state().packagePriceItemDiscounts;
    ASSERT_EQ(split.size(), 2);
    c.onItemSelectionToggled(line(1));
    c.onItemSelectionToggled(line(1));
    EXPECT_EQ(c.state().packagePriceItemDiscounts, split);
    EXPECT_EQ(split.value(line(0).orderItemUid), 0);
    ASSERT_TRUE(c.state().isConfirmAllowed());
    const qsizetype posts = bodiesTo("POST", "/discounts").size();
    runTask(c.onSubmitted());
    ASSERT_TRUE(c.state().orderDiscountUpdateState.isComplete());
    EXPECT_TRUE(c.state().order->discounts.isEmpty());
    EXPECT_EQ(bodiesTo("POST", "/discounts").size(), posts);
}

TEST_F(DiscountCubitTest, RemovalDeletesTheFirstDiscountOfEachSelectedLine) {
    const Order order = saleWith(2);
    DiscountCubit &c = make(order);
    c.onItemAllSelectionToggled();
    c.onDiscountInputChanged("10");
    runTask(c.onSubmitted());
    ASSERT_EQ(c.state().order->discounts.size(), 2);
    EXPECT_EQ(c.state().getOriginalItemDiscountDisplayable(line(0)), "- 10%");
    runTask(c.onDiscountDeleted());
    ASSERT_TRUE(c.state().orderDiscountRemoveState.isComplete());
    EXPECT_TRUE(c.state().order->discounts.isEmpty());
    // Nothing left to remove: still re-read and complete.
    const qsizetype from = backend.requests().size();
    runTask(c.onDiscountDeleted());
    EXPECT_TRUE(c.state().orderDiscountRemoveState.isComplete());
    const QStringList calls = callsSince(from);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith("GET ") && calls[0].endsWith("/orders/" + order.orderUid));
}

TEST_F(DiscountCubitTest, OpensOnALineWithAnAmountDiscountAsAmount) {
    Order order = saleWith(2);
    order.items[1].totalDiscountAmount = 500;
    order.items[1].itemDiscountAmount = 500;
    DiscountCubit &c = make(order, order.items[1].orderItemUid);
    EXPECT_EQ(c.state().type, DiscountType::amount);
    EXPECT_EQ(c.state().selectedItems, QList<QString>{order.items[1].orderItemUid});
    // The cheapest selected unit is the most an amount may take off.
    c.onItemAllSelectionToggled();
    EXPECT_EQ(c.state().maxDiscountAmount(), std::min(order.items[0].itemPrice, order.items[1].itemPrice));
    c.onItemAllSelectionToggled();
    EXPECT_TRUE(c.state().selectedItems.isEmpty());
    EXPECT_EQ(c.state().maxDiscountAmount(), std::max(order.items[0].itemPrice, order.items[1].itemPrice));
}

} // namespace

// The change offer to order question against the stand-in: yes turns the offer into an order
// with nothing else sent and gives it back; no, Escape and a click outside give nothing; a
// failure keeps the question open, and a change whose answer was lost is not sent again.
#include "core/ui/global_button_body.h"
#include "features/sale/features/offer/change_offer_to_order_cubit.h"
#include "features/sale/features/offer/change_offer_to_order_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/sale_services_impl.h"
#include "support/key_input.h"
#include "support/screenshot.h"

using namespace palvik;
using namespace palvik::test;

namespace {

const QString orderPath = QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}");

class ChangeOfferToOrderDialogTest : public SaleActionsFixture {
protected:
    // An open offer in the sale.
    Order openOffer() {
        api::OrderResponseSchema &o = addOrder("7870", 10000, api::OrderOrderStateENUM::open);
        o.type = api::OrderTypeENUM::offer;
        runTask(sale().onOpenOrder({"order-7870", backend.script().storeUid, false, std::nullopt}));
        settle();
        backend.server().clearRequests();
        return *sale().state().order.data;
    }
    // Opens the question through the sale's services, as the payment entry does.
    ChangeOfferToOrderDialog *ask(const Order &offer) {
        answer = std::make_shared<std::optional<std::optional<Order>>>();
        if (!services) services = std::make_unique<SaleServicesImpl>(*scope);
        keep(collect(services->openChangeOfferToOrderDialog(page, offer.orderUid), answer));
        auto *dialog = waitForDialog<ChangeOfferToOrderDialog>(ChangeOfferToOrderDialog::routeName);
        settle();
        return dialog;
    }
    static QCoro::Task<> collect(QCoro::Task<std::optional<Order>> task,
                                 std::shared_ptr<std::optional<std::optional<Order>>> into) {
        *into = co_await std::move(task);
    }
    bool answered() const { return QTest::qWaitFor([&] { return answer->has_value(); }); }
    QWindow *win() const { return QApplication::focusWindow(); }

    std::unique_ptr<SaleServicesImpl> services;
    std::shared_ptr<std::optional<std::optional<Order>>> answer = std::make_shared<std::optional<std::optional<Order>>>();
};

TEST_F(ChangeOfferToOrderDialogTest, YesSendsOnlyTheTypeAndGivesTheOrder) {
    const Order offer = openOffer();
    ChangeOfferToOrderDialog *dialog = ask(offer);
    ASSERT_NE(dialog, nullptr);
    saveScreenshot(window.get(), "change_offer_to_order");
    keyTap(win(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(answer->value().has_value());
    EXPECT_EQ(answer->value()->type, OrderTypeENUM::order);
    EXPECT_EQ(answer->value()->orderUid, offer.orderUid);
    const auto puts = requestsTo("PUT", "/orders/" + offer.orderUid);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].body, R"({"type":"ORDER"})");
}

TEST_F(ChangeOfferToOrderDialogTest, DecliningOrDismissingGivesNothing) {
    const Order offer = openOffer();
    const std::vector<std::function<void(ChangeOfferToOrderDialog *)>> ways{
        [](ChangeOfferToOrderDialog *d) { d->cancelButton()->click(); },
        [this](ChangeOfferToOrderDialog *) { keyTap(win(), Qt::Key_Escape); },
        [this](ChangeOfferToOrderDialog *) { QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(5, 5)); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        ChangeOfferToOrderDialog *dialog = ask(offer);
        ASSERT_NE(dialog, nullptr);
        ways[i](dialog);
        ASSERT_TRUE(answered());
        EXPECT_FALSE(answer->value().has_value());
        settle();
    }
    EXPECT_TRUE(requestsTo("PUT", "/orders/" + offer.orderUid).isEmpty());
}

TEST_F(ChangeOfferToOrderDialogTest, AFailureKeepsTheQuestionOpenAndALostAnswerIsNotSentAgain) {
    const Order offer = openOffer();
    ChangeOfferToOrderDialog *dialog = ask(offer);
    ASSERT_NE(dialog, nullptr);
    backend.failNext("PUT", orderPath, 500, "ErrBoom", "Could not change the order");
    dialog->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().isError(); }));
    EXPECT_EQ(bannerText(), "Could not change the order");
    EXPECT_FALSE(answer->has_value());
    EXPECT_EQ(backend.appliedWrites("updateOrder"), 0);

    // Applied, but the answer is lost: the re-read finds the order and the question closes with it.
    backend.dropAnswerAfterApply("PUT", orderPath);
    dialog->confirmButton()->click();
    ASSERT_TRUE(answered());
    ASSERT_TRUE(answer->value().has_value());
    EXPECT_EQ(answer->value()->type, OrderTypeENUM::order);
    EXPECT_EQ(backend.appliedWrites("updateOrder"), 1);
    EXPECT_EQ(requestsTo("PUT", "/orders/" + offer.orderUid).size(), 2);
}

} // namespace

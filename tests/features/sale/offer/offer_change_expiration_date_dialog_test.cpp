// The offer expiration date dialog against the stand-in: the submit button waits for another
// date, while Ctrl+Enter submits the unchanged one, as 23:59:59 local time in UTC.
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_date_field_widget.h"
#include "features/sale/features/offer/offer_change_expiration_date_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class OfferExpirationDateDialogTest : public SaleActionsFixture {};

TEST_F(OfferExpirationDateDialogTest, CtrlEnterSubmitsTheUnchangedDateWhileTheButtonWaits) {
    const Order order = openOrder("7850");
    done = std::make_shared<bool>(false);
    running.push_back(runAndFlag(OfferChangeExpirationDateDialog::open(page), done));
    auto *dialog = waitForDialog<OfferChangeExpirationDateDialog>(OfferChangeExpirationDateDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    settle();
    // Without a valid-until date the current one is the end of today.
    EXPECT_EQ(dialog->initialDate(), endOfDate(TimeSource::current().now()));
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    saveScreenshot(window.get(), "offer_change_expiration_date");
    keyTap(QApplication::focusWindow(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }));
    const auto puts = requestsTo("PUT", "/orders/" + order.orderUid);
    ASSERT_EQ(puts.size(), 1);
    const Json body = Json::parse(puts[0].body.toStdString());
    EXPECT_EQ(body["type"], "OFFER");
    EXPECT_TRUE(body.contains("validUntil"));
    EXPECT_EQ(sale().state().order.data->validUntil, endOfDateUtc(TimeSource::current().now()));
    EXPECT_EQ(body.size(), 2u);
}

TEST_F(OfferExpirationDateDialogTest, AnotherDateEnablesTheButtonAndGoesAs235959Local) {
    const Order order = openOrder("7851");
    done = std::make_shared<bool>(false);
    keep(runAndFlag(OfferChangeExpirationDateDialog::open(page), done));
    auto *dialog = waitForDialog<OfferChangeExpirationDateDialog>(OfferChangeExpirationDateDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    settle();
    dialog->dateField()->dayFocusNode()->setFocus();
    settle();
    typeText(QApplication::focusWindow(), "20122025");
    settle();
    EXPECT_FALSE(dialog->submitButton()->isButtonDisabled());
    dialog->submitButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }));
    const auto puts = requestsTo("PUT", "/orders/" + order.orderUid);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].body, R"({"type":"OFFER","validUntil":"2025-12-20T22:59:59.000Z"})");
}

} // namespace

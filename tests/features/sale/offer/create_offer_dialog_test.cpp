// The create offer dialog by keys to the window against the stand-in, on the fake clock with a
// fixed time zone: the default and a chosen expiry on the wire, sharing by e-mail with its
// checks and focus moves, a failed e-mail that still gives the sale its offer, a second
// submission while the first runs, and the gross profit while Ctrl+Shift+M is held.
#include "app/app_view_registry.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/features/offer/create_offer_cubit.h"
#include "features/sale/features/offer/create_offer_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "l10n/locale_formatting.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString orderPath = QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}");
const QString emailPath = QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/email");

class CreateOfferDialogTest : public SaleActionsFixture {
protected:
    void SetUp() override {
        SaleActionsFixture::SetUp();
        CreateOfferDialog::registerView();
    }
    void TearDown() override {
        AppViewRegistry::instance().unregister(QString::fromLatin1(CreateOfferDialog::routeName));
        SaleActionsFixture::TearDown();
    }
    // The sale's open order with a line, and the dialog over it (opened by the sale's action,
    // by name) with its order read.
    CreateOfferDialog *openDialog(const std::function<void()> &beforeOpening = {}) {
        openOrder("7860");
        runTask(sale().onProductAdded(stockProduct(0), {}, 1));
        settle();
        order = *sale().state().order.data;
        backend.server().clearRequests();
        if (beforeOpening) beforeOpening();
        closed = std::make_shared<bool>(false);
        keep(runAndFlag(onOpenCreateOfferDialog(page), closed));
        auto *dialog = waitForDialog<CreateOfferDialog>(CreateOfferDialog::routeName);
        if (!dialog || !QTest::qWaitFor([&] { return dialog->dateField() != nullptr; })) return nullptr;
        settle();
        return dialog;
    }
    QWindow *win() const { return QApplication::focusWindow(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}, const QString &text = {}) {
        keyTap(win(), k, mods, text);
        settle();
    }
    // Letters, digits, "@" and "." as typed.
    void type(const QString &text) {
        for (const QChar c : text) {
            if (c == u'@') key(Qt::Key_At, Qt::ShiftModifier, QStringLiteral("@"));
            else if (c == u'.') key(Qt::Key_Period, {}, QStringLiteral("."));
            else typeText(win(), QString(c));
        }
        settle();
    }
    // The date typed into the field, day first.
    void typeDate(CreateOfferDialog *dialog, const QString &day, const QString &month, const QString &year) {
        dialog->dateField()->dayFocusNode()->setFocus();
        settle();
        type(day + month + year);
    }
    QList<Json> bodies(const QByteArray &method, const QString &pathEnd) const {
        QList<Json> out;
        for (const auto &r : requestsTo(method, pathEnd)) out << Json::parse(r.body.toStdString());
        return out;
    }
    bool focusIsIn(QWidget *w) const { return w && (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget())); }

    Order order;
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

TEST_F(CreateOfferDialogTest, TheDefaultExpiryIsTheStartOfTheLocalDayTwoWeeksAheadAndGoesAlone) {
    CreateOfferDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The fake clock stands at 15.12.2025 10:00 in Oslo: 29.12. starts at 23:00 UTC the day before.
    const DateTime expected = DateTimeX::daysInFuture(TimeSource::current().now(), 14);
    EXPECT_EQ(expected, *DateTime::parseIso8601(u"2025-12-28T23:00:00.000Z"));
    EXPECT_EQ(dialog->cubit()->state().offerExpirationDate, expected);
    EXPECT_FALSE(dialog->emailField()->isVisible());
    saveScreenshot(window.get(), "create_offer");

    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }));
    const QList<Json> puts = bodies("PUT", "/orders/" + order.orderUid);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].dump(), R"({"type":"OFFER","validUntil":"2025-12-28T23:00:00.000Z"})");
    EXPECT_TRUE(requestsTo("POST", "/email").isEmpty());
    EXPECT_EQ(bannerText(), "Offer was created with expiration date " + formatDate(expected));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.data->type == OrderTypeENUM::offer; }));
    EXPECT_EQ(sale().state().order.data->validUntil, expected);
}

TEST_F(CreateOfferDialogTest, AChosenDaySentByEmailEndsAt235959LocalTime) {
    CreateOfferDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    typeDate(dialog, "05", "01", "2026");
    const DateTime expected = *DateTime::parseIso8601(u"2026-01-05T22:59:59.000Z");
    EXPECT_EQ(dialog->cubit()->state().offerExpirationDate, expected);

    // Not sending: Arrow Down on the check box goes to the confirm button, Arrow Up back.
    dialog->sendCheckBox()->setFocus();
    settle();
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIsIn(dialog->confirmButton()));
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIsIn(dialog->sendCheckBox()));
    // Checking it moves on to the address; Enter there to the confirm button.
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog->cubit()->state().sendOfferToRecipient);
    EXPECT_TRUE(dialog->emailField()->isVisible());
    EXPECT_TRUE(focusIsIn(dialog->emailField()));
    type("kari@example.no");
    EXPECT_EQ(dialog->cubit()->state().recipientEmail, "kari@example.no");
    saveScreenshot(window.get(), "create_offer_send_by_email");
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(dialog->confirmButton()));
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIsIn(dialog->emailField()));

    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }));
    const QList<Json> puts = bodies("PUT", "/orders/" + order.orderUid);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].dump(), R"({"type":"OFFER","validUntil":"2026-01-05T22:59:59.000Z"})");
    const QList<Json> mails = bodies("POST", "/orders/" + order.orderUid + "/email");
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].dump(), R"({"type":"RECEIPT","email":"kari@example.no"})");
    EXPECT_EQ(bannerText(), "The offer was created with an expiry date of " + formatDate(expected) +
                                " and sent to kari@example.no");
}

TEST_F(CreateOfferDialogTest, TheAddressIsCheckedWhenHiddenAndRequiredOnlyWhileSending) {
    CreateOfferDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const auto submitWrites = [&] {
        key(Qt::Key_Return, Qt::ControlModifier);
        settle();
        return backend.appliedWrites("updateOrder");
    };
    dialog->sendCheckBox()->setFocus();
    settle();
    key(Qt::Key_Return);
    type("kari");
    // Sending off again: the field hides, keeps its place, and its text is still checked.
    const int placeBefore = dialog->emailField()->geometry().bottom();
    dialog->sendCheckBox()->setFocus();
    settle();
    key(Qt::Key_Return);
    ASSERT_FALSE(dialog->cubit()->state().sendOfferToRecipient);
    EXPECT_FALSE(dialog->emailField()->isVisible());
    EXPECT_EQ(dialog->emailField()->geometry().bottom(), placeBefore);
    EXPECT_EQ(submitWrites(), 0);

    // Sending with an empty address: required.
    key(Qt::Key_Return);
    dialog->emailField()->lineEdit()->selectAll();
    key(Qt::Key_Backspace);
    ASSERT_EQ(dialog->cubit()->state().recipientEmail, "");
    EXPECT_EQ(submitWrites(), 0);
    EXPECT_TRUE(dialog->emailField()->shownError().has_value());

    // Not sending with an empty address: fine.
    dialog->sendCheckBox()->setFocus();
    settle();
    key(Qt::Key_Return);
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }));
    EXPECT_EQ(backend.appliedWrites("updateOrder"), 1);
    EXPECT_TRUE(requestsTo("POST", "/email").isEmpty());
}

TEST_F(CreateOfferDialogTest, AFailedEmailStillGivesTheSaleTheOfferAndTheRetryOnlySendsTheEmail) {
    CreateOfferDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->sendCheckBox()->setFocus();
    settle();
    key(Qt::Key_Return);
    type("kari@example.no");
    backend.failNext("POST", emailPath, 500, "ErrMail", "Mail server down");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().createOfferState.isError(); }));
    EXPECT_EQ(bannerText(), "Mail server down");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.data->type == OrderTypeENUM::offer; }));
    EXPECT_FALSE(*closed);
    EXPECT_EQ(waitForDialog<CreateOfferDialog>(CreateOfferDialog::routeName), dialog);

    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }));
    EXPECT_EQ(backend.appliedWrites("updateOrder"), 1);
    EXPECT_EQ(requestsTo("POST", "/email").size(), 2);
}

TEST_F(CreateOfferDialogTest, AnOfferWhoseAnswerWasLostIsNotWrittenAgain) {
    CreateOfferDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    backend.dropAnswerAfterApply("PUT", orderPath);
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().createOfferState.isError(); }));
    // The re-read found the offer: the sale has it, and the next try writes nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.data->type == OrderTypeENUM::offer; }));
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }));
    EXPECT_EQ(backend.appliedWrites("updateOrder"), 1);
    EXPECT_EQ(requestsTo("PUT", "/orders/" + order.orderUid).size(), 1);
}

TEST_F(CreateOfferDialogTest, ASecondSubmissionWhileTheFirstRunsIsIgnored) {
    // The stock read lands while the creation runs.
    std::optional<devbackend::HeldAnswer> stock;
    CreateOfferDialog *dialog = openDialog(
        [&] {
            // A reserved stock line: its stock is read.
            backend.tenant().order(order.orderUid)->items[0].quantityReserved = 100;
            stock = backend.holdNext("POST", QStringLiteral("/tenants/{t}/products/stock"));
        });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stock->caught(); }));
    devbackend::HeldAnswer held = backend.holdNext("PUT", orderPath);
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }));
    stock->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().stockInfo.isComplete(); }));
    EXPECT_TRUE(dialog->cubit()->state().createOfferState.isInProgress());
    // The overlay still holds the dialog: neither the keys nor a direct call start another.
    key(Qt::Key_Return, Qt::ControlModifier);
    dialog->submit();
    EXPECT_FALSE(runTask(dialog->cubit()->onCreateOfferSubmitted()).has_value());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }));
    EXPECT_EQ(requestsTo("PUT", "/orders/" + order.orderUid).size(), 1);
}

TEST_F(CreateOfferDialogTest, HoldingCtrlShiftMShowsTheGrossProfit) {
    CreateOfferDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().stockInfo.isComplete(); }));
    keyDown(win(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(win(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    keyDown(win(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("M"));
    settle();
    EXPECT_TRUE(dialog->cubit()->state().showGrossProfit);
    keyUp(win(), Qt::Key_Shift, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(dialog->cubit()->state().showGrossProfit);
    keyUp(win(), Qt::Key_M, Qt::ControlModifier);
    keyUp(win(), Qt::Key_Control);
}

} // namespace

// The gift card check by keys to the window against the stand-in: the provider choice of each
// tenant, the lookup and its request, the card boxes with their labels, cards handed in by the
// opener, and the change of the end date with the re-read of each card under its own provider.
#include "core/teskal_user.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/user_manager.h"
#include "features/giftcard/gift_card_edit_dialog.h"
#include "features/giftcard/giftcard_dialog.h"
#include "features/notifications/notification_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class GiftcardDialogTest : public NotificationScreensFixture {
protected:
    void SetUp() override {
        NotificationScreensFixture::SetUp();
        TeskalUser user;
        user.userName = QStringLiteral("demo");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        UserManager::instance().setUser(user);
    }
    void TearDown() override {
        UserManager::instance().clearUser();
        NotificationScreensFixture::TearDown();
    }
    void setProviders(QList<ExtensionCodeENUM> codes) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf([](const TenantExtension &e) {
            return e.code == ExtensionCodeENUM::teskalgiftcard || e.code == ExtensionCodeENUM::hollin ||
                   e.code == ExtensionCodeENUM::payexGiftcard;
        });
        int n = 0;
        for (ExtensionCodeENUM code : codes)
            info.tenantInfo.extensions << TenantExtension{"Gift cards", true, code, QStringLiteral("ext-gc-%1").arg(++n)};
        runTask(manager->setDeviceInfo(info));
    }
    GiftcardDialog *open(GiftcardDialogMode mode, QList<GiftcardMetaData> cards = {}) {
        backend.server().clearRequests();
        closed = false;
        keep([](GiftcardDialogTest *self, GiftcardDialogMode m, QList<GiftcardMetaData> c) -> QCoro::Task<> {
            co_await GiftcardDialog::open(self->host->page(), m, std::move(c));
            self->closed = true;
        }(this, mode, std::move(cards)));
        GiftcardDialog *dialog = waitForInTopRoute<GiftcardDialog>();
        settle();
        return dialog;
    }
    QList<devbackend::BackendRequest> cardReads() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "GET" && r.path.contains("/giftcards/")) out << r;
        return out;
    }
    bool waitForCards(GiftcardDialog *dialog, int count) {
        return QTest::qWaitFor(
            [&] {
                settle();
                return dialog->cubit()->state().giftcardDetails.isComplete() && dialog->cards().size() == count;
            },
            5000);
    }
    void lookUp(GiftcardDialog *dialog, const QString &number) {
        dialog->numberField()->focusNode()->setFocus();
        QCoreApplication::processEvents();
        typeText(input(), number);
        keyTap(input(), Qt::Key_Return);
    }

    void pressEdit(GiftcardDialog *dialog) {
        GlobalButtonText *edit = dialog->cards().first()->editButton();
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_Return);
        settle();
    }

    bool closed = false;
};

TEST_F(GiftcardDialogTest, StatusLabelsByStatusAndDate) {
    GiftcardDetails card;
    card.status = GiftcardStatusENUM::inactive;
    card.validTo = DateTime::fromFields({1, 1, 1, 0, 0, 0, 0}, true);
    EXPECT_EQ(GiftcardDetailsCardWidget::statusLook(card).text, "NOT ACTIVATED");
    card.validTo = DateTime::fromFields({2099, 1, 1, 0, 0, 0, 0}, true);
    EXPECT_EQ(GiftcardDetailsCardWidget::statusLook(card).text, "BLOCKED");
    card.validTo.reset();
    EXPECT_EQ(GiftcardDetailsCardWidget::statusLook(card).text, "BLOCKED");
    card.status = GiftcardStatusENUM::active;
    EXPECT_EQ(GiftcardDetailsCardWidget::statusLook(card).text, QString());
    card.validTo = DateTime::fromFields({2020, 6, 30, 12, 0, 0, 0}, true);
    EXPECT_EQ(GiftcardDetailsCardWidget::statusLook(card).text, "EXPIRED");
    card.validTo = DateTime::fromFields({2099, 6, 30, 12, 0, 0, 0}, true);
    EXPECT_EQ(GiftcardDetailsCardWidget::statusLook(card).text, QString());
}

TEST_F(GiftcardDialogTest, TitleByMode) {
    EXPECT_EQ(GiftcardDialog::title(GiftcardDialogMode::giftcard), "Check details for Gift card");
    EXPECT_EQ(GiftcardDialog::title(GiftcardDialogMode::storeCredit), "Check details for Store credit");
    EXPECT_EQ(GiftcardDialog::title(GiftcardDialogMode::unknown), "Check details for Gift card / Store credit");
}

TEST_F(GiftcardDialogTest, OnlyPayExAsksForTheCvcAndSendsTheTrimmedNumberWithIt) {
    setProviders({ExtensionCodeENUM::payexGiftcard});
    devbackend::DemoGiftcard card;
    card.record.cardNumber = QStringLiteral("123");
    card.record.balance = 4000;
    card.record.brandName = QStringLiteral("Terminal gift card");
    card.record.status = api::GiftcardStatusENUM::active;
    card.extensionCode = QStringLiteral("PAYEX_GIFTCARD");
    card.cvc = QStringLiteral("999");
    backend.tenant().giftcards << card;

    GiftcardDialog *dialog = open(GiftcardDialogMode::giftcard);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->typeSelector(), nullptr);
    ASSERT_NE(dialog->cvcField(), nullptr);
    EXPECT_EQ(dialog->cvcField()->labelWidget()->text(), "CVC");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->numberField()->focusNode()->hasFocus(); }, 3000));

    // An empty CVC stops at the form.
    typeText(input(), QStringLiteral("  123  "));
    keyTap(input(), Qt::Key_Return);
    EXPECT_TRUE(dialog->cvcField()->focusNode()->hasFocus());
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(cardReads().isEmpty());
    EXPECT_TRUE(dialog->cvcField()->shownError().has_value());

    dialog->cvcField()->focusNode()->setFocus();
    QCoreApplication::processEvents();
    typeText(input(), QStringLiteral("999"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForCards(dialog, 1));
    ASSERT_EQ(cardReads().size(), 1);
    EXPECT_TRUE(cardReads().first().path.endsWith("/giftcards/123"));
    EXPECT_EQ(cardReads().first().query, "extensionCode=PAYEX_GIFTCARD&cvc=999");
    EXPECT_EQ(dialog->numberField()->text(), QString());
    EXPECT_EQ(dialog->cvcField()->text(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->numberField()->focusNode()->hasFocus(); }, 2000));
    EXPECT_EQ(dialog->cards().first()->editButton(), nullptr);
}

TEST_F(GiftcardDialogTest, TheMakersCardAndHollinOfferBothAndOnlyTheMakersCardsChangeTheirDate) {
    setProviders({ExtensionCodeENUM::hollin, ExtensionCodeENUM::teskalgiftcard});
    GiftcardDialog *dialog = open(GiftcardDialogMode::unknown);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->typeSelector(), nullptr);
    EXPECT_EQ(dialog->typeSelector()->labels(), QStringList({"Teskal", "Hollin"}));
    EXPECT_EQ(dialog->typeSelector()->selected(), std::optional(GiftcardTypeSelectedENUM::teskal));
    EXPECT_EQ(dialog->cvcField(), nullptr);

    lookUp(dialog, QStringLiteral("8000000000000001"));
    ASSERT_TRUE(waitForCards(dialog, 1));
    EXPECT_EQ(cardReads().last().query, QString());
    GiftcardDetailsCardWidget *card = dialog->cards().first();
    EXPECT_EQ(card->balanceLabel()->text(), "1 250,00");
    EXPECT_EQ(card->statusLabel(), nullptr);
    EXPECT_NE(card->editButton(), nullptr);
    settle();
    saveScreenshot(window.get(), QStringLiteral("GiftcardDialogWithSelectorAndCard"));

    clickOn(dialog->typeSelector()->segment(1));
    settle();
    EXPECT_EQ(dialog->cubit()->state().selectedGiftcardType, std::optional(GiftcardTypeSelectedENUM::hollin));
    lookUp(dialog, QStringLiteral("9000000000000001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardReads().size() == 2 && dialog->cubit()->state().giftcardDetails.isComplete(); }, 5000));
    EXPECT_EQ(cardReads().last().query, "extensionCode=HOLLIN");
    ASSERT_TRUE(waitForCards(dialog, 1));
    EXPECT_EQ(dialog->cards().first()->editButton(), nullptr);

    // The maker's number under Hollin is not found: the cards go, the banner says why.
    lookUp(dialog, QStringLiteral("8000000000000001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardReads().size() == 3 && dialog->cubit()->state().giftcardDetails.isIdle(); }, 5000));
    EXPECT_TRUE(dialog->cards().isEmpty());
    EXPECT_EQ(bannerText(), "Gift card not found");
}

TEST_F(GiftcardDialogTest, LabelsOfTheShownCards) {
    setProviders({ExtensionCodeENUM::teskalgiftcard});
    GiftcardDialog *dialog = open(GiftcardDialogMode::giftcard);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->typeSelector(), nullptr);
    // An active card past its date with money on it may still get a new date.
    const std::tuple<QString, QString, bool> cases[] = {{"8000000000000002", "BLOCKED", false},
                                                        {"8000000000000003", "EXPIRED", true},
                                                        {"8000000000000004", "NOT ACTIVATED", false}};
    for (const auto &[number, label, editable] : cases) {
        lookUp(dialog, number);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cards().size() == 1 && dialog->cards().first()->property("cardNumber") == number; }, 5000));
        ASSERT_NE(dialog->cards().first()->statusLabel(), nullptr) << number.toStdString();
        EXPECT_EQ(dialog->cards().first()->statusLabel()->text(), label);
        EXPECT_EQ(dialog->cards().first()->editButton() != nullptr, editable) << number.toStdString();
    }
}

TEST_F(GiftcardDialogTest, HandedInCardsAreReadEachWithItsOwnCodeAndOneFailureShowsNone) {
    setProviders({ExtensionCodeENUM::teskalgiftcard, ExtensionCodeENUM::hollin});
    const QList<GiftcardMetaData> cards{
        {QStringLiteral("8000000000000001"), ExtendedGiftcardExtensionCodeENUM::teskalgiftcard, std::nullopt},
        {QStringLiteral("9000000000000001"), ExtendedGiftcardExtensionCodeENUM::hollin, std::nullopt},
        {QStringLiteral("7013370000000001"), ExtendedGiftcardExtensionCodeENUM::payexGiftcard, QStringLiteral("123")}};
    GiftcardDialog *dialog = open(GiftcardDialogMode::giftcard, cards);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->numberField(), nullptr);
    ASSERT_TRUE(waitForCards(dialog, 3));
    ASSERT_EQ(cardReads().size(), 3);
    EXPECT_EQ(cardReads().at(0).query, "extensionCode=TESKALGIFTCARD");
    EXPECT_EQ(cardReads().at(1).query, "extensionCode=HOLLIN");
    EXPECT_EQ(cardReads().at(2).query, "extensionCode=PAYEX_GIFTCARD&cvc=123");
    EXPECT_NE(dialog->cards().at(0)->editButton(), nullptr);
    EXPECT_EQ(dialog->cards().at(1)->editButton(), nullptr);
    EXPECT_EQ(dialog->cards().at(2)->editButton(), nullptr);
    settle();
    saveScreenshot(window.get(), QStringLiteral("GiftcardDialogWithCards"));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 3000));

    QList<GiftcardMetaData> failing = cards;
    failing[1].number = QStringLiteral("404");
    dialog = open(GiftcardDialogMode::giftcard, failing);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardReads().size() == 2 && dialog->cubit()->state().giftcardDetails.isIdle(); }, 5000));
    settle();
    EXPECT_TRUE(dialog->cards().isEmpty());
    EXPECT_EQ(bannerText(), "Gift card not found");
}

TEST_F(GiftcardDialogTest, ANewDateIsTheEndOfThatDayAndEachCardIsReadAgainUnderItsOwnCode) {
    setProviders({ExtensionCodeENUM::teskalgiftcard, ExtensionCodeENUM::hollin});
    const QList<GiftcardMetaData> cards{
        {QStringLiteral("8000000000000001"), ExtendedGiftcardExtensionCodeENUM::teskalgiftcard, std::nullopt},
        {QStringLiteral("9000000000000001"), ExtendedGiftcardExtensionCodeENUM::hollin, std::nullopt}};
    GiftcardDialog *dialog = open(GiftcardDialogMode::giftcard, cards);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForCards(dialog, 2));
    ASSERT_NE(dialog->cards().first()->editButton(), nullptr);
    pressEdit(dialog);
    GiftCardFormWidget *form = waitForInTopRoute<GiftCardFormWidget>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->dateField()->dayFocusNode()->hasFocus(); }, 3000));
    saveScreenshot(window.get(), QStringLiteral("GiftCardEditDialog"));
    form->dateField()->dayFocusNode()->selectAll();
    typeText(input(), QStringLiteral("30062031"));
    settle();
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("PUT", "/giftcards/8000000000000001").isEmpty(); }, 5000));
    const nlohmann::json body = nlohmann::json::parse(requestsTo("PUT", "/giftcards/8000000000000001").first().body.toStdString());
    EXPECT_EQ(body.value("validTo", std::string()), "2031-06-30T21:59:59.000Z");
    EXPECT_EQ(body.value("active", false), true);
    EXPECT_TRUE(body.contains("note"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardReads().size() == 2 && dialog->cubit()->state().giftcardDetails.isComplete(); }, 5000));
    EXPECT_TRUE(dialog->cubit()->state().giftcardUpdate.isComplete());
    EXPECT_EQ(cardReads().at(0).query, "extensionCode=TESKALGIFTCARD");
    EXPECT_EQ(cardReads().at(1).query, "extensionCode=HOLLIN");
    ASSERT_TRUE(waitForCards(dialog, 2));
    EXPECT_EQ(bannerText(), "Card was updated");
    QLabel *validTo = dialog->cards().first()->findChild<QLabel *>(QStringLiteral("giftcardValidTo"));
    ASSERT_NE(validTo, nullptr);
    EXPECT_EQ(validTo->text(), "Valid until 30.06.2031");

    // The re-read fails: the change stays done, the cards go.
    pressEdit(dialog);
    form = waitForInTopRoute<GiftCardFormWidget>();
    ASSERT_NE(form, nullptr);
    backend.server().clearRequests();
    backend.failNext("GET", QStringLiteral("/tenants/{t}/stores/{s}/giftcards/{n}"), 503, QStringLiteral("ErrUnavailable"),
                     QStringLiteral("Try later"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cardReads().isEmpty() && dialog->cubit()->state().giftcardDetails.isIdle(); }, 5000));
    EXPECT_TRUE(dialog->cubit()->state().giftcardUpdate.isComplete());
    EXPECT_EQ(requestsTo("PUT", "/giftcards/8000000000000001").size(), 1);
}

// Arrow Up and Down move through the lookup form (selector, number, CVC, button) and the date
// form (date, button) by direction, from the controls that do not take the arrows themselves too.
TEST_F(GiftcardDialogTest, ArrowKeysMoveThroughBothForms) {
    setProviders({ExtensionCodeENUM::teskalgiftcard, ExtensionCodeENUM::payexGiftcard});
    GiftcardDialog *dialog = open(GiftcardDialogMode::giftcard);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->typeSelector(), nullptr);
    clickOn(dialog->typeSelector()->segment(1));
    settle();
    ASSERT_NE(dialog->cvcField(), nullptr);
    QWidget *get = dialog->findChild<QWidget *>(QStringLiteral("giftcardGetButton"));
    ASSERT_NE(get, nullptr);
    const auto inside = [](QWidget *area) {
        QWidget *f = QApplication::focusWidget();
        return f && (f == area || area->isAncestorOf(f));
    };
    const auto press = [&](Qt::Key key) {
        keyTap(input(), key);
        settle();
    };
    dialog->numberField()->focusNode()->setFocus();
    settle();
    press(Qt::Key_Down);
    EXPECT_TRUE(inside(dialog->cvcField()));
    press(Qt::Key_Down);
    EXPECT_TRUE(inside(get));
    press(Qt::Key_Up);
    EXPECT_TRUE(inside(dialog->cvcField()));
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_TRUE(inside(dialog->typeSelector()));
    press(Qt::Key_Down);
    EXPECT_TRUE(inside(dialog->numberField()));
    for (Route *r : host->routes()) r->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 3000));

    const QList<GiftcardMetaData> cards{
        {QStringLiteral("8000000000000001"), ExtendedGiftcardExtensionCodeENUM::teskalgiftcard, std::nullopt}};
    dialog = open(GiftcardDialogMode::giftcard, cards);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForCards(dialog, 1));
    pressEdit(dialog);
    GiftCardFormWidget *form = waitForInTopRoute<GiftCardFormWidget>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->dateField()->dayFocusNode()->hasFocus(); }, 3000));
    QWidget *submit = form->findChild<QWidget *>(QStringLiteral("giftCardFormSubmit"));
    ASSERT_NE(submit, nullptr);
    press(Qt::Key_Down);
    EXPECT_TRUE(inside(submit));
    press(Qt::Key_Up);
    EXPECT_TRUE(form->dateField()->dayFocusNode()->hasFocus());
}

} // namespace

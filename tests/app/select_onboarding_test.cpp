// The device-link chooser over three stored links: order, search, removal, adding a link and
// giving up, logging on to another link, the information dialog and the kit's link button.
#include "app/app_kit_device_services.h"
#include "app/log_out/log_out_cubit.h"
#include "app/onboarding/onboarding_search_cubit.h"
#include "app/onboarding/select_onboarding_dialog.h"
#include "app/scope_fixture.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_select_or_reset_onboarding_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/user_manager.h"
#include "data/order_fixtures.h"
#include "features/sale/sale_cubit.h"
#include "support/key_input.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

class SelectOnboardingTest : public ScopeFixture {
protected:
    Json storedLinks() const override {
        const auto make = [this](const std::string &uid, const std::string &tenant, const std::string &store,
                                 const std::string &till, const std::string &number, const std::string &env) {
            Json l = standInLink(uid);
            l["tenantName"] = tenant;
            l["storeName"] = store;
            l["tillName"] = till;
            l["tillNumber"] = number;
            l["environment"] = env;
            return l;
        };
        return Json::array({make("1", "Brenmark", "Oslo Nord", "Front", "3", "production"),
                            make("2", "Brenmark", "Bergen", "Back", "12", "stage"),
                            make("3", "Kvist", "Trondheim", "Kasse", "7", "developer")});
    }
    void SetUp() override {
        ScopeFixture::SetUp();
        server.setFallback(ScriptedAnswer::json(200, deviceInfoAnswer()));
        runTask(manager->setCurrentOnboardingUid("2"));
    }
    void TearDown() override {
        dialog = nullptr;
        ScopeFixture::TearDown();
    }
    void openChooser() {
        SelectOnboardingDialog::open(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return routeNamed("SelectOnboardingDialog") != nullptr; }));
        dialog = routeNamed("SelectOnboardingDialog")->findChild<SelectOnboardingDialog *>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->searchField()->lineEdit()->hasFocus(); }));
    }
    Route *routeNamed(const QString &name) const {
        for (Route *r : host->routes())
            if (r->isPending() && r->name() == name) return r;
        return nullptr;
    }
    QStringList rowUids() const {
        QStringList out;
        for (GlobalListItem *row : dialog->rows())
            out << row->objectName().mid(QStringLiteral("onboarding-").size());
        return out;
    }
    GlobalListItem *row(const QString &uid) const {
        for (GlobalListItem *r : dialog->rows())
            if (r->objectName() == "onboarding-" + uid) return r;
        return nullptr;
    }
    void type(const QString &text) { typeText(QApplication::focusWindow(), text); }
    void confirmTop() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return routeNamed("GlobalConfirmDialog") != nullptr; }));
        qobject_cast<GlobalConfirmDialog *>(routeNamed("GlobalConfirmDialog")->content())->onConfirmPressed();
    }
    static QString labelText(QWidget *in, const QString &name) {
        auto *label = in->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }

    // The stored record with the sealed token texts left out.
    Json storedWithoutSecrets() const {
        Json record = storedRecord();
        for (Json &link : record["deviceOnboardingDataList"])
            for (const char *key : {"deviceToken", "deviceRefreshToken", "deviceIdentifier"})
                link[key] = "sealed";
        return record;
    }

    SelectOnboardingDialog *dialog = nullptr;
};

TEST_F(SelectOnboardingTest, TheCurrentLinkComesFirstWithoutActionsAndTheOthersKeepTheirOrder) {
    openChooser();
    EXPECT_EQ(rowUids(), QStringList({"2", "1", "3"}));
    GlobalListItem *current = row("2");
    EXPECT_TRUE(current->args().actions.empty());
    EXPECT_NE(current->findChild<QWidget *>("loggedInChip"), nullptr);
    EXPECT_NE(current->findChild<QWidget *>("showCurrent"), nullptr);

    GlobalListItem *other = row("1");
    ASSERT_EQ(other->args().actions.size(), 3u);
    QStringList labels;
    for (const GlobalListItemAction &a : other->args().actions)
        labels << a.label.value_or("");
    EXPECT_EQ(labels, QStringList({"Log on", "Remove", "View"}));
    EXPECT_EQ(other->args().actions[1].shortcutKey, std::optional<Qt::Key>(Qt::Key_X));
    EXPECT_EQ(other->findChild<QWidget *>("loggedInChip"), nullptr);
    EXPECT_EQ(labelText(other, "displayName"), "Brenmark Oslo Nord");
    EXPECT_TRUE(labelText(other, "created").startsWith("Created: 02.01.2025")) << labelText(other, "created").toStdString();
    EXPECT_EQ(labelText(other, "till"), "Cash register: Front");
    EXPECT_EQ(labelText(other, "tillNumber"), "3");
    EXPECT_TRUE(other->findChild<QLabel *>("tillNumber")->font().weight() >= QFont::DemiBold);
    saveScreenshot(window.get(), "select_onboarding_three_links");
}

TEST_F(SelectOnboardingTest, SearchMatchesNamesInAnyCaseAndTillNumbersAndClearingShowsAll) {
    openChooser();
    struct Case {
        QString query;
        QStringList uids;
    } cases[] = {{"oslo", {"1"}}, {"OSLO NORD", {"1"}}, {"brenmark", {"2", "1"}}, {"kasse", {"3"}},
                 {"12", {"2"}},   {"7", {"3"}},         {"nowhere", {}}};
    for (const Case &c : cases) {
        dialog->searchField()->setText(QString());
        dialog->cubit().onSearchQueryChanged(QString());
        dialog->searchField()->lineEdit()->setFocus();
        type(c.query);
        EXPECT_EQ(dialog->cubit().state().searchQuery, c.query);
        EXPECT_EQ(rowUids(), c.uids) << c.query.toStdString();
    }

    // The clear button: every link again and the focus back in the field.
    GlobalFieldIconButton *clear = dialog->searchField()->clearButton();
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_EQ(rowUids(), QStringList({"2", "1", "3"}));
    EXPECT_TRUE(dialog->searchField()->text().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->searchField()->lineEdit()->hasFocus(); }));
}

TEST_F(SelectOnboardingTest, RemovingALinkWhileSearchingListsEveryRemainingLinkAndKeepsTheQuery) {
    openChooser();
    type("brenmark");
    ASSERT_EQ(rowUids(), QStringList({"2", "1"}));
    row("1")->args().actions[1].onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNamed("GlobalConfirmDialog") != nullptr; }));
    auto *confirm = qobject_cast<GlobalConfirmDialog *>(routeNamed("GlobalConfirmDialog")->content());
    QStringList texts;
    for (QLabel *l : confirm->findChildren<QLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Are you sure that you want to remove account with ID 1?")) << texts.join("|").toStdString();
    confirm->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowUids() == QStringList({"2", "3"}); }));
    EXPECT_EQ(dialog->cubit().state().searchQuery, "brenmark");
    EXPECT_EQ(storedRecord()["deviceOnboardingDataList"].size(), 2u);
    EXPECT_EQ(manager->currentOnboardingUid(), "2");
}

TEST_F(SelectOnboardingTest, AddingALinkAndClosingTheLinkDialogLeavesTheStorageAsItWas) {
    openChooser();
    const Json before = storedWithoutSecrets();
    const QList<DeviceOnboardingData> links = manager->onboardingDataList();
    dialog->addButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNamed("OnboardingPage") != nullptr; }));
    // The link being made is the current one while the link dialog is open.
    EXPECT_EQ(manager->currentOnboardingUid(), "1765789200000");
    EXPECT_EQ(manager->onboardingDataList().size(), 4);
    EXPECT_TRUE(manager->currentOnboardingData().tenantName.isEmpty());
    auto *linkDialog = qobject_cast<GlobalDialog *>(routeNamed("OnboardingPage")->content());
    ASSERT_NE(linkDialog, nullptr);
    linkDialog->closeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->currentOnboardingUid() == "2"; }, 5000));
    // The tokens are sealed anew on every write, so the sealed texts differ; what they hold and
    // everything else is as it was.
    EXPECT_EQ(storedWithoutSecrets(), before);
    EXPECT_EQ(manager->onboardingDataList(), links);
    EXPECT_EQ(rowUids(), QStringList({"2", "1", "3"}));
}

TEST_F(SelectOnboardingTest, LogOnSwitchesDirectlyOrThroughTheLogOutWhenSignedIn) {
    // Nobody signed in: the link becomes current and the authentication starts over for it.
    openChooser();
    row("3")->args().actions[0].onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->currentOnboardingUid() == "3"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scope->authCubit().state().status == AuthStatus::unauthenticated; }, 5000));

    // Signed in with an open order: the log-out asks about the order first, then signs in to
    // the chosen link.
    runTask(manager->saveAccessToken(validToken("access")));
    TeskalUser user;
    user.userName = "kari";
    UserManager::instance().setUser(user);
    scope->authCubit().emit(AuthState{AuthStatus::authenticated, user, manager->deviceInfo(), {}});
    Order order;
    order.orderUid = "o1";
    order.orderNumber = "1001";
    order.settleState = OrderSettleStateENUM::notStarted;
    SaleState sale;
    sale.order = AsyncData<Order>::complete(order);
    scope->saleCubit().emit(sale);
    server.setResponder([](const RecordedRequest &r) {
        if (r.path.endsWith("/status")) return ScriptedAnswer::json(200, QByteArray::fromStdString(orderJson().dump()));
        return ScriptedAnswer::json(200, deviceInfoAnswer());
    });
    dialog->logOn("1");
    confirmTop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->logOutCubit().state().isComplete(); }, 5000));
    EXPECT_EQ(scope->logOutCubit().state().data, std::optional<QString>("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->currentOnboardingUid() == "1"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scope->authCubit().state().status == AuthStatus::unauthenticated; }, 5000));
}

TEST_F(SelectOnboardingTest, TheInformationDialogListsTheLinkAndShowsOnlyTheEndOfTheDeviceId) {
    openChooser();
    row("1")->args().actions[2].onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNamed("OnboardingInfoDialog") != nullptr; }));
    auto *info = qobject_cast<GlobalDialog *>(routeNamed("OnboardingInfoDialog")->content());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->args().title, std::optional<QString>("Brenmark Oslo Nord"));
    QWidget *body = info->findChild<QWidget *>("OnboardingInfo");
    ASSERT_NE(body, nullptr);
    QStringList labels, values;
    for (QLabel *l : body->findChildren<QLabel *>("label"))
        labels << l->text();
    for (QLabel *l : body->findChildren<QLabel *>("value"))
        values << l->text();
    EXPECT_EQ(labels, QStringList({"Account ID", "Tenant", "Tenant ID", "Store", "Store ID", "Device", "Device ID",
                                   "Cash register", "Till number"}));
    ASSERT_EQ(values.size(), 9);
    EXPECT_EQ(values[0], "1");
    EXPECT_EQ(values[3], "Oslo Nord");
    // The device identifier is the device's refresh token: never shown whole, never copied.
    EXPECT_EQ(values[6], QString(4, QChar(0x2022)) + "er-1");
    EXPECT_EQ(body->findChildren<GlobalCopyToClipboardButton *>().size(), 8);
    EXPECT_EQ(values[8], "3");
}

TEST_F(SelectOnboardingTest, TheKitsLinkButtonOpensTheChooserAndDeleteAllResetsTheDevice) {
    // The authentication's first read is over before the reset, so none is left running.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scope->authCubit().state().status == AuthStatus::unauthenticated; }, 5000));
    AppKitDeviceServices services(*manager, scope);
    KitDeviceServices::install(&services);
    auto *button = new GlobalSelectOrResetOnboardingWidget(page);
    button->show();
    ASSERT_FALSE(button->isResetForm());
    button->button()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNamed("SelectOnboardingDialog") != nullptr; }));
    dialog = routeNamed("SelectOnboardingDialog")->findChild<SelectOnboardingDialog *>();
    ASSERT_NE(dialog, nullptr);

    dialog->deleteAllButton()->click();
    confirmTop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager->hasOnboardingData(); }, 5000));
    EXPECT_EQ(scope->authCubit().state().status, AuthStatus::onboardingRequired);
    KitDeviceServices::install(nullptr);
}

TEST(SortByCurrentOnboardingTest, PutsTheCurrentLinkFirstAndKeepsTheOthersInOrder) {
    QList<DeviceOnboardingData> links;
    for (const char *uid : {"a", "b", "c", "d"})
        links << DeviceOnboardingData::create(uid);
    const auto uids = [](const QList<DeviceOnboardingData> &list) {
        QStringList out;
        for (const DeviceOnboardingData &l : list)
            out << l.onboardingUid;
        return out;
    };
    EXPECT_EQ(uids(sortByCurrentOnboarding(links, "c")), QStringList({"c", "a", "b", "d"}));
    EXPECT_EQ(uids(sortByCurrentOnboarding(links, "none")), QStringList({"a", "b", "c", "d"}));
}

} // namespace

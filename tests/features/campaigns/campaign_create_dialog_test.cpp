// The campaign creation dialog by keys and clicks against the stand-in, on the fake clock in
// Oslo time: the two reads side by side and their error view, the create body with its default
// and edited bounds, the type switch keeping the other choice, the trimmed code, the blank
// customer group, the empty store choice, and a lost answer that does not make a second campaign.
#include "campaign_fixture.h"

#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/campaign_repository.h"
#include "support/run_task.h"
#include "features/pricelists/future_pricelist_dropdown_widget.h"
#include "features/stores/store_selection_view.h"
#include "pages/campaigns/create/campaign_create_cubit.h"
#include "pages/campaigns/create/campaign_create_dialog.h"
#include "shortcuts.h"

using namespace palvik;
using namespace palvik::test;
using nlohmann::ordered_json;

namespace {

class CampaignCreateDialogTest : public CampaignFixture {
protected:
    CampaignCreateDialog *open() {
        result.reset();
        keep([](CampaignCreateDialogTest *self) -> QCoro::Task<> {
            auto answer = co_await CampaignCreateDialog::open(self->host->page());
            self->result = answer;
        }(this));
        Route *route = waitForRoute(QStringLiteral("CampaignCreateDialog"));
        return route ? qobject_cast<CampaignCreateDialog *>(route->content()) : nullptr;
    }
    // The dialog with its form shown and the name focused.
    CampaignCreateDialog *openForm() {
        CampaignCreateDialog *dialog = open();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->nameField() && dialog->nameField()->lineEdit()->hasFocus(); }, 5000));
        settle();
        return dialog;
    }
    void typeNames() {
        typeText(input(), QStringLiteral("Internal"));
        keyTap(input(), Qt::Key_Tab);
        typeText(input(), QStringLiteral("Shown"));
    }
    template <typename T> static GlobalDropDownButtonWidget<T> *dropDown(QWidget *dialog, const char *name) {
        return dialog->findChild<GlobalDropDownButtonWidget<T> *>(QString::fromLatin1(name));
    }
    void chooseType(CampaignCreateDialog *dialog, const QString &text) {
        ASSERT_TRUE(chooseRow(dropDown<CampaignTypeENUM>(dialog, "campaignCreateType"), text));
    }
    // Submits with Ctrl+Enter and gives the body of the create request it sent.
    ordered_json submitAndTakeBody() {
        backend.server().clearRequests();
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        const auto posts = requestsTo("POST", tenantPath() + "/campaigns");
        EXPECT_EQ(posts.size(), 1);
        return posts.isEmpty() ? ordered_json() : orderedBody(posts.first());
    }
    QList<Campaign> allCampaigns() {
        const CampaignSearch everything;
        return runTask(scope->repositories().campaignRepository().searchForCampaigns(everything, backend.script().tenantUid)).items;
    }
    static QString text(const ordered_json &body, const char *key) {
        return body.contains(key) ? QString::fromStdString(body[key].get<std::string>()) : QStringLiteral("<absent>");
    }

    std::optional<std::optional<Campaign>> result;
};

TEST_F(CampaignCreateDialogTest, ReadsStoresAndGroupsSideBySideAndStartsWithTheDevicesStore) {
    devbackend::HeldAnswer stores = backend.holdNext("GET", "/tenants/{tenantUid}/stores");
    CampaignCreateDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The groups are asked for while the stores' answer is still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stores.caught() && !requestsTo("GET", "/customer-groups").isEmpty(); }, 5000));
    EXPECT_EQ(dialog->nameField(), nullptr);
    EXPECT_EQ(queryOf(requestsTo("GET", "/customer-groups").first(), "sortBy"), "name");
    stores.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->nameField() && dialog->nameField()->lineEdit()->hasFocus(); }, 5000));
    EXPECT_EQ(queryOf(requestsTo("GET", tenantPath() + "/stores").first(), "sortBy"), "name");
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"));
    EXPECT_EQ(title->text(), "Create campaign");
    auto *stores_ = qobject_cast<GlobalDropdownButtonWithoutItemsCore *>(dialog->storesButton());
    ASSERT_NE(stores_, nullptr);
    EXPECT_EQ(stores_->face()->text(), "Shops (1)");
    EXPECT_EQ(dialog->width(), 520);
    // The discount type waits for the campaign type.
    EXPECT_FALSE(dropDown<CampaignDiscountTypeENUM>(dialog, "campaignCreateDiscountType")->isVisible());
    chooseType(dialog, "Campaign");
    EXPECT_TRUE(dropDown<CampaignDiscountTypeENUM>(dialog, "campaignCreateDiscountType")->isVisible());
    saveScreenshot(window.get(), QStringLiteral("CampaignCreateDialog"));
    chooseType(dialog, "Price-list");
    EXPECT_FALSE(dropDown<CampaignDiscountTypeENUM>(dialog, "campaignCreateDiscountType")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *p = dialog->findChild<FuturePricelistDropdownWidget *>();
        return p && p->dropDown() && p->isVisible();
    }, 5000));
    saveScreenshot(window.get(), QStringLiteral("CampaignCreateDialogPricelist"));
}

TEST_F(CampaignCreateDialogTest, AFailedReadShowsTheErrorViewAndRetryReadsBothAgain) {
    for (const char *path : {"/tenants/{tenantUid}/stores", "/tenants/{tenantUid}/customer-groups"}) {
        SCOPED_TRACE(path);
        backend.failNext("GET", QString::fromLatin1(path), 500, "ErrDown", "The list is down");
        CampaignCreateDialog *dialog = open();
        ASSERT_NE(dialog, nullptr);
        GlobalErrorWidget *error = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (error = dialog->findChild<GlobalErrorWidget *>()) != nullptr; }, 5000));
        settle();
        QStringList texts;
        for (QLabel *l : error->findChildren<QLabel *>()) texts << l->text();
        EXPECT_TRUE(texts.contains("Something went wrong")) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("The list is down")) << texts.join('|').toStdString();
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), "");
        if (QString::fromLatin1(path).endsWith("stores")) saveScreenshot(window.get(), QStringLiteral("CampaignCreateDialogError"));
        backend.server().clearRequests();
        ASSERT_FALSE(error->buttons().isEmpty());
        clickOn(error->buttons().first());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->nameField() && dialog->nameField()->lineEdit()->hasFocus(); }, 5000));
        EXPECT_EQ(requestsTo("GET", tenantPath() + "/stores").size(), 1);
        EXPECT_EQ(requestsTo("GET", "/customer-groups").size(), 1);
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        EXPECT_FALSE(*result);
    }
}

TEST_F(CampaignCreateDialogTest, WithoutATypeNothingIsSentAndTheErrorShows) {
    CampaignCreateDialog *dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    typeNames();
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().createCampaignState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Something went wrong");
    EXPECT_TRUE(requestsTo("POST", "/campaigns").isEmpty());
    EXPECT_FALSE(result.has_value());
    // Empty names are refused before anything else.
    dialog->nameField()->lineEdit()->setFocus();
    dialog->nameField()->lineEdit()->selectAll();
    keyTap(input(), Qt::Key_Backspace);
    chooseType(dialog, "Campaign");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(dialog->nameField()->currentError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(requestsTo("POST", "/campaigns").isEmpty());
}

TEST_F(CampaignCreateDialogTest, UntouchedBoundsGoAsLocalMidnightAndEndOfDayInUtc) {
    CampaignCreateDialog *dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    typeNames();
    chooseType(dialog, "Campaign");
    const ordered_json body = submitAndTakeBody();
    // 15 December 2025 10:00 in Oslo (UTC+1); 30 days on is 14 January.
    const ordered_json expected = {{"name", "Internal"},
                                   {"displayName", "Shown"},
                                   {"validFrom", "2025-12-14T23:00:00.000Z"},
                                   {"validTo", "2026-01-14T22:59:59.000Z"},
                                   {"type", "CAMPAIGN"},
                                   {"discountType", "QUALIFIED_PRODUCT"},
                                   {"storeUids", {"dev-store-1"}}};
    EXPECT_EQ(body, expected) << body.dump();
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->name, "Internal");
    EXPECT_EQ((*result)->status, CampaignStatusENUM::new_);
}

TEST_F(CampaignCreateDialogTest, EditedBoundsKeepTheirTimeOfDayAndGoInUtc) {
    CampaignCreateDialog *dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    typeNames();
    chooseType(dialog, "Campaign");
    auto *fromTime = dialog->findChild<GlobalTimeFormFieldWidget *>(QStringLiteral("campaignCreateValidFromTime"));
    auto *fromDate = dialog->findChild<GlobalDateFieldWidget *>(QStringLiteral("campaignCreateValidFromDate"));
    auto *toDate = dialog->findChild<GlobalDateFieldWidget *>(QStringLiteral("campaignCreateValidToDate"));
    ASSERT_TRUE(fromTime && fromDate && toDate);
    EXPECT_EQ(fromDate->valueText(), "15.12.2025");
    EXPECT_EQ(toDate->valueText(), "14.01.2026");
    EXPECT_EQ(fromTime->text(), "00:00");
    typeTime(fromTime, QStringLiteral("0830"));
    ASSERT_EQ(fromTime->text(), "08:30");
    typeDate(fromDate, QStringLiteral("20122025"));
    typeDate(toDate, QStringLiteral("10012026"));
    ASSERT_EQ(toDate->valueText(), "10.01.2026");
    const ordered_json body = submitAndTakeBody();
    EXPECT_EQ(text(body, "validFrom"), "2025-12-20T07:30:00.000Z");
    EXPECT_EQ(text(body, "validTo"), "2026-01-10T22:59:00.000Z");
}

TEST_F(CampaignCreateDialogTest, TheDefaultBoundsFollowTheDayTheDialogOpens) {
    CampaignCreateDialog *dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    clock.advance(2 * 24 * 3600 * 1000LL);
    // The day's sign-in: the token of two days ago has run out.
    runTask(manager->saveAccessToken(backend.issueToken(devbackend::DevBackend::TokenKind::access, 24 * 3600)));
    dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    auto *fromDate = dialog->findChild<GlobalDateFieldWidget *>(QStringLiteral("campaignCreateValidFromDate"));
    ASSERT_NE(fromDate, nullptr);
    EXPECT_EQ(fromDate->valueText(), "17.12.2025");
    typeNames();
    chooseType(dialog, "Campaign");
    const ordered_json body = submitAndTakeBody();
    EXPECT_EQ(text(body, "validFrom"), "2025-12-16T23:00:00.000Z");
    EXPECT_EQ(text(body, "validTo"), "2026-01-16T22:59:59.000Z");
}

TEST_F(CampaignCreateDialogTest, TheTypeDecidesTheDiscountTypeAndTheOtherChoiceIsKept) {
    const QString pricelistName = backend.tenant().pricelists.first().record.name;
    const QString pricelistUid = backend.tenant().pricelists.first().record.pricelistUid;
    struct Case {
        const char *name;
        QStringList types; // chosen in this order, with the other choice made after each
        bool chooseDiscount;
        const char *discountType;
        bool sendsPricelist;
    };
    const QList<Case> cases{
        {"price list", {"Price-list"}, false, "QUALIFIED_PRODUCT", true},
        {"campaign without discount type", {"Campaign"}, false, "QUALIFIED_PRODUCT", false},
        {"campaign then price list", {"Campaign", "Price-list"}, true, "CHEAPEST_PRODUCT", true},
        {"price list then campaign", {"Price-list", "Campaign"}, true, "CHEAPEST_PRODUCT", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CampaignCreateDialog *dialog = openForm();
        ASSERT_NE(dialog, nullptr);
        typeNames();
        for (const QString &type : c.types) {
            chooseType(dialog, type);
            if (type == "Campaign" && c.chooseDiscount) {
                ASSERT_TRUE(chooseRow(dropDown<CampaignDiscountTypeENUM>(dialog, "campaignCreateDiscountType"),
                                      label(CampaignDiscountTypeENUM::cheapestProduct)));
            }
            if (type == "Price-list") {
                FuturePricelistDropdownWidget *lists = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    lists = dialog->findChild<FuturePricelistDropdownWidget *>();
                    return lists && lists->dropDown();
                }, 5000));
                settle();
                ASSERT_TRUE(chooseRow(lists->dropDown(), pricelistName));
            }
        }
        const ordered_json body = submitAndTakeBody();
        EXPECT_EQ(text(body, "type"), c.types.last() == "Campaign" ? "CAMPAIGN" : "PRICELIST");
        EXPECT_EQ(text(body, "discountType"), c.discountType);
        EXPECT_EQ(text(body, "pricelistUid"), c.sendsPricelist ? pricelistUid : QStringLiteral("<absent>"));
    }
}

TEST_F(CampaignCreateDialogTest, CodeCustomerGroupAndStoresGoAsChosen) {
    struct Case {
        const char *name;
        QString code;
        bool groupThenBlank;
        bool untickStores;
        QString sentCode;
    };
    const QList<Case> cases{
        {"trimmed code, group cleared", QStringLiteral("  X1  "), true, false, QStringLiteral("X1")},
        {"blank code, no store", QStringLiteral("   "), false, true, QStringLiteral("<absent>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CampaignCreateDialog *dialog = openForm();
        ASSERT_NE(dialog, nullptr);
        typeNames();
        chooseType(dialog, "Campaign");
        dialog->campaignCodeField()->lineEdit()->setFocus();
        typeText(input(), c.code);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<QWidget *>(QStringLiteral("campaignCreateCustomerGroup")); }, 5000));
        auto *groups = dropDown<CustomerGroup>(dialog, "campaignCreateCustomerGroup");
        if (c.groupThenBlank) {
            ASSERT_TRUE(chooseRow(groups, QStringLiteral("Staff")));
            EXPECT_EQ(dialog->cubit()->state().formData.customerGroupUid, std::optional<QString>("group-staff"));
            ASSERT_TRUE(chooseRow(groups, QStringLiteral("Blank")));
        }
        if (c.untickStores) {
            dialog->storesButton()->setFocus();
            keyTap(input(), Qt::Key_Return);
            Route *stores = waitForRoute(QStringLiteral("StoreSelectionDialog"));
            ASSERT_NE(stores, nullptr);
            auto *view = stores->content()->findChild<StoreSelectionView *>();
            ASSERT_EQ(view->selectedStoreUids(), QList<QString>{"dev-store-1"});
            view->toggleStore(QStringLiteral("dev-store-1"));
            keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "CampaignCreateDialog"; }, 5000));
            settle();
            auto *button = qobject_cast<GlobalDropdownButtonWithoutItemsCore *>(dialog->storesButton());
            EXPECT_EQ(button->face()->text(), "Shops (0)");
        }
        const ordered_json body = submitAndTakeBody();
        EXPECT_EQ(text(body, "campaignCode"), c.sentCode);
        EXPECT_FALSE(body.contains("customerGroupUid"));
        EXPECT_EQ(body["storeUids"], c.untickStores ? ordered_json::array() : ordered_json::array({"dev-store-1"}));
    }
}

TEST_F(CampaignCreateDialogTest, ALostAnswerFindsTheCreatedCampaignInsteadOfMakingASecond) {
    CampaignCreateDialog *dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    typeNames();
    chooseType(dialog, "Campaign");
    const QList<Campaign> before = allCampaigns();
    backend.dropAnswerAfterApply("POST", "/tenants/{tenantUid}/campaigns");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    ASSERT_TRUE(*result);
    const QList<Campaign> after = allCampaigns();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ((*result)->campaignUid, after.last().campaignUid);
    EXPECT_EQ(backend.appliedWrites("createCampaign"), 1);
}

TEST_F(CampaignCreateDialogTest, AFailedCreateKeepsTheDialogOpenWithItsEntries) {
    CampaignCreateDialog *dialog = openForm();
    ASSERT_NE(dialog, nullptr);
    typeNames();
    chooseType(dialog, "Campaign");
    backend.failNext("POST", "/tenants/{tenantUid}/campaigns", 400, "ErrInvalid", "Name taken");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().createCampaignState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Name taken");
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(dialog->cubit()->state().formData.name, "Internal");
    // The next edit clears the failure.
    dialog->campaignCodeField()->lineEdit()->setFocus();
    typeText(input(), QStringLiteral("A"));
    EXPECT_TRUE(dialog->cubit()->state().createCampaignState.isIdle());
}

} // namespace

// The campaign dialog by keys and clicks against the stand-in: the look of a draft without and
// with items, a price-list campaign, an active and a closed one; the closing that needs "I'm
// sure", the deactivation, the deletion and leaving; ticked rows; the name, period and activation
// dialogs with what they send and the banners after the campaign dialog's own.
#include "campaign_fixture.h"

#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/repositories.h"
#include "pages/campaigns/campaign_open/campaign_dialog_header_widget.h"
#include "pages/campaigns/campaign_open/campaign_edit_dialogs.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "pages/campaigns/campaign_open/campaign_open_dialog.h"
#include "pages/campaigns/campaign_open/campaign_select_products_button_widget.h"
#include "support/run_task.h"

using namespace palvik;
using namespace palvik::test;
using nlohmann::ordered_json;

namespace {

// Every banner as it shows, oldest first.
class BannerLog : public QObject {
public:
    BannerLog() { qApp->installEventFilter(this); }
    ~BannerLog() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            if (auto *banner = qobject_cast<BannerWidget *>(watched)) texts << banner->text();
        return false;
    }
};

class CampaignOpenDialogTest : public CampaignFixture {
protected:
    void startOpen(const QString &uid) {
        closed = false;
        keep([](CampaignOpenDialogTest *self, QString uid) -> QCoro::Task<> {
            co_await CampaignOpenDialog::open(self->host->page(), uid);
            self->closed = true;
        }(this, uid));
    }
    CampaignOpenDialog *open(const QString &uid) {
        startOpen(uid);
        Route *route = waitForRoute(QStringLiteral("CampaignOpenDialog"));
        dialog = route ? qobject_cast<CampaignOpenDialog *>(route->content()) : nullptr;
        EXPECT_NE(dialog, nullptr);
        if (dialog) EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->menuButton() || dialog->deleteSelectedButton(); }, 5000));
        settle();
        return dialog;
    }
    // A draft of type campaign with nothing selected and no store.
    QString createEmptyDraft() {
        CampaignCreate create;
        create.name = QStringLiteral("Empty draft");
        create.displayName = QStringLiteral("Empty");
        create.validFrom = DateTime::parseIso8601(u"2026-01-01T00:00:00Z").value();
        create.validTo = DateTime::parseIso8601(u"2026-02-01T00:00:00Z").value();
        create.type = CampaignTypeENUM::campaign;
        create.discountType = CampaignDiscountTypeENUM::qualifiedProduct;
        const Campaign made =
            runTask(scope->repositories().campaignRepository().createCampaign(create, backend.script().tenantUid));
        backend.server().clearRequests();
        return made.campaignUid;
    }
    QStringList labels() const {
        QStringList out;
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisibleTo(dialog) && !l->text().isEmpty()) out << l->text();
        return out;
    }
    // Presses the button with Enter, then the menu entry so many rows down.
    void chooseEntry(GlobalButtonBody *button, int down) {
        button->setFocus();
        keyTap(input(), Qt::Key_Return);
        settle();
        for (int i = 0; i < down; ++i) keyTap(input(), Qt::Key_Down);
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    GlobalConfirmDialog *confirmation() {
        Route *r = waitForRoute(QStringLiteral("GlobalConfirmDialog"));
        return r ? qobject_cast<GlobalConfirmDialog *>(r->content()) : nullptr;
    }
    QList<ordered_json> puts(const QString &uid) const {
        QList<ordered_json> out;
        for (const auto &r : requestsTo("PUT", tenantPath() + "/campaigns/" + uid)) out << orderedBody(r);
        return out;
    }
    bool idle() const {
        const CampaignOpenState &s = dialog->cubit()->state();
        return !s.campaignUpdateStatusState.isInProgress() && !s.campaignDetailsUpdateState.isInProgress() &&
               !s.campaignDeleteState.isInProgress() && !s.productCreateSelectionState.isInProgress();
    }
    QString chip() const {
        auto *header = dialog->window()->findChild<CampaignDialogHeaderWidget *>();
        return header ? header->statusText() : QString();
    }

    CampaignOpenDialog *dialog = nullptr;
    bool closed = false;
};

TEST_F(CampaignOpenDialogTest, ADraftWithoutItemsCannotBeActivatedUntilOneProductIsIncluded) {
    const QString uid = createEmptyDraft();
    ASSERT_TRUE(open(uid));
    EXPECT_TRUE(labels().contains("No products added"));
    EXPECT_TRUE(labels().contains("Start by including products that should be included in the campaign."));
    EXPECT_EQ(chip(), "Draft");
    ASSERT_TRUE(dialog->activateButton());
    EXPECT_TRUE(dialog->activateButton()->isButtonDisabled());
    EXPECT_EQ(dialog->menuButton()->items().at(2).label, "Shops (0)");
    saveScreenshot(window.get(), QStringLiteral("CampaignOpenDialogNewWithoutItems"));

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(topRoute()->name(), "CampaignOpenDialog");

    dialog->cubit()->onAddItemsToCampaignSelection(CampaignSelectionItemInclusionENUM::include,
                                                   CampaignSelectionItemTypeENUM::product, {productUid(productName(0))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && dialog->cubit()->state().hasCampaginSelectionItems(); }, 5000));
    settle();
    EXPECT_EQ(bannerText(), "Selection was updated");
    EXPECT_FALSE(labels().contains("No products added"));
    ASSERT_TRUE(dialog->activateButton());
    EXPECT_FALSE(dialog->activateButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(waitForRoute(QStringLiteral("CampaignActivateDialog")));
}

TEST_F(CampaignOpenDialogTest, APriceListCampaignPointsToItsPriceListAndCanBeActivatedAtOnce) {
    ASSERT_TRUE(open(QStringLiteral("campaign-pricelist")));
    EXPECT_TRUE(labels().contains("Open the price-list to view, edit and add prices"));
    ASSERT_TRUE(dialog->openPricelistButton());
    EXPECT_TRUE(dialog->findChildren<CampaignSelectProductsButtonWidget *>().isEmpty());
    EXPECT_FALSE(dialog->activateButton()->isButtonDisabled());
    const QString name = dialog->cubit()->state().campaign().pricelist.name;
    EXPECT_TRUE(labels().contains("Price-list (" + name + ")") || labels().join('|').contains(name));
    saveScreenshot(window.get(), QStringLiteral("CampaignOpenDialogPricelist"));
    EXPECT_TRUE(dialog->openPricelistButton()->hasFocus());
    keyTap(input(), Qt::Key_Return);
    Route *list = waitForRoute(QStringLiteral("PricelistOpenDialog"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QLabel *l : list->content()->findChildren<QLabel *>(QStringLiteral("pricelistHeaderName")))
                if (l->text() == name) return true;
            return false;
        },
        5000));
}

TEST_F(CampaignOpenDialogTest, ClosingAnActiveCampaignNeedsImSureAndDeactivatingBringsTheDraftBack) {
    ASSERT_TRUE(open(QStringLiteral("campaign-active")));
    EXPECT_EQ(chip(), "Active");
    EXPECT_EQ(dialog->activateButton(), nullptr);
    EXPECT_TRUE(dialog->changeStatusButton()->hasFocus());
    saveScreenshot(window.get(), QStringLiteral("CampaignOpenDialogActive"));

    dialog->closeCampaignButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    GlobalConfirmDialog *confirm = confirmation();
    ASSERT_TRUE(confirm && confirm->confirmCheckBox());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    clickOn(confirm->confirmButton());
    settle();
    EXPECT_EQ(topRoute()->content(), confirm);
    EXPECT_TRUE(puts("campaign-active").isEmpty());
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->name(), "CampaignOpenDialog");
    EXPECT_TRUE(puts("campaign-active").isEmpty());

    chooseEntry(dialog->changeStatusButton(), 0);
    confirm = confirmation();
    ASSERT_TRUE(confirm);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && chip() == "Draft"; }, 5000));
    settle();
    EXPECT_EQ(puts("campaign-active"), QList<ordered_json>{ordered_json({{"status", "NEW"}})});
    EXPECT_EQ(bannerText(), "Status of campaign was updated to Draft");
    ASSERT_TRUE(dialog->activateButton());
    EXPECT_EQ(dialog->closeCampaignButton(), nullptr);

    // Active again, then closed through the confirmation with the box ticked.
    runTask(dialog->cubit()->onCampaignActivated(std::nullopt, std::nullopt));
    settle();
    backend.server().clearRequests();
    dialog->closeCampaignButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    confirm = confirmation();
    ASSERT_TRUE(confirm);
    clickOn(confirm->confirmCheckBox());
    clickOn(confirm->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle() && chip() == "Closed"; }, 5000));
    EXPECT_EQ(puts("campaign-active"), QList<ordered_json>{ordered_json({{"status", "CLOSED"}})});
}

TEST_F(CampaignOpenDialogTest, AClosedCampaignOffersNoStatusActionAndCtrlEnterDoesNothing) {
    ASSERT_TRUE(open(QStringLiteral("campaign-closed")));
    EXPECT_EQ(chip(), "Closed");
    EXPECT_EQ(dialog->activateButton(), nullptr);
    EXPECT_EQ(dialog->closeCampaignButton(), nullptr);
    EXPECT_TRUE(dialog->discountAndRulesButton()->hasFocus());
    EXPECT_EQ(dialog->menuButton()->items().at(2).label, "Shops (0)");
    // Edit name and delete are off; the period and the stores are not.
    const QList<GlobalButtonOptionsItem> &items = dialog->menuButton()->items();
    EXPECT_EQ((QList<bool>{items[0].disabled, items[1].disabled, items[2].disabled, items[3].disabled}),
              (QList<bool>{true, false, false, true}));
    saveScreenshot(window.get(), QStringLiteral("CampaignOpenDialogClosed"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(topRoute()->name(), "CampaignOpenDialog");
    EXPECT_TRUE(puts("campaign-closed").isEmpty());
}

TEST_F(CampaignOpenDialogTest, DeletingShowsTheBannerAndClosesAndEscapeAsksBeforeLeaving) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    keyTap(input(), Qt::Key_Escape);
    GlobalConfirmDialog *confirm = confirmation();
    ASSERT_TRUE(confirm);
    clickOn(confirm->cancelButton());
    settle();
    EXPECT_EQ(topRoute()->name(), "CampaignOpenDialog");
    EXPECT_FALSE(closed);

    chooseEntry(dialog->menuButton(), 3);
    confirm = confirmation();
    ASSERT_TRUE(confirm);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    EXPECT_EQ(bannerText(), "Campaign Winter coffee was deleted");
    EXPECT_EQ(requestsTo("DELETE", tenantPath() + "/campaigns/campaign-draft").size(), 1);
}

TEST_F(CampaignOpenDialogTest, LeavingConfirmedClosesAndAFailedReadOffersRetry) {
    backend.failNext("GET", "/tenants/{tenantUid}/campaigns/{campaignUid}", 500, "ErrDown", "Campaigns are down");
    startOpen(QStringLiteral("campaign-draft"));
    Route *route = waitForRoute(QStringLiteral("CampaignOpenDialog"));
    ASSERT_TRUE(route);
    dialog = qobject_cast<CampaignOpenDialog *>(route->content());
    ASSERT_TRUE(QTest::qWaitFor([&] { return labels().contains("Campaigns are down"); }, 5000));
    EXPECT_EQ(dialog->menuButton(), nullptr);
    clickOn(dialog->findChild<GlobalErrorWidget *>()->buttons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->menuButton() != nullptr; }, 5000));

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(confirmation());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
}

TEST_F(CampaignOpenDialogTest, TickedRowsLeaveOnlyDeleteSelected) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    saveScreenshot(window.get(), QStringLiteral("CampaignOpenDialogNewWithItems"));
    const CampaignSelectionItemModel first = dialog->cubit()->state().campaignSelectionItems().first();
    dialog->cubit()->onSelectionItemSelectionToggled(first);
    settle();
    ASSERT_TRUE(dialog->deleteSelectedButton());
    EXPECT_EQ(dialog->menuButton(), nullptr);
    EXPECT_EQ(dialog->activateButton(), nullptr);
    EXPECT_EQ(dialog->discountAndRulesButton(), nullptr);
    saveScreenshot(window.get(), QStringLiteral("CampaignOpenDialogRowsTicked"));
    dialog->cubit()->onSelectionItemSelectionToggled(first);
    settle();
    EXPECT_EQ(dialog->deleteSelectedButton(), nullptr);
    EXPECT_TRUE(dialog->menuButton() && dialog->activateButton());
}

TEST_F(CampaignOpenDialogTest, TheNameDialogSendsBothTextsAsTypedAndItsBannerFollowsTheCampaignDialogs) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    BannerLog banners;
    chooseEntry(dialog->menuButton(), 0);
    Route *r = waitForRoute(QStringLiteral("CampaignChangeNameDialog"));
    ASSERT_TRUE(r);
    auto *names = qobject_cast<CampaignChangeNameDialog *>(r->content());
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->nameField()->lineEdit()->hasFocus());
    saveScreenshot(window.get(), QStringLiteral("CampaignChangeNameDialog"));
    names->nameField()->lineEdit()->selectAll();
    keyTap(input(), Qt::Key_Backspace);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(names->nameField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(puts("campaign-draft").isEmpty());

    typeText(input(), QStringLiteral(" Spring "));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "CampaignOpenDialog" && idle(); }, 5000));
    settle();
    EXPECT_EQ(puts("campaign-draft"),
              QList<ordered_json>{ordered_json({{"name", " Spring "}, {"displayName", "Winter coffee"}})});
    EXPECT_EQ(banners.texts.mid(banners.texts.size() - 2),
              QStringList({"The campaign was updated", "The campaign name was updated"}));
    EXPECT_EQ(dialog->window()->findChild<CampaignDialogHeaderWidget *>()->nameLabel()->text(), " Spring ");
}

TEST_F(CampaignOpenDialogTest, ActivationSendsOnlyTheStatusUntouchedAndBothBoundsAfterAChange) {
    ASSERT_TRUE(open(QStringLiteral("campaign-pricelist")));
    BannerLog banners;
    dialog->activateButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    Route *r = waitForRoute(QStringLiteral("CampaignActivateDialog"));
    ASSERT_TRUE(r);
    saveScreenshot(window.get(), QStringLiteral("CampaignActivateDialog"));
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->name(), "CampaignOpenDialog");
    EXPECT_TRUE(puts("campaign-pricelist").isEmpty());

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    r = waitForRoute(QStringLiteral("CampaignActivateDialog"));
    ASSERT_TRUE(r);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "CampaignOpenDialog" && idle(); }, 5000));
    settle();
    EXPECT_EQ(puts("campaign-pricelist"), QList<ordered_json>{ordered_json({{"status", "ACTIVE"}})});
    EXPECT_EQ(banners.texts.mid(banners.texts.size() - 2),
              QStringList({"Status of campaign was updated to Active", "Campaign was activated"}));

    // Back to draft, then only the end time changed: the status with both bounds.
    runTask(dialog->cubit()->onCampaignDeactivated());
    settle();
    backend.server().clearRequests();
    dialog->activateButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    r = waitForRoute(QStringLiteral("CampaignActivateDialog"));
    ASSERT_TRUE(r);
    auto *activate = qobject_cast<CampaignActivateDialog *>(r->content());
    typeTime(activate->range()->toTime(), QStringLiteral("1830"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "CampaignOpenDialog" && idle(); }, 5000));
    // The seed starts at 1 December 00:00 UTC (01:00 in Oslo) and ends 31 January 23:59 Oslo.
    EXPECT_EQ(puts("campaign-pricelist"),
              QList<ordered_json>{ordered_json({{"status", "ACTIVE"},
                                                {"validFrom", "2025-12-01T00:00:00.000Z"},
                                                {"validTo", "2026-01-31T17:30:00.000Z"}})});
}

TEST_F(CampaignOpenDialogTest, ThePeriodDialogSendsTheEditedBoundsAndAFailureKeepsItOpen) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    chooseEntry(dialog->menuButton(), 1);
    Route *r = waitForRoute(QStringLiteral("CampaignChangeValidDateRangeDialog"));
    ASSERT_TRUE(r);
    auto *period = qobject_cast<CampaignChangeValidDateRangeDialog *>(r->content());
    saveScreenshot(window.get(), QStringLiteral("CampaignChangeValidDateRangeDialog"));
    typeDate(period->range()->fromDate(), QStringLiteral("01062026"));
    backend.failNext("PUT", "/tenants/{tenantUid}/campaigns/{campaignUid}", 409, "ErrNope", "Not now");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Not now"; }, 5000));
    EXPECT_EQ(topRoute()->content(), period);

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "CampaignOpenDialog" && idle(); }, 5000));
    settle();
    EXPECT_EQ(bannerText(), "Time period for campaign was updated");
    const QList<ordered_json> sent = puts("campaign-draft");
    ASSERT_EQ(sent.size(), 2);
    // 1 June 01:00 in Oslo (the seed's start time of day) is 23:00 UTC the day before.
    EXPECT_EQ(sent.last(), ordered_json({{"validFrom", "2026-05-31T23:00:00.000Z"}, {"validTo", "2026-01-31T22:59:00.000Z"}}));
}

} // namespace

// The discount and rules dialog by keys and clicks against the stand-in: the opening discount,
// the ten members a save sends, the rules switched off and on again, and the locked form of a
// campaign that is no longer a draft.
#include "campaign_fixture.h"

#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/campaign/campaign_update.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/repositories.h"
#include "pages/campaigns/campaign_open/campaign_discount_and_rules_cubit.h"
#include "pages/campaigns/campaign_open/campaign_discount_and_rules_dialog.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "support/run_task.h"

#include <QScrollArea>

using namespace palvik;
using namespace palvik::test;
using nlohmann::ordered_json;

namespace {

class CampaignDiscountAndRulesTest : public CampaignFixture {
protected:
    CampaignDiscountAndRulesDialog *open(const QString &uid) {
        auto *page = new QWidget;
        Repositories &r = scope->repositories();
        holder = new CampaignOpenCubit(r.campaignRepository(), r.productGroupRepository(), r.storeRepository(), uid, page);
        host->setPage(page);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return holder->state().campaignData.isComplete(); }, 5000));
        result.reset();
        keep([](CampaignDiscountAndRulesTest *self, QWidget *from) -> QCoro::Task<> {
            auto answer = co_await CampaignDiscountAndRulesDialog::open(from);
            self->result = answer;
        }(this, page));
        Route *route = waitForRoute(QStringLiteral("CampaignDiscountAndRulesDialog"));
        dialog = route ? qobject_cast<CampaignDiscountAndRulesDialog *>(route->content()) : nullptr;
        backend.server().clearRequests();
        return dialog;
    }
    // Replaces the text of the field, as typed.
    void retype(GlobalTextFieldWidget *field, const QString &text) {
        field->lineEdit()->setFocus();
        settle();
        field->lineEdit()->selectAll();
        if (text.isEmpty()) keyTap(input(), Qt::Key_Backspace);
        else typeText(input(), text);
        settle();
    }
    // Saves with Ctrl+Enter and gives the one body sent.
    ordered_json save(const QString &uid = QStringLiteral("campaign-draft")) {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        const auto sent = requestsTo("PUT", tenantPath() + "/campaigns/" + uid);
        EXPECT_EQ(sent.size(), 1);
        return sent.isEmpty() ? ordered_json() : orderedBody(sent.first());
    }
    // Scrolled into the body's view first.
    void tick(CampaignRuleInput *rule) {
        for (QWidget *w = rule; w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) scroll->ensureWidgetVisible(rule);
        settle();
        clickOn(rule->checkbox());
        settle();
    }

    CampaignOpenCubit *holder = nullptr;
    CampaignDiscountAndRulesDialog *dialog = nullptr;
    std::optional<std::optional<Campaign>> result;
};

TEST_F(CampaignDiscountAndRulesTest, APercentCampaignOpensAsPercentageAndSavesExactlyTheTenMembers) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    EXPECT_EQ(dialog->amountField()->text(), "15");
    EXPECT_TRUE(dialog->amountField()->labelWidget()->text().startsWith("Percentage"));
    EXPECT_TRUE(dialog->saveButton()->isButtonDisabled());
    saveScreenshot(window.get(), QStringLiteral("CampaignDiscountAndRulesDialog"));
    // Nothing changed: Ctrl+Enter sends nothing.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(requestsTo("PUT", tenantPath() + "/campaigns/campaign-draft").isEmpty());

    retype(dialog->amountField(), QStringLiteral("101"));
    EXPECT_FALSE(dialog->saveButton()->isButtonDisabled());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(dialog->amountField()->shownError().has_value());
    EXPECT_TRUE(requestsTo("PUT", tenantPath() + "/campaigns/campaign-draft").isEmpty());

    retype(dialog->amountField(), QStringLiteral("12,5"));
    const ordered_json body = save();
    EXPECT_EQ(nlohmann::json(body), nlohmann::json({{"quantityThreshold", 0}, {"amountThreshold", 0}, {"discountAmount", 0},
                                  {"discountPercent", 1250}, {"maxUsage", 0}, {"priority", 0}, {"campaignCode", ""},
                                  {"customerGroupUid", ""}, {"discountType", "QUALIFIED_PRODUCT"},
                                  {"preventCombinations", false}}))
        << body.dump();
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->discountPercent, 1250);
    EXPECT_EQ(bannerText(), "The campaign was updated");
}

TEST_F(CampaignDiscountAndRulesTest, TheDiscountTypeAloneIsAChangeAndTheNumberGoesAsTheAmount) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    dialog->cubit()->onDiscountTypeChanged(CampaignDiscountInputType::amount);
    settle();
    EXPECT_FALSE(dialog->saveButton()->isButtonDisabled());
    EXPECT_TRUE(dialog->amountField()->labelWidget()->text().startsWith("Amount"));
    const ordered_json body = save();
    EXPECT_EQ(body["discountAmount"], 1500);
    EXPECT_EQ(body["discountPercent"], 0);
}

TEST_F(CampaignDiscountAndRulesTest, PriorityCombinationAndUsageRulesGoAsTheirNumbersOrZero) {
    struct Case {
        const char *name;
        std::function<void()> act;
        ordered_json expected;
    };
    const QList<Case> cases{
        {"priority 7", [this] { retype(dialog->combineRule()->input(), "7"); },
         ordered_json({{"priority", 7}, {"preventCombinations", false}})},
        {"combination off",
         [this] {
             retype(dialog->combineRule()->input(), "7");
             tick(dialog->combineRule());
         },
         ordered_json({{"priority", 0}, {"preventCombinations", true}})},
        {"usage off after typing",
         [this] {
             tick(dialog->maxUsageRule());
             EXPECT_TRUE(dialog->maxUsageRule()->input()->isVisible());
             retype(dialog->maxUsageRule()->input(), "4");
             tick(dialog->maxUsageRule());
             tick(dialog->quantityRule());
             retype(dialog->quantityRule()->input(), "3");
         },
         ordered_json({{"maxUsage", 0}, {"quantityThreshold", 300}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
        c.act();
        const ordered_json body = save();
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) EXPECT_EQ(body[it.key()], it.value()) << it.key();
        host->setPage(new QWidget);
        settle();
    }
}

TEST_F(CampaignDiscountAndRulesTest, TheCodeRuleClearsAndComesBackWithTheOpeningCodeAndNoGroupUnticksItsRule) {
    CampaignUpdate coded;
    coded.campaignCode = QStringLiteral("WINTER");
    runTask(scope->repositories().campaignRepository().updateCampaign(QStringLiteral("campaign-draft"),
                                                                       backend.script().tenantUid, coded));
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    CampaignRuleInput *code = dialog->codeRule();
    ASSERT_TRUE(code->isEnabledRule());
    EXPECT_EQ(code->input()->text(), "WINTER");
    tick(code);
    EXPECT_EQ(dialog->cubit()->state().campaignCode, "");
    EXPECT_FALSE(dialog->cubit()->state().toUpdate().campaignCode->size());
    tick(code);
    EXPECT_EQ(code->input()->text(), "WINTER");
    EXPECT_EQ(dialog->cubit()->state().campaignCode, "WINTER");

    // The blank group unticks the rule and sends "".
    dialog->cubit()->onActivateWithCustomerGroupToggled();
    settle();
    ASSERT_TRUE(dialog->customerGroupDropDown());
    dialog->cubit()->onCustomerGroupChanged(std::nullopt);
    settle();
    EXPECT_FALSE(dialog->customerGroupBox()->value());
    tick(code);
    const ordered_json body = save();
    EXPECT_EQ(body["campaignCode"], "");
    EXPECT_EQ(body["customerGroupUid"], "");
}

TEST_F(CampaignDiscountAndRulesTest, AnActiveCampaignIsLockedWithTheStatusNote) {
    ASSERT_TRUE(open(QStringLiteral("campaign-active")));
    EXPECT_EQ(dialog->saveButton(), nullptr);
    ASSERT_TRUE(dialog->lockedNote());
    EXPECT_EQ(qobject_cast<QLabel *>(dialog->lockedNote())->text(), "Can't be changed when campaign has status Active");
    saveScreenshot(window.get(), QStringLiteral("CampaignDiscountAndRulesDialogLocked"));
    const bool was = dialog->combineRule()->isEnabledRule();
    tick(dialog->combineRule());
    tick(dialog->maxUsageRule());
    EXPECT_EQ(dialog->combineRule()->isEnabledRule(), was);
    EXPECT_FALSE(dialog->maxUsageRule()->isEnabledRule());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(requestsTo("PUT", tenantPath() + "/campaigns/campaign-active").isEmpty());
    EXPECT_FALSE(result.has_value());
}

TEST_F(CampaignDiscountAndRulesTest, ATickedRuleTakesTheFocusTwentyMillisecondsLaterAndOnlyWhileTicked) {
    ASSERT_TRUE(open(QStringLiteral("campaign-draft")));
    // Focus is only seen in the active window, which the opening may leave on the offscreen platform.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    CampaignRuleInput *rule = dialog->maxUsageRule();
    ASSERT_FALSE(rule->isEnabledRule());
    QLineEdit *field = rule->input()->lineEdit();
    tick(rule);
    ASSERT_TRUE(field->isVisible());
    EXPECT_FALSE(field->hasFocus());
    clock.advance(CampaignRuleInput::focusDelayMs - 1);
    settle();
    EXPECT_FALSE(field->hasFocus());
    clock.advance(1);
    settle();
    EXPECT_TRUE(field->hasFocus());

    // Unticked again within the delay: the focus stays on the box and the hidden field gets none.
    tick(rule);
    EXPECT_TRUE(rule->checkbox()->hasFocus());
    tick(rule);
    tick(rule);
    clock.advance(CampaignRuleInput::focusDelayMs);
    settle();
    EXPECT_FALSE(rule->isEnabledRule());
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(rule->checkbox()->hasFocus());
}

} // namespace

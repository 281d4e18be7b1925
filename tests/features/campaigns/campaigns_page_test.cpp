// The campaigns page by keys and clicks against the stand-in: the first search under the active
// preset, the filter panel's statuses, single-choice types and period with its reset, a bounded
// answer that is never paged on, and the creation and campaign dialogs with the list read again
// after them.
#include "campaign_fixture.h"

#include "api/gen/campaign_list_response.h"
#include "api/gen/campaign_response_schema.h"
#include "app/app_view_registry.h"
#include "core/ui/campaign_icon_widget.h"
#include "core/ui/campaign_name_chip_widget.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/paged_list_view.h"
#include "dev_backend/routes/route_support.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "pages/campaigns/campaign_open/campaign_open_dialog.h"
#include "pages/campaigns/create/campaign_create_dialog.h"
#include "pages/campaigns/search/campaign_search_filter_dialog.h"
#include "pages/campaigns/search/campaign_search_view.h"
#include "pages/campaigns/search/campaigns_page.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/repositories.h"
#include "support/run_task.h"

#include <QScrollBar>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;
using nlohmann::ordered_json;

namespace {

class CampaignsPageTest : public CampaignFixture {
protected:
    void TearDown() override {
        AppViewRegistry::instance().unregister(QStringLiteral("CampaignsPage"));
        CampaignFixture::TearDown();
    }
    // The page as the main menu builds it, by its registered name.
    CampaignSearchView *openPage() {
        CampaignsPage::registerView();
        page = qobject_cast<CampaignsPage *>(
            AppViewRegistry::instance().buildPage(QStringLiteral("CampaignsPage"), QStringLiteral("Campaigns"), window.get()));
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        host->setPage(page);
        EXPECT_TRUE(waitForSearch(1));
        settle();
        return page->searchView();
    }
    QList<devbackend::BackendRequest> campaignSearches() const {
        return requestsTo("POST", tenantPath() + "/campaigns/search");
    }
    ordered_json lastBody() const {
        const auto all = campaignSearches();
        return all.isEmpty() ? ordered_json() : orderedBody(all.last());
    }
    // Runs the debounced search until the n-th has been answered.
    bool waitForSearch(int n) {
        return QTest::qWaitFor(
            [&] {
                clock.advance(250);
                return campaignSearches().size() >= n &&
                       page->searchView()->cubit()->state().status == PaginatedSearchStatus::success;
            },
            5000);
    }
    QStringList rowNames() const {
        QStringList out;
        for (GlobalListItem *row : window->findChildren<GlobalListItem *>(QStringLiteral("campaignRow")))
            if (row->isVisible())
                if (auto *name = row->findChild<GlobalElidedLabel *>()) out << name->fullText();
        return out;
    }
    GlobalListItem *row(const QString &uid) const {
        for (GlobalListItem *r : window->findChildren<GlobalListItem *>(QStringLiteral("campaignRow")))
            if (r->property("campaignUid").toString() == uid) return r;
        return nullptr;
    }
    int filterCount() const {
        QWidget *button = page->searchView()->listView()->filterButton();
        auto *bubble = button ? button->findChild<GlobalCountBubbleWidget *>() : nullptr;
        return bubble ? bubble->text().toInt() : -1;
    }
    CampaignSearchFilterDialog *openFilter() {
        page->searchView()->listView()->searchField()->lineEdit()->setFocus();
        settle();
        keyTap(input(), Qt::Key_F, Qt::ControlModifier);
        Route *route = waitForRoute(QStringLiteral("CampaignSearchFilterDialog"));
        return route ? route->content()->findChild<CampaignSearchFilterDialog *>() : nullptr;
    }
    // Ticks or unticks the box and waits for the search it starts.
    void press(GlobalCheckboxListTileWidget *box) {
        const int before = campaignSearches().size();
        clickOn(box->row());
        settle();
        ASSERT_TRUE(waitForSearch(before + 1));
        settle();
    }
    // Escape asks to save and close; Ctrl+Enter confirms.
    void closeCampaignDialog() {
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("GlobalConfirmDialog")));
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<CampaignOpenDialog *>(); }, 5000));
    }
    static QString absentOr(const ordered_json &body, const char *key) {
        return body.contains(key) ? QString::fromStdString(body[key].dump()) : QStringLiteral("<absent>");
    }

    CampaignsPage *page = nullptr;
};

TEST_F(CampaignsPageTest, TheFirstSearchAsksForActiveAndNewCampaignsOnlyWithoutPaging) {
    CampaignSearchView *view = openPage();
    ASSERT_TRUE(view);
    const auto sent = campaignSearches();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().query.isEmpty()) << sent.first().query.toStdString();
    EXPECT_EQ(orderedBody(sent.first()), ordered_json({{"query", ""}, {"statuses", {"ACTIVE", "NEW"}}}));
    EXPECT_EQ(rowNames(), (QStringList{"Winter coffee", "Bakery week", "Member prices"}));
    EXPECT_EQ(filterCount(), 2);

    QStringList header;
    for (QLabel *l : window->findChild<QWidget *>(QStringLiteral("campaignSearchHeader"))->findChildren<QLabel *>())
        header << l->text();
    EXPECT_EQ(header, (QStringList{"Name", "Display name", "Status", "Campaign type", "Discount type", "Valid from",
                                   "Valid until"}));
    // The active campaign: its status chip, the type chips and the bounds in Oslo time.
    QStringList cells;
    for (QLabel *l : row("campaign-active")->findChildren<QLabel *>())
        if (!l->text().isEmpty()) cells << l->text();
    EXPECT_EQ(cells, (QStringList{"Bakery week", "Bakery week", "Active", "Campaign", "Cheapest product",
                                  "01.12.2025 01:00", "31.01.2026 23:59"}));
    saveScreenshot(window.get(), QStringLiteral("CampaignsPage"));
}

TEST_F(CampaignsPageTest, TheFilterNarrowsByStatusOneTypeAndPeriodAndResetBringsThePresetBack) {
    ASSERT_TRUE(openPage());
    CampaignSearchFilterDialog *filter = openFilter();
    ASSERT_TRUE(filter);
    ASSERT_TRUE(filter->validDateRangeEntry());
    ASSERT_EQ(filter->statusBoxes().size(), 3);
    ASSERT_EQ(filter->typeBoxes().size(), 2);
    ASSERT_EQ(filter->discountTypeBoxes().size(), 3);
    auto ticks = [](const QList<GlobalCheckboxListTileWidget *> &boxes) {
        QList<bool> out;
        for (auto *b : boxes) out << b->value().value_or(false);
        return out;
    };
    EXPECT_EQ(ticks(filter->statusBoxes()), (QList<bool>{true, true, false}));
    GlobalFilterDialog *panel = nullptr;
    for (QWidget *w = filter; w && !panel; w = w->parentWidget()) panel = qobject_cast<GlobalFilterDialog *>(w);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->submitButton()->label(), "View (3)");
    saveScreenshot(window.get(), QStringLiteral("CampaignSearchFilterDialog"));

    // No status ticked narrows nothing (the request's empty list): the closed campaign comes too.
    press(filter->statusBoxes()[0]);
    EXPECT_EQ(lastBody()["statuses"], ordered_json::array({"ACTIVE"}));
    press(filter->statusBoxes()[1]);
    EXPECT_EQ(lastBody()["statuses"], ordered_json::array());
    EXPECT_EQ(rowNames().size(), 4);
    EXPECT_EQ(panel->submitButton()->label(), "View (4)");
    EXPECT_EQ(ticks(filter->statusBoxes()), (QList<bool>{false, false, false}));
    // The order of the ticks is the order sent.
    press(filter->statusBoxes()[2]);
    press(filter->statusBoxes()[0]);
    EXPECT_EQ(lastBody()["statuses"], ordered_json::array({"CLOSED", "NEW"}));
    press(filter->statusBoxes()[2]);
    press(filter->statusBoxes()[0]);

    struct Step {
        const char *name;
        GlobalCheckboxListTileWidget *box;
        const char *key;
        QString sent;
    };
    const Step steps[] = {
        {"a type", filter->typeBoxes()[0], "type", "\"CAMPAIGN\""},
        {"another type replaces it", filter->typeBoxes()[1], "type", "\"PRICELIST\""},
        {"the same type again clears it", filter->typeBoxes()[1], "type", "<absent>"},
        {"a discount type", filter->discountTypeBoxes()[0], "discountType", "\"CHEAPEST_PRODUCT\""},
        {"another discount type replaces it", filter->discountTypeBoxes()[2], "discountType", "\"ORDER_DISCOUNT\""},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        press(s.box);
        EXPECT_EQ(absentOr(lastBody(), s.key), s.sent);
    }
    EXPECT_EQ(ticks(filter->typeBoxes()), (QList<bool>{false, false}));
    EXPECT_EQ(ticks(filter->discountTypeBoxes()), (QList<bool>{false, false, true}));
    EXPECT_EQ(rowNames(), QStringList{"Autumn sale"});
    press(filter->discountTypeBoxes()[2]);

    // Today (15 December) lies inside the winter campaigns, not the autumn one.
    const int before = campaignSearches().size();
    ASSERT_TRUE(chooseRow(filter->validDateRangeEntry()->field()->dropDown(), QStringLiteral("Today")));
    ASSERT_TRUE(waitForSearch(before + 1));
    EXPECT_EQ(lastBody()["validFrom"], "2025-12-15T00:00:00.000Z");
    EXPECT_EQ(lastBody()["validTo"], "2025-12-15T23:59:59.000Z");
    EXPECT_EQ(rowNames().size(), 3);
    EXPECT_FALSE(rowNames().contains("Autumn sale"));
    EXPECT_EQ(filterCount(), 1);

    const int beforeReset = campaignSearches().size();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(waitForSearch(beforeReset + 1));
    settle();
    EXPECT_EQ(lastBody(), ordered_json({{"query", ""}, {"statuses", {"ACTIVE", "NEW"}}}));
    EXPECT_EQ(ticks(filter->statusBoxes()), (QList<bool>{true, true, false}));
    EXPECT_EQ(filterCount(), 2);
    EXPECT_EQ(page->searchView()->cubit()->state().filter, CampaignSearchFilter::active());
}

TEST_F(CampaignsPageTest, ABoundedAnswerIsTheWholeListAndScrollingToItsEndAsksNothingMore) {
    // A backend that names a larger total than the campaigns it sends.
    backend.server().override(
        "POST", "/tenants/{tenantUid}/campaigns/search",
        [](const devbackend::BackendRequest &, const devbackend::PathParams &) {
            api::CampaignListResponse answer;
            for (int i = 0; i < 40; ++i) {
                api::CampaignResponseSchema c;
                c.campaignUid = QStringLiteral("bounded-%1").arg(i);
                c.name = QStringLiteral("Campaign %1").arg(i);
                c.status = api::CampaignStatusENUM::active;
                c.type = api::CampaignTypeENUM::campaign;
                c.discountType = api::CampaignDiscountTypeENUM::qualifiedProduct;
                answer.items << c;
            }
            answer.paging = devbackend::pagingOf(120, 1, 40);
            return devbackend::ok(answer);
        },
        -1);
    ASSERT_TRUE(openPage());
    auto *list = window->findChild<PagedListView *>();
    ASSERT_TRUE(list);
    for (int i = 0; i < 10; ++i) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
        clock.advance(250);
    }
    const auto &state = page->searchView()->cubit()->state();
    EXPECT_EQ(state.status, PaginatedSearchStatus::success);
    EXPECT_TRUE(state.result.isLastPage);
    EXPECT_EQ(state.result.allItems.size(), 40);
    EXPECT_EQ(campaignSearches().size(), 1);
}

TEST_F(CampaignsPageTest, CreationAndTheCampaignDialogEachReadTheListAgainOnceClosed) {
    ASSERT_TRUE(openPage());

    // Enter on a row opens its campaign; the list is read again once it closes.
    row("campaign-active")->setFocus(Qt::OtherFocusReason);
    settle();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("CampaignOpenDialog")));
    EXPECT_EQ(window->findChild<CampaignOpenDialog *>()->cubit()->campaignUid(), "campaign-active");
    EXPECT_EQ(campaignSearches().size(), 1);
    closeCampaignDialog();
    ASSERT_TRUE(waitForSearch(2));

    // Ctrl+N, closed without a campaign: nothing opens, the list is read again.
    page->searchView()->listView()->searchField()->lineEdit()->setFocus();
    settle();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(QStringLiteral("CampaignCreateDialog")));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForSearch(3));
    settle();
    EXPECT_EQ(window->findChild<CampaignOpenDialog *>(), nullptr);
    EXPECT_EQ(window->findChild<CampaignCreateDialog *>(), nullptr);

    // A created campaign opens at once, before the list is read again.
    page->searchView()->listView()->searchField()->lineEdit()->setFocus();
    settle();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    Route *route = waitForRoute(QStringLiteral("CampaignCreateDialog"));
    ASSERT_TRUE(route);
    auto *create = qobject_cast<CampaignCreateDialog *>(route->content());
    ASSERT_TRUE(QTest::qWaitFor([&] { return create->nameField() && create->nameField()->lineEdit()->hasFocus(); }, 5000));
    settle();
    typeText(input(), QStringLiteral("Spring"));
    keyTap(input(), Qt::Key_Tab);
    typeText(input(), QStringLiteral("Spring days"));
    ASSERT_TRUE(chooseRow(create->findChild<GlobalDropDownButtonWidget<CampaignTypeENUM> *>(QStringLiteral("campaignCreateType")),
                          QStringLiteral("Campaign")));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(QStringLiteral("CampaignOpenDialog")));
    EXPECT_EQ(campaignSearches().size(), 3);
    CampaignSearch spring;
    spring.query = QStringLiteral("Spring");
    const QList<Campaign> made =
        runTask(scope->repositories().campaignRepository().searchForCampaigns(spring, backend.script().tenantUid)).items;
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(window->findChild<CampaignOpenDialog *>()->cubit()->campaignUid(), made.first().campaignUid);
    settle();
    const int beforeClose = campaignSearches().size();
    closeCampaignDialog();
    ASSERT_TRUE(waitForSearch(beforeClose + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowNames().contains("Spring"); }, 5000));
}

TEST(CampaignNameChipWidgetTest, ALongNameIsCutAfterThreeLinesBehindTheCampaignIcon) {
    QWidget box;
    auto *layout = new QVBoxLayout(&box);
    auto *chip = new CampaignNameChipWidget(QStringLiteral("A very long campaign name that goes on and on and on well "
                                                           "past any width that three short lines could ever hold"));
    layout->addWidget(chip);
    layout->addStretch(1);
    box.resize(160, 300);
    box.show();
    QCoreApplication::processEvents();
    auto *icon = chip->findChild<CampaignIconWidget *>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->text(), QString(QChar(char16_t(CampaignIconWidget::symbol))));
    const QString shown = chip->nameLabel()->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(shown.count(u'\n'), 2) << shown.toStdString();
}

} // namespace

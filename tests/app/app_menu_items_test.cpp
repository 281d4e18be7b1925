// The main menu model: the tree by extensions and handlings, the page map, the search index and
// the ranked search.
#include "app/app_menu_items.h"
#include "app/auth_fixture.h"
#include "core/app_exception.h"
#include "support/run_task.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace palvik;
using namespace palvik::test;

namespace {

Handling handling(const QString &name) {
    Handling h;
    h.name = name;
    h.handlingUid = "uid-" + name;
    return h;
}

const AppMenuItem &topLevel(const QString &title) {
    for (const AppMenuItem &item : AppMenuItems::definitions())
        if (item.title == title) return item;
    throw std::runtime_error("no top-level entry " + title.toStdString());
}

QStringList titles(const QList<AppMenuItem> &items) {
    QStringList out;
    for (const AppMenuItem &item : items) out << item.title;
    return out;
}

QStringList titles(const QList<AppMenuItemSearchResult> &results) {
    QStringList out;
    for (const AppMenuItemSearchResult &r : results) out << r.item.title;
    return out;
}

class AppMenuItemsTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        open(nlohmann::ordered_json::array({standInLink("1")}));
    }
    void setExtensions(QList<ExtensionCodeENUM> active) {
        DeviceInfo info;
        info.tenantInfo.tenantUid = "tenant-uid";
        info.tenantInfo.name = "Brenmark";
        for (ExtensionCodeENUM code : active) info.tenantInfo.extensions << TenantExtension{"x", true, code, "e"};
        // Present but switched off must not count.
        info.tenantInfo.extensions << TenantExtension{"off", false, ExtensionCodeENUM::serviceWorkshop, "f"};
        runTask(manager->setDeviceInfo(info));
    }
};

TEST_F(AppMenuItemsTest, HandlingsAreTheLastOrderHandlingChildrenAndSurviveALanguageRebuild) {
    setExtensions({});
    AppMenuItems::setMenuItems(*manager, QList<Handling>{handling("A"), handling("B")});
    EXPECT_EQ(titles(topLevel("Order handling").children),
              (QStringList{"Sold, not delivered", "Deliveries", "Customer orders", "A", "B"}));

    {
        LocalizationScope norwegian{Locale("nb")};
        AppMenuItems::setMenuItems(*manager);
        const QStringList children = titles(AppMenuItems::definitions()[1].children);
        EXPECT_EQ(children.mid(0, 2), (QStringList{"Solgt, ikke utlevert", "Leveranser"}));
        EXPECT_EQ(children.mid(3), (QStringList{"A", "B"}));
    }
    AppMenuItems::setMenuItems(*manager, QList<Handling>{});
    EXPECT_EQ(topLevel("Order handling").children.size(), 3);
}

TEST_F(AppMenuItemsTest, InactiveExtensionsGiveUnavailableButtons) {
    setExtensions({});
    AppMenuItems::setMenuItems(*manager, QList<Handling>{});
    for (const QString title : {"Campaigns", "Service"}) {
        const AppMenuItem &item = topLevel(title);
        EXPECT_EQ(item.type, AppMenuItemType::button) << title.toStdString();
        ASSERT_TRUE(item.onPressed && item.menuItemTrailingBuilder);
        std::unique_ptr<QWidget> trailing(item.menuItemTrailingBuilder(nullptr));
        auto *label = qobject_cast<QLabel *>(trailing.get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Not activated");
    }
    EXPECT_THROW(AppMenuItems::getPageNavigationItem(AppPageENUM::campaigns), AppException);
    EXPECT_THROW(AppMenuItems::getPageNavigationItem(AppPageENUM::serviceOverview), AppException);
    for (const QString query : {"Overview", "Service orders", "Shipments"})
        EXPECT_TRUE(AppMenuItems::search(query).isEmpty()) << query.toStdString();
    // The unavailable service button is itself searchable.
    EXPECT_EQ(titles(AppMenuItems::search("service")), QStringList{"Service"});
}

TEST_F(AppMenuItemsTest, ActiveExtensionsGivePagesInThePageMap) {
    setExtensions({ExtensionCodeENUM::campaign, ExtensionCodeENUM::serviceWorkshop});
    AppMenuItems::setMenuItems(*manager, QList<Handling>{});
    EXPECT_EQ(topLevel("Campaigns").type, AppMenuItemType::page);
    const AppMenuItem &service = topLevel("Service");
    EXPECT_EQ(service.type, AppMenuItemType::folder);
    EXPECT_TRUE(service.hasChildPage(AppPageENUM::serviceShipments));
    EXPECT_FALSE(service.hasChildPage(AppPageENUM::campaigns));
    EXPECT_FALSE(service.hasChildPage(std::nullopt));
    EXPECT_EQ(AppMenuItems::getPageNavigationItem(AppPageENUM::service).title, "Service orders");
    EXPECT_EQ(AppMenuItems::getPageNavigationItem(AppPageENUM::campaigns).title, "Campaigns");
    // All seventeen pages are in the map.
    for (AppPageENUM page : enumMembers<AppPageENUM>())
        EXPECT_NO_THROW(AppMenuItems::getPageNavigationItem(page)) << enumName(page).toStdString();
    EXPECT_EQ(titles(AppMenuItems::search("Shipments")), QStringList{"Shipments"});
}

TEST_F(AppMenuItemsTest, SearchRanksThenKeepsMenuOrderAndCapsAtSix) {
    setExtensions({});
    AppMenuItems::setMenuItems(*manager, QList<Handling>{});
    struct Case {
        const char *query;
        QStringList expected;
    } cases[] = {
        {"products", {"Products"}},
        {"ale", {"Sale", "Quick totals - Sales"}},
        {"s", {"Sale", "Sold, not delivered", "Suppliers", "Stock history", "Serial search", "Service"}},
        {"  Z REPORT ", {"Z Report"}},
        {"report", {"Z Report", "Cash control report"}},
        {"totals sales", {}},
        {"   ", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(titles(AppMenuItems::search(c.query)), c.expected) << c.query;

    const QList<AppMenuItemSearchResult> products = AppMenuItems::search("products");
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].item.type, AppMenuItemType::page);
    ASSERT_TRUE(products[0].parent);
    EXPECT_EQ(products[0].parent->type, AppMenuItemType::folder);
    // A top-level entry has no parent.
    EXPECT_FALSE(AppMenuItems::search("Sale")[0].parent);
}

TEST(AppMenuItemSearchResultTest, MatchRank) {
    const AppMenuItemSearchResult result{AppMenuItem::button({}, " Quick totals - Sales "), std::nullopt};
    struct Case {
        const char *query;
        int rank;
    } cases[] = {{"quick totals - sales", 0}, {"QUICK", 1}, {"tot", 2}, {"sales", 2}, {"otals", 3}, {"- s", 3},
                 {"sales quick", -1}, {"", -1}};
    for (const Case &c : cases) EXPECT_EQ(result.matchRank(c.query), c.rank) << c.query;
}

TEST_F(AppMenuItemsTest, RepeatedTitleKeepsFirstPositionWithTheLaterEntry) {
    setExtensions({});
    AppMenuItems::setMenuItems(*manager, QList<Handling>{handling("Deliveries")});
    const QStringList index = AppMenuItems::searchIndexTitles();
    EXPECT_EQ(index.mid(0, 4), (QStringList{"Sale", "Sold, not delivered", "Deliveries", "Customer orders"}));
    EXPECT_EQ(index.count("Deliveries"), 1);
    const QList<AppMenuItemSearchResult> found = AppMenuItems::search("Deliveries");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].item.type, AppMenuItemType::button);
    // The page map still has the page.
    EXPECT_EQ(AppMenuItems::getPageNavigationItem(AppPageENUM::orderHandlingDeliveries).type, AppMenuItemType::page);
}

} // namespace

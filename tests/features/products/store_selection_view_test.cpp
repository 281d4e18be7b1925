// The store selection dialog by clicks and keys to the window: the order of the list, the
// organization switch against the counts, "All" over a search, and the answers; the store and
// warehouse page holders' requests.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "features/orders/order_search_fixture.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/stores/store_pagination_cubit.h"
#include "features/stores/store_selection_view.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

Store store(const QString &uid, const QString &name, const QString &organization) {
    Store s;
    s.storeUid = uid;
    s.name = name;
    s.organizationUid = organization;
    return s;
}

class StoreSelectionViewTest : public OrderScreensFixture {
protected:
    StoreSelectionView *open(QList<QString> chosen, bool warning = false) {
        result.reset();
        const QList<Store> stores{store("b", "b", organization), store("A", "A", "other-org"), store("c", "c", organization)};
        keep([](StoreSelectionViewTest *self, QList<QString> uids, QList<Store> all, bool warn) -> QCoro::Task<> {
            auto answer = co_await openStoreSelectionDialog(self->host->page(), uids, all, "Stores", warn);
            self->result = answer;
        }(this, std::move(chosen), stores, warning));
        StoreSelectionView *view = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            view = r ? r->content()->findChild<StoreSelectionView *>() : nullptr;
            return view != nullptr;
        }, 3000));
        settle();
        return view;
    }
    static QStringList names(const QList<Store> &stores) {
        QStringList out;
        for (const Store &s : stores) out << s.name;
        return out;
    }
    static QString allText(StoreSelectionView *v) { return qobject_cast<QLabel *>(v->allRow()->row()->title())->text(); }

    std::optional<std::optional<QList<Store>>> result;
};

TEST_F(StoreSelectionViewTest, ChosenFirstThenByNameAndTheSwitchNarrowsTheListNotTheCount) {
    StoreSelectionView *view = open({"c"}, true);
    ASSERT_NE(view, nullptr);
    saveScreenshot(window.get(), QStringLiteral("StoreSelectionWithWarning"));
    EXPECT_EQ(names(view->stores()), QStringList({"c", "A", "b"}));
    EXPECT_EQ(view->confirmButton()->label(), "Confirm (1)");
    EXPECT_EQ(allText(view), "<b>All</b> (3)");

    clickOn(view->storeRows().at(1)->row()); // A, another organization's
    settle();
    clickOn(view->organizationSwitch());
    settle();
    EXPECT_EQ(names(view->filteredStores()), QStringList({"c", "b"}));
    EXPECT_EQ(allText(view), "<b>All</b> (2)");
    EXPECT_EQ(view->confirmButton()->label(), "Confirm (2)");
    EXPECT_FALSE(view->allRow()->value().value_or(true));

    clickOn(view->searchField()->lineEdit());
    settle();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(names(**result), QStringList({"c", "A"}));
}

TEST_F(StoreSelectionViewTest, AllWithASearchTogglesOnlyTheMatchesAndNothingChosenAnswersEmpty) {
    StoreSelectionView *view = open({});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->confirmButton()->isVisible());
    view->searchField()->lineEdit()->setFocus();
    typeText(input(), " B ");
    settle();
    EXPECT_EQ(names(view->filteredStores()), QStringList({"b"}));
    clickOn(view->allRow()->row());
    settle();
    EXPECT_EQ(view->selectedStoreUids(), QList<QString>({"b"}));
    EXPECT_EQ(view->allRow()->value(), std::optional<bool>(true));
    clickOn(view->allRow()->row());
    settle();
    EXPECT_TRUE(view->selectedStoreUids().isEmpty());
    EXPECT_FALSE(view->confirmButton()->isVisible());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->isEmpty());
}

} // namespace

namespace {

// The page reads as they go out: organization and paging for stores, paging for warehouses.
TEST_F(StoreSelectionViewTest, ThePageHoldersAskForTheirPagesOnly) {
    TeskalUser signedIn;
    signedIn.userName = QStringLiteral("demo");
    signedIn.tenantUid = QStringLiteral("T");
    UserManager::instance().setUser(signedIn);
    StorePaginationCubit stores(scope->repositories().storeRepository());
    WarehousePaginationCubit warehouses(QStringLiteral("S"), scope->repositories().warehouseRepository());
    backend.server().clearRequests();
    runTask(stores.onQuerySubmitted(QStringLiteral("ignored")));
    runTask(warehouses.onFetchInitialPage());
    QStringList lines;
    for (const auto &r : backend.requests()) lines << r.requestLine();
    EXPECT_EQ(lines, QStringList({QStringLiteral("GET /tenants/T/stores?storeOrganizationUid=") + organization +
                                      "&pageNumber=1&pageSize=10",
                                  "GET /tenants/T/stores/S/warehouses?pageNumber=1&pageSize=10"}));
}

} // namespace

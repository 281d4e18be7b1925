// The multi-select: chips in tick order over one list object, the menu staying open, the search
// bar from five entries, the focus row, and the customer group feed against a stand-in.
#include "core/ui/dropdowns/future_customer_group_dropdown_widget.h"
#include "core/ui/dropdowns/multi_select_dropdown_widget.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/global_error_widget.h"
#include "data/repository/customer_group_repository.h"
#include "kit_panel.h"
#include "kit_backend.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

class MultiSelectTest : public KitPanelTest {
protected:
    MultiSelectDropdownWidget<QString> *showSelect(QStringList items, QStringList selected = {}) {
        auto *select = new MultiSelectDropdownWidget<QString>(
            {.items = items,
             .selectedValues = selected,
             .itemLabel = [](const QString &s) { return s; },
             .onChanged = [this](const QList<QString> &list) { calls << &list; lists << list; },
             .searchHintText = QStringLiteral("Search")});
        show({select});
        return select;
    }
    QList<GlobalCheckboxListTileWidget *> rows(MultiSelectDropdownCore *select) {
        return select->menu()->findChildren<GlobalCheckboxListTileWidget *>();
    }
    void tick(MultiSelectDropdownCore *select, int row) {
        QTest::mouseClick(rows(select).at(row)->row(), Qt::LeftButton);
        settle();
    }

    QList<const QList<QString> *> calls;
    QList<QList<QString>> lists;
};

TEST_F(MultiSelectTest, ChipsFollowTheTickOrderOverOneListObject) {
    auto *select = showSelect({"A", "B", "C", "D"});
    EXPECT_EQ(select->faceTexts(), QStringList{"-"});
    select->openMenu();
    settle();
    tick(select, 2);
    tick(select, 0);
    tick(select, 3);
    tick(select, 0);
    ASSERT_NE(select->menu(), nullptr); // stays open while ticking
    EXPECT_EQ(select->faceTexts(), (QStringList{"C", "D"}));
    ASSERT_EQ(calls.size(), 4);
    for (const auto *list : calls) EXPECT_EQ(list, calls.first());
    EXPECT_EQ(lists.last(), (QStringList{"C", "D"}));
    saveScreenshot(select, QStringLiteral("multi_select_open"));
    tick(select, 2);
    tick(select, 3);
    EXPECT_EQ(select->faceTexts(), QStringList{"-"});
    select->closeMenu();
    settle();
    saveScreenshot(select, QStringLiteral("multi_select_closed"));
}

TEST_F(MultiSelectTest, EntriesOutsideTheItemsShowAsChipsWithNoTickedRow) {
    auto *select = showSelect({"A", "B"}, {"Z", "B"});
    EXPECT_EQ(select->faceTexts(), (QStringList{"Z", "B"}));
    select->openMenu();
    settle();
    EXPECT_EQ(rows(select).at(0)->value(), false);
    EXPECT_EQ(rows(select).at(1)->value(), true);
}

TEST_F(MultiSelectTest, FocusGoesToTheFirstTickedRowOrTheSearchField) {
    auto *four = showSelect({"A", "B", "C", "D"}, {"C"});
    four->openMenu();
    settle();
    EXPECT_EQ(four->searchField(), nullptr);
    // The focus moves after the delay; wait for it rather than a fixed time, which a loaded
    // machine may overrun.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rows(four).at(2)->row(); }, 3000));
    four->closeMenu();
    settle();

    auto *five = showSelect({"Apple", "Banana", "Cherry", "Date", "Elder"});
    five->openMenu();
    settle();
    ASSERT_NE(five->searchField(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == five->searchField(); }, 3000));
    five->searchField()->setText(QStringLiteral("AN"));
    QStringList visible;
    for (auto *row : rows(five))
        if (!row->isHidden()) visible << row->findChild<QLabel *>()->text();
    EXPECT_EQ(visible, QStringList{"Banana"});
    five->closeMenu();
    settle();
    five->openMenu();
    settle();
    EXPECT_TRUE(five->searchField()->text().isEmpty());
}

const QByteArray groupsPage = R"({"items":[{"customerGroupUid":"g1","name":"Gold","createdBy":"u","createdAt":"2024-01-01T00:00:00Z","lastModifiedBy":"u","lastModifiedAt":"2024-01-01T00:00:00Z"},)"
             R"({"customerGroupUid":"g2","name":"Staff","createdBy":"u","createdAt":"2024-01-01T00:00:00Z","lastModifiedBy":"u","lastModifiedAt":"2024-01-01T00:00:00Z"}],)"
             R"("paging":{"pageNumber":1,"pageSize":2,"totalCount":2}})";

class CustomerGroupMultiSelectTest : public MultiSelectTest {
protected:
    void SetUp() override {
        MultiSelectTest::SetUp();
        backend.install();
    }
    void TearDown() override {
        MultiSelectTest::TearDown();
        backend.uninstall();
    }

    KitBackend backend;
    StandInServer &server = backend.server;
};

TEST_F(CustomerGroupMultiSelectTest, ReadsTheGroupsOnceByName) {
    server.setFallback(ScriptedAnswer::json(200, groupsPage));
    CustomerGroupRepository groups(backend.api());
    auto *widget = new FutureCustomerGroupMultiselectDropdownWidget(groups, {.selectedCustomerGroupUids = {"g2"}});
    show({widget});
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->dropDown() != nullptr; }, 5000));
    settle();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().path.contains(QStringLiteral("tenant-1")));
    EXPECT_EQ(server.requests().first().query, QStringLiteral("sortBy=name"));
    EXPECT_EQ(widget->dropDown()->faceTexts(), QStringList{"Staff"});
}

TEST_F(CustomerGroupMultiSelectTest, TheSingleChoiceReadsTheSameWayAndPicksTheGivenGroup) {
    server.setFallback(ScriptedAnswer::json(200, groupsPage));
    CustomerGroupRepository groups(backend.api());
    auto *dropdown = new FutureCustomerGroupDropdownWidget(groups, {.selectedCustomerGroupUid = QStringLiteral("g1")});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    EXPECT_EQ(server.requests().first().query, QStringLiteral("sortBy=name"));
    EXPECT_EQ(dropdown->dropDown()->face()->text(), QStringLiteral("Gold"));
}

TEST_F(CustomerGroupMultiSelectTest, AFailedReadShowsTheErrorView) {
    server.setFallback(ScriptedAnswer::json(500, "{}"));
    CustomerGroupRepository groups(backend.api());
    auto *widget = new FutureCustomerGroupMultiselectDropdownWidget(groups, {});
    show({widget});
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->findChild<GlobalErrorWidget *>() != nullptr; }, 5000));
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Could not load customer groups")));
    EXPECT_EQ(widget->dropDown(), nullptr);
}

} // namespace

// The items action holder: derived lists, toggling one line and all lines, refusals and a
// toggle made while another waits.
#include "data/models/order/order_item.h"
#include "items_action_fakes.h"
#include "support/run_task.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

std::vector<bool> selection(const PickCubit &c) {
    std::vector<bool> out;
    for (const PickLine &l : c.state().allItems)
        out.push_back(l.isSelected());
    return out;
}

TEST(ItemsActionCubitTest, DerivedListsCountEveryLineButSelectOnlySelectableOnes) {
    PickCubit c({line("a", 0, true, true), line("b", 100, false), line("c", 50, true, true)});
    const PickState &s = c.state();
    EXPECT_TRUE(s.selectableItems().empty());
    EXPECT_FALSE(s.isAllSelected());
    EXPECT_FALSE(s.isAllFullySelected());
    // Finished and not allowed lines count as selected.
    EXPECT_TRUE(s.isAnySelected());
    EXPECT_EQ(s.finishedItemsCount(), 2);
    EXPECT_EQ(s.unfinishedItems().size(), 1u);
    EXPECT_EQ(s.visibleItems().size(), 3u);

    int changes = 0;
    QObject::connect(&c, &CubitBase::changed, [&] { ++changes; });
    c.onItemSelectionToggledAll();
    EXPECT_EQ(changes, 0);

    c.onToggleHideAllFinishedItems();
    EXPECT_EQ(c.state().visibleItems().size(), 1u);
    EXPECT_EQ(c.state().selectedItems().size(), 2u);
    EXPECT_FALSE(c.state().getItem("x").has_value());
    EXPECT_EQ(c.getUpdatedItems("x", line("x", 100)), c.state().allItems);
}

TEST(ItemsActionCubitTest, ToggleOneLine) {
    PickCubit c({line("a"), line("b", 100, false), line("c", 0, true, true), line("d", 30)});
    c.subclassCalls = 0;
    c.onItemSelectionToggled("b");
    c.onItemSelectionToggled("c");
    c.onItemSelectionToggled("nothing");
    EXPECT_EQ(c.subclassCalls, 0);

    c.onItemSelectionToggled("a");
    c.onItemSelectionToggled("d"); // selected: toggled off
    EXPECT_EQ(c.updates, (QStringList{"a=100", "d=0"}));
    EXPECT_EQ(selection(c), (std::vector<bool>{true, true, false, false}));

    int changes = 0;
    QObject::connect(&c, &CubitBase::changed, [&] { ++changes; });
    c.refused << "a";
    c.onItemSelectionToggled("a");
    EXPECT_EQ(changes, 0);
}

TEST(ItemsActionCubitTest, ToggleAllMarksInOrderReappliesAndUnmarks) {
    PickCubit c({line("a", 40), line("b"), line("n", 0, false), line("c", 100)});
    c.onItemSelectionToggledAll();
    EXPECT_EQ(c.updates, (QStringList{"a=100", "b=100", "c=100"}));
    EXPECT_TRUE(c.state().isAllFullySelected());

    c.updates.clear();
    c.onItemSelectionToggledAll();
    EXPECT_EQ(c.updates, (QStringList{"a=0", "b=0", "c=0"}));
    EXPECT_FALSE(c.state().isAnySelected());
}

TEST(ItemsActionCubitTest, ARefusalAbandonsTheWholeToggleAll) {
    PickCubit c({line("a"), line("b"), line("c")});
    c.refused << "b";
    int changes = 0;
    QObject::connect(&c, &CubitBase::changed, [&] { ++changes; });
    c.onItemSelectionToggledAll();
    EXPECT_EQ(c.updates, (QStringList{"a=100", "b=100"}));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(c.state().isAnySelected());
    EXPECT_FALSE(c.isTogglingAll());
}

TEST(ItemsActionCubitTest, TogglesWhileAToggleAllWaitsAreIgnored) {
    PickCubit c({line("a"), line("b")});
    c.hold = true;
    auto pending = c.onItemSelectionToggledAll();
    EXPECT_TRUE(c.isTogglingAll());
    c.onItemSelectionToggled("b");
    c.onItemSelectionToggledAll();
    EXPECT_EQ(c.updates, QStringList{"a=100"});
    c.hold = false;
    c.gate.release();
    settle();
    EXPECT_EQ(c.updates, (QStringList{"a=100", "b=100"}));
    EXPECT_FALSE(c.isTogglingAll());
    EXPECT_EQ(selection(c), (std::vector<bool>{true, true}));

    // Afterwards single toggles work again.
    c.onItemSelectionToggled("b");
    EXPECT_EQ(selection(c), (std::vector<bool>{true, false}));
}

TEST(ItemsActionCubitTest, ASingleToggleReplacesItsLineInTheListCurrentWhenItsWaitEnds) {
    PickCubit c({line("a"), line("b")});
    c.hold = true;
    auto pending = c.onItemSelectionToggled("a");
    c.hold = false;
    c.onItemSelectionToggled("b");
    EXPECT_EQ(selection(c), (std::vector<bool>{false, true}));
    c.gate.release();
    settle();
    EXPECT_EQ(selection(c), (std::vector<bool>{true, true}));
}

} // namespace

namespace {

struct FakeGtinCheck : GtinCheckService {
    QStringList asked;
    QCoro::Task<std::optional<bool>> requestCheck(const OrderItem &orderItem) override {
        asked << orderItem.orderItemUid;
        co_return false;
    }
};

TEST(ItemsActionCubitTest, PromptsGoThroughTheInstalledServiceAndAreCancelledWithoutOne) {
    PickCubit c;
    OrderItem item;
    item.orderItemUid = QStringLiteral("oi-1");
    EXPECT_EQ(runTask(c.requestGtinCheck(item)), std::nullopt);
    EXPECT_FALSE(runTask(c.requestSerialnumber({.productUid = QStringLiteral("p")})).isValid());
    FakeGtinCheck fake;
    ItemsActionServices::installGtinCheck(&fake);
    EXPECT_EQ(runTask(c.requestGtinCheck(item)), std::optional<bool>(false));
    ItemsActionServices::installGtinCheck(nullptr);
    EXPECT_EQ(fake.asked, QStringList{QStringLiteral("oi-1")});
}

} // namespace

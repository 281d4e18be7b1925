// The product group and brand state holders: the filter panels' debounced searches and start-up
// expansion, and the group picker's tri-state choice, its preselection and its search.
#include "features/brands/brand_filter_search_cubit.h"
#include "features/product_groups/product_group_filter_search_cubit.h"
#include "features/product_groups/product_group_selection_cubit.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

ProductGroup group(const QString &uid, const QString &name, const QString &parent = {}) {
    ProductGroup g;
    g.productGroupUid = uid;
    g.name = name;
    g.parentUid = parent;
    return g;
}

QStringList namesOf(const QList<ProductGroup> &groups) {
    QStringList out;
    for (const ProductGroup &g : groups) out << g.name;
    return out;
}

QStringList uidsOf(const QList<ProductGroup> &groups) {
    QStringList out;
    for (const ProductGroup &g : groups) out << g.productGroupUid;
    return out;
}

// TV stands (root), Electronics (root) > TV > TV remotes, Audio (root) > Speakers.
QList<ProductGroup> shopTree() {
    return {group("s", "TV stands"), group("e", "Electronics"), group("tv", "TV", "e"),
            group("r", "TV remotes", "tv"), group("a", "Audio"), group("sp", "Speakers", "a")};
}

// P with children A and B; A holds A1; Q a lone root.
QList<ProductGroup> pickerTree() {
    return {group("P", "Parent"), group("A", "Alpha", "P"), group("B", "Beta", "P"), group("A1", "Alpha one", "A"),
            group("Q", "Quiet")};
}

TEST(ProductGroupFilterSearchCubitTest, SearchWaitsForTheQuietAndTakesTheHighestMatchOfEveryBranch) {
    FakeTimeSource clock;
    ProductGroupFilterSearchCubit cubit(shopTree(), {});
    EXPECT_TRUE(cubit.state().expandedGroups.isEmpty());
    EXPECT_EQ(cubit.state().filteredItems.size(), 6);

    cubit.onSearchTextChanged("t");
    clock.advance(150);
    cubit.onSearchTextChanged("tv");
    EXPECT_EQ(cubit.state().searchText, "tv");
    clock.advance(199);
    EXPECT_EQ(cubit.state().filteredItems.size(), 6);
    clock.advance(1);
    // TV remotes sits under the match TV and is not searched; Electronics itself does not match.
    EXPECT_EQ(namesOf(cubit.state().filteredItems), QStringList({"TV stands", "TV"}));
    EXPECT_EQ(cubit.state().expandedGroups,
              QSet<QString>({ProductGroupFilterSearchCubit::mainExpansionKey, "s", "e", "tv", "r", "a", "sp"}));

    // Clearing lists everything again at once and leaves the branches open.
    cubit.onSearchTextChanged("");
    EXPECT_EQ(cubit.state().filteredItems.size(), 6);
    EXPECT_TRUE(cubit.state().searchText.isEmpty());
    EXPECT_TRUE(cubit.isMainExpanded());
}

TEST(ProductGroupFilterSearchCubitTest, BlanksShowAllAtOnceAndATrailingBlankMustMatch) {
    FakeTimeSource clock;
    ProductGroupFilterSearchCubit cubit(shopTree(), {});
    cubit.onSearchTextChanged("tv");
    cubit.onSearchTextChanged("  ");
    EXPECT_EQ(cubit.state().filteredItems.size(), 6);
    EXPECT_TRUE(cubit.state().searchText.isEmpty());
    clock.advance(500);
    EXPECT_EQ(cubit.state().filteredItems.size(), 6);

    cubit.onSearchTextChanged("tv ");
    clock.advance(200);
    EXPECT_EQ(namesOf(cubit.state().filteredItems), QStringList({"TV stands", "TV remotes"}));
}

TEST(ProductGroupFilterSearchCubitTest, ASelectedLeafOpensThePanelAndTheWayDownToIt) {
    FakeTimeSource clock;
    ProductGroupFilterSearchCubit cubit(shopTree(), {group("r", "TV remotes", "tv")});
    EXPECT_EQ(cubit.state().expandedGroups,
              QSet<QString>({ProductGroupFilterSearchCubit::mainExpansionKey, "r", "tv", "e"}));
    cubit.toggleMainExpansion();
    EXPECT_FALSE(cubit.isMainExpanded());
    cubit.toggleExpansion("e");
    EXPECT_EQ(cubit.state().expandedGroups, QSet<QString>({"r", "tv"}));
}

TEST(BrandFilterSearchCubitTest, OpensWithASelectionAndMatchesTheUntrimmedText) {
    FakeTimeSource clock;
    auto brand = [](const QString &uid, const QString &name) {
        Brand b;
        b.brandUid = uid;
        b.name = name;
        return b;
    };
    const QList<Brand> brands{brand("1", "Nordic Sound"), brand("2", "Sounder"), brand("3", "Lumen")};
    EXPECT_FALSE(BrandFilterSearchCubit(brands, {}).state().isExpanded);

    BrandFilterSearchCubit cubit(brands, {"3"});
    EXPECT_TRUE(cubit.state().isExpanded);
    cubit.onSearchTextChanged("SOUND");
    clock.advance(199);
    EXPECT_EQ(cubit.state().filteredItems.size(), 3);
    clock.advance(1);
    ASSERT_EQ(cubit.state().filteredItems.size(), 2);
    EXPECT_EQ(cubit.state().filteredItems.at(1).name, "Sounder");
    cubit.onSearchTextChanged("c sound");
    clock.advance(200);
    ASSERT_EQ(cubit.state().filteredItems.size(), 1);
    EXPECT_EQ(cubit.state().filteredItems.at(0).name, "Nordic Sound");
    cubit.onSearchTextChanged(" ");
    EXPECT_EQ(cubit.state().filteredItems, brands);
    cubit.toggleExpansion();
    EXPECT_FALSE(cubit.state().isExpanded);
}

// The picker's ticks, applied in order; the state afterwards.
struct SelectionCase {
    const char *name;
    QStringList preselected;
    QStringList ticks;
    QStringList selected;   // in state order
    QStringList submitted;  // selectedGroupNodes
    QStringList partial;    // partly ticked, among P, A, B, A1, Q
};

class ProductGroupSelectionTableTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ProductGroupSelectionTableTest, TicksAndTheAnswer) {
    const SelectionCase &c = GetParam();
    ProductGroupSelectionCubit cubit(pickerTree(), c.preselected);
    const QList<ProductGroup> all = pickerTree();
    for (const QString &uid : c.ticks) cubit.toggleSelection(*cubit.tree().byUid(uid));
    EXPECT_EQ(uidsOf(cubit.state().selectedGroups), c.selected);
    EXPECT_EQ(uidsOf(cubit.selectedGroupNodes()), c.submitted);
    QStringList partial;
    for (const ProductGroup &g : all)
        if (cubit.isPartiallySelected(g)) partial << g.productGroupUid;
    EXPECT_EQ(partial, c.partial);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductGroupSelectionTableTest,
    ::testing::Values(
        SelectionCase{"TickParentTakesBranch", {}, {"P"}, {"P", "A", "B", "A1"}, {"P"}, {}},
        SelectionCase{"UntickChildLeavesParentPartly", {}, {"P", "A"}, {"P", "B"}, {"B"}, {"P"}},
        SelectionCase{"TickChildAgainCompletesParent", {}, {"P", "A", "A"}, {"P", "B", "A", "A1"}, {"P"}, {}},
        SelectionCase{"TickPartlyChosenParentClearsBranch", {}, {"P", "A", "P"}, {}, {}, {}},
        SelectionCase{"LeafCompletesParentAndGrandparent", {}, {"B", "A1"}, {"B", "A1", "A", "P"}, {"P"}, {}},
        SelectionCase{"LastDescendantGoneTakesAncestorsOut", {}, {"A1", "A1"}, {}, {}, {}},
        SelectionCase{"UnselectedWithChosenGrandchildIsPartly", {}, {"A1"}, {"A1", "A"}, {"A"}, {"P"}},
        SelectionCase{"PreselectionBringsSubtreeUnknownIgnored", {"A", "nope"}, {}, {"A", "A1"}, {"A"}, {"P"}},
        SelectionCase{"PreselectedRootTakesAll", {"Q", "P"}, {}, {"P", "Q", "A", "B", "A1"}, {"P", "Q"}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProductGroupSelectionCubitTest, PreselectionOpensTheWayDownOnly) {
    EXPECT_TRUE(ProductGroupSelectionCubit(pickerTree(), {"P"}).state().expandedGroups.isEmpty());
    EXPECT_EQ(ProductGroupSelectionCubit(pickerTree(), {"A1"}).state().expandedGroups, QList<QString>({"A", "P"}));
}

TEST(ProductGroupSelectionCubitTest, SearchShowsMatchesWithTheirAncestorsAndRestoresTheExpansion) {
    ProductGroupSelectionCubit cubit(pickerTree(), {});
    cubit.toggleExpansion(*cubit.tree().byUid("P"));
    cubit.onSearchTextChanged("  ALPHA ONE ");
    EXPECT_EQ(cubit.state().searchText, "ALPHA ONE");
    EXPECT_EQ(cubit.state().searchMatchingUids, QSet<QString>({"A1", "A", "P"}));
    EXPECT_EQ(QSet<QString>(cubit.state().expandedGroups.cbegin(), cubit.state().expandedGroups.cend()),
              QSet<QString>({"A", "P"}));
    EXPECT_EQ(uidsOf(cubit.visibleRootGroups()), QStringList({"P"}));
    EXPECT_EQ(uidsOf(cubit.getVisibleChildren(*cubit.tree().byUid("P"))), QStringList({"A"}));

    // A choice and an opened branch while searching: the choice stays, the expansion goes back.
    cubit.toggleSelection(*cubit.tree().byUid("A1"));
    cubit.toggleExpansion(*cubit.tree().byUid("A1"));
    cubit.onSearchTextChanged("alpha");
    cubit.onSearchTextChanged("");
    EXPECT_EQ(cubit.state().expandedGroups, QList<QString>({"P"}));
    EXPECT_TRUE(cubit.state().searchMatchingUids.isEmpty());
    EXPECT_EQ(uidsOf(cubit.visibleRootGroups()), QStringList({"P", "Q"}));
    EXPECT_EQ(uidsOf(cubit.state().selectedGroups), QStringList({"A1", "A"}));
}

} // namespace

// A campaign's selection by keys and clicks against the stand-in: the list's rows and columns in
// a draft and an active campaign, the include picker of products with its blocked rows and chips,
// the product group choice as additions then removals, removing one row with Ctrl+X, ticking
// every row, and removing the ticked rows of both inclusions in one request.
#include "campaign_fixture.h"

#include "core/ui/global_button_options.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/store_repository.h"
#include "features/brands/brand_search_view.h"
#include "features/product_groups/product_group_selection_view.h"
#include "features/products/search/product_search_view.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "pages/campaigns/campaign_open/campaign_select_products_button_widget.h"
#include "pages/campaigns/campaign_open/campaign_selection_item_list_widget.h"

#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;
using nlohmann::ordered_json;

namespace {

class CampaignSelectionTest : public CampaignFixture {
protected:
    // The campaign's page: the include and exclude buttons above the list, under one state holder.
    void show(const QString &campaignUid) {
        auto *page = new QWidget;
        Repositories &r = scope->repositories();
        cubit = new CampaignOpenCubit(r.campaignRepository(), r.productGroupRepository(), r.storeRepository(),
                                      campaignUid, page);
        host->setPage(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().campaignData.isComplete(); }, 5000));
        const bool editable = cubit->state().canEditCampaignSelectionItems();
        auto *column = new QVBoxLayout(page);
        include = new CampaignSelectProductsButtonWidget(CampaignSelectionItemInclusionENUM::include, true, !editable, page);
        exclude = new CampaignSelectProductsButtonWidget(CampaignSelectionItemInclusionENUM::exclude, false, !editable, page);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(include);
        buttons->addWidget(exclude);
        buttons->addStretch(1);
        column->addLayout(buttons);
        list = new CampaignSelectionItemListWidget(page);
        column->addWidget(list, 1);
        page->show();
        settle();
    }
    QList<GlobalListItem *> rows() {
        settle();
        return list->rows();
    }
    GlobalListItem *rowOf(const QString &uid) {
        for (GlobalListItem *row : rows())
            if (row->property("itemUid").toString() == uid) return row;
        return nullptr;
    }
    static QStringList labelsIn(QWidget *w) {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (!l->text().isEmpty()) out << l->text();
        return out;
    }
    // Presses the button, then the entry of its menu, and waits for the picker of that name.
    Route *openPicker(CampaignSelectProductsButtonWidget *button, int entry, const QString &routeName) {
        button->button()->setFocus();
        keyTap(input(), Qt::Key_Return);
        settle();
        for (int i = 0; i < entry; ++i) keyTap(input(), Qt::Key_Down);
        keyTap(input(), Qt::Key_Return);
        return waitForRoute(routeName);
    }
    QList<ordered_json> selectionBodies() const {
        QList<ordered_json> out;
        for (const auto &r : requestsTo("POST", "/campaigns/" + cubit->campaignUid() + "/selections")) out << orderedBody(r);
        return out;
    }
    bool idle() const {
        const CampaignOpenState &s = cubit->state();
        return !s.productCreateSelectionState.isInProgress() && !s.productDeleteIncludeSelectionState.isInProgress();
    }

    CampaignOpenCubit *cubit = nullptr;
    CampaignSelectProductsButtonWidget *include = nullptr;
    CampaignSelectProductsButtonWidget *exclude = nullptr;
    CampaignSelectionItemListWidget *list = nullptr;
};

TEST_F(CampaignSelectionTest, ADraftListsItsSixBlocksWithBoxesAndSkuCopyForIncludedProducts) {
    show(QStringLiteral("campaign-draft"));
    const QList<GlobalListItem *> shown = rows();
    ASSERT_EQ(shown.size(), 7);
    QStringList uids;
    for (GlobalListItem *row : shown) uids << row->property("itemUid").toString();
    EXPECT_EQ(uids, QStringList({backend.tenant().products.at(0).record.productUid, backend.tenant().products.at(1).record.productUid,
                                 backend.tenant().products.at(2).record.productUid, "dev-brand-nordic", "dev-brand-budget",
                                 backend.tenant().groups.at(0).productGroupUid, backend.tenant().groups.at(1).productGroupUid}));
    // Included product: SKU and its copy button; excluded product: none.
    EXPECT_TRUE(labelsIn(shown.at(0)).contains(backend.tenant().products.at(0).record.sku));
    EXPECT_NE(shown.at(0)->findChild<GlobalCopyToClipboardButton *>(), nullptr);
    EXPECT_FALSE(labelsIn(shown.at(2)).contains(backend.tenant().products.at(2).record.sku));
    EXPECT_EQ(shown.at(2)->findChild<GlobalCopyToClipboardButton *>(), nullptr);
    EXPECT_TRUE(labelsIn(shown.at(2)).contains("Excluded"));
    EXPECT_TRUE(labelsIn(shown.at(3)).contains("Brand"));
    EXPECT_TRUE(labelsIn(shown.at(5)).contains("Product group"));
    for (GlobalListItem *row : shown) {
        EXPECT_TRUE(row->args().selectable);
        EXPECT_EQ(row->actionButtons().size(), 1u);
    }
    EXPECT_NE(list->header()->selectAllBox(), nullptr);
    EXPECT_TRUE(labelsIn(list->header()).contains("Item code"));
    EXPECT_FALSE(include->button()->isButtonDisabled());
    saveScreenshot(window.get(), QStringLiteral("CampaignSelectionListDraft"));
}

TEST_F(CampaignSelectionTest, AnActiveCampaignsListHasNoBoxesNorDeleteAndItsButtonsAreOff) {
    show(QStringLiteral("campaign-active"));
    const QList<GlobalListItem *> shown = rows();
    ASSERT_EQ(shown.size(), 2);
    for (GlobalListItem *row : shown) {
        EXPECT_FALSE(row->args().selectable);
        EXPECT_TRUE(row->actionButtons().empty());
    }
    EXPECT_EQ(list->header()->selectAllBox(), nullptr);
    EXPECT_TRUE(include->button()->isButtonDisabled());
    EXPECT_TRUE(exclude->button()->isButtonDisabled());
    shown.first()->setFocus();
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(selectionBodies().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("CampaignSelectionListActive"));
}

TEST_F(CampaignSelectionTest, TheProductPickerBlocksChosenProductsAndSendsTheTickedOnes) {
    show(QStringLiteral("campaign-draft"));
    Route *picker = openPicker(include, 0, QStringLiteral("ProductSearchSelectDialog"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(labelsIn(picker->content()).contains("Include products"));
    ProductSearchView *view = picker->content()->findChild<ProductSearchView *>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    typeText(input(), QStringLiteral("coffee"));
    clock.advance(500);
    const QString included = productUid(productName(0)), fresh = productUid(QStringLiteral("Coffee filters no. 4"));
    const auto productRow = [&](const QString &uid) -> GlobalListItem * {
        for (GlobalListItem *row : view->findChildren<GlobalListItem *>(QStringLiteral("productRow")))
            if (row->isVisible() && row->property("productUid").toString() == uid) return row;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return productRow(included) && productRow(fresh); }, 5000));
    settle();
    EXPECT_TRUE(productRow(included)->args().selectionDisabled);
    EXPECT_TRUE(labelsIn(productRow(included)).contains("Included"));
    EXPECT_FALSE(labelsIn(productRow(fresh)).contains("Included"));
    EXPECT_FALSE(labelsIn(productRow(fresh)).contains("Excluded"));
    saveScreenshot(window.get(), QStringLiteral("CampaignIncludeProductsPicker"));
    // Two products ticked with Space, then Ctrl+Enter.
    // A ticked row is made anew, and rows made before stay hidden until they are deleted: the
    // shown rows are looked up again before each tick.
    QStringList ticked;
    while (ticked.size() < 2) {
        GlobalListItem *next = nullptr;
        for (GlobalListItem *row : view->findChildren<GlobalListItem *>(QStringLiteral("productRow")))
            if (row->isVisible() && !row->args().selectionDisabled &&
                !ticked.contains(row->property("productUid").toString())) {
                next = row;
                break;
            }
        ASSERT_NE(next, nullptr);
        ticked << next->property("productUid").toString();
        next->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_Space);
        settle();
        // The focus stays on the ticked product.
        const GlobalListItem *focused = productRow(ticked.last());
        EXPECT_TRUE(focused && (focused->hasFocus() || focused->isAncestorOf(QApplication::focusWidget())));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().selectedItems.size() == 2; }, 2000));
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectionBodies().size() == 1 && idle(); }, 5000));
    const ordered_json expected = {{"create", {{"include", {{"productUids", {ticked[0].toStdString(), ticked[1].toStdString()}}}}}}};
    EXPECT_EQ(selectionBodies().first(), expected) << selectionBodies().first().dump();
    EXPECT_TRUE(cubit->state().productCreateSelectionState.isComplete());
    EXPECT_EQ(cubit->state().includedProductUids().size(), 4);
}

TEST_F(CampaignSelectionTest, PickerTitlesNameTheInclusionAndTheKind) {
    show(QStringLiteral("campaign-draft"));
    EXPECT_EQ(include->pickerTitle(CampaignSelectionItemTypeENUM::product), "Include products");
    EXPECT_EQ(exclude->pickerTitle(CampaignSelectionItemTypeENUM::brand), "Exclude brands");
    EXPECT_EQ(include->pickerTitle(CampaignSelectionItemTypeENUM::productGroup), "Include product groups");
    Route *brands = openPicker(exclude, 2, QStringLiteral("BrandSearchSelectDialog"));
    ASSERT_NE(brands, nullptr);
    EXPECT_TRUE(labelsIn(brands->content()).contains("Exclude brands"));
    saveScreenshot(window.get(), QStringLiteral("CampaignExcludeBrandsPicker"));
    keyTap(input(), Qt::Key_Escape);
    settle();
    Route *groups = openPicker(include, 1, QStringLiteral("ProductGroupSelectionDialog"));
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(labelsIn(groups->content()).contains("Include product groups"));
    saveScreenshot(window.get(), QStringLiteral("CampaignIncludeProductGroupsPicker"));
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(selectionBodies().isEmpty());
}

TEST_F(CampaignSelectionTest, AGroupChoiceAddsTheNewThenRemovesTheDroppedAndTheSameChoiceSendsNothing) {
    show(QStringLiteral("campaign-draft"));
    const QString kept = backend.tenant().groups.at(0).productGroupUid; // included now
    const QString added = backend.tenant().groups.at(2).productGroupUid;
    // The picker starts with the included group ticked, the excluded one neither ticked nor blocked.
    Route *picker = openPicker(include, 1, QStringLiteral("ProductGroupSelectionDialog"));
    ASSERT_NE(picker, nullptr);
    auto *view = picker->content()->findChild<ProductGroupSelectionView *>();
    ASSERT_NE(view, nullptr);
    QStringList tickedAtStart;
    for (ProductGroupSelectionRow *row : view->rootRows())
        if (row->box()->value() == std::optional<bool>(true)) tickedAtStart << row->group().productGroupUid;
    EXPECT_EQ(tickedAtStart, QStringList{kept});
    keyTap(input(), Qt::Key_Escape);
    settle();

    // One ticked, the other unticked: the addition, then after its answer the removal.
    backend.server().clearRequests();
    cubit->onAddItemsToCampaignSelection(CampaignSelectionItemInclusionENUM::include, CampaignSelectionItemTypeENUM::productGroup,
                                         {added});
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectionBodies().size() == 2 && idle(); }, 5000));
    EXPECT_EQ(selectionBodies().at(0), ordered_json({{"create", {{"include", {{"productGroupUids", {added.toStdString()}}}}}}}));
    EXPECT_EQ(selectionBodies().at(1), ordered_json({{"delete", {{"include", {{"productGroupUids", {kept.toStdString()}}}}}}}));
    EXPECT_EQ(cubit->state().includedProductGroupUids(), QList<QString>{added});

    backend.server().clearRequests();
    cubit->onAddItemsToCampaignSelection(CampaignSelectionItemInclusionENUM::include, CampaignSelectionItemTypeENUM::productGroup,
                                         {added});
    settle();
    EXPECT_TRUE(selectionBodies().isEmpty());
}

TEST_F(CampaignSelectionTest, CtrlXRemovesThatRowAndSelectAllTicksEveryRowThenNone) {
    show(QStringLiteral("campaign-draft"));
    GlobalListItem *brand = rowOf(QStringLiteral("dev-brand-budget"));
    ASSERT_NE(brand, nullptr);
    brand->setFocus();
    QCoreApplication::processEvents();
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectionBodies().size() == 1 && idle(); }, 5000));
    EXPECT_EQ(selectionBodies().first(), ordered_json({{"delete", {{"exclude", {{"brandUids", {"dev-brand-budget"}}}}}}}));
    ASSERT_EQ(rows().size(), 6);
    EXPECT_EQ(rowOf(QStringLiteral("dev-brand-budget")), nullptr);

    clickOn(list->header()->selectAllBox());
    settle();
    EXPECT_EQ(cubit->state().selectedCampaignSelectionItems.size(), 6);
    EXPECT_TRUE(cubit->state().isAllCampaignSelectionItemsSelected());
    for (GlobalListItem *row : rows()) EXPECT_EQ(row->args().selected, std::optional<bool>(true));
    clickOn(list->header()->selectAllBox());
    settle();
    EXPECT_TRUE(cubit->state().selectedCampaignSelectionItems.isEmpty());
    EXPECT_FALSE(cubit->state().isAllCampaignSelectionItemsSelected());
}

TEST_F(CampaignSelectionTest, DeleteSelectedSendsBothInclusionsInOneRequestAndAFailureKeepsTheTicks) {
    show(QStringLiteral("campaign-draft"));
    const QString product = backend.tenant().products.at(0).record.productUid;
    const QString group = backend.tenant().groups.at(1).productGroupUid;
    for (const QString &uid : {product, QStringLiteral("dev-brand-budget"), group}) {
        GlobalListItem *row = rowOf(uid);
        ASSERT_NE(row, nullptr);
        row->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_Space);
        settle();
    }
    ASSERT_EQ(cubit->state().selectedCampaignSelectionItems.size(), 3);
    const ordered_json expected = {
        {"delete",
         {{"include", {{"productGroupUids", ordered_json::array()}, {"brandUids", ordered_json::array()}, {"productUids", {product.toStdString()}}}},
          {"exclude",
           {{"productGroupUids", {group.toStdString()}}, {"brandUids", {"dev-brand-budget"}}, {"productUids", ordered_json::array()}}}}}};

    backend.failNext("POST", "/tenants/{tenantUid}/campaigns/{campaignUid}/selections", 500, "ErrDown", "Try later");
    backend.server().clearRequests();
    cubit->onDeleteSelectedItemsFromSelection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().productDeleteIncludeSelectionState.isError(); }, 5000));
    EXPECT_EQ(cubit->state().productDeleteIncludeSelectionState.error, std::optional<QString>("Try later"));
    EXPECT_EQ(cubit->state().selectedCampaignSelectionItems.size(), 3);
    EXPECT_EQ(rows().size(), 7);

    backend.server().clearRequests();
    cubit->onDeleteSelectedItemsFromSelection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().productDeleteIncludeSelectionState.isComplete(); }, 5000));
    ASSERT_EQ(selectionBodies().size(), 1);
    EXPECT_EQ(selectionBodies().first(), expected) << selectionBodies().first().dump();
    EXPECT_TRUE(cubit->state().selectedCampaignSelectionItems.isEmpty());
    EXPECT_EQ(rows().size(), 4);
}

} // namespace

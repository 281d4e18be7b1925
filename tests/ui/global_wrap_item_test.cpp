// Touch tiles, keys and clicks sent to the window: sizes by type, Space on a selectable tile
// runs the tap and presses any other, Ctrl+I and the information button run the option, and
// neither corner takes focus or clicks of its own; the quick-sale product body's campaign.
#include "core/keys/key_router.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "data/models/category/category.h"
#include "data/models/product/store_product.h"
#include "field_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalWrapItemTest : public EnglishUiTest {};

StoreProduct product(const QString &name, qint64 price, const QString &campaign = {}) {
    StoreProduct p;
    p.name = name;
    p.hasStoreDetails = true;
    p.storeProductDetails.price = price;
    p.storeProductDetails.campaignName = campaign;
    return p;
}

TEST_F(GlobalWrapItemTest, SizesFollowTheTypeAndStayFixed) {
    struct Case {
        WrapItemTypeENUM type;
        QSize size;
    };
    const Case cases[] = {{WrapItemTypeENUM::feature, {200, 120}},
                          {WrapItemTypeENUM::quickSale, {180, 160}},
                          {WrapItemTypeENUM::orderItemAddon, {240, 120}},
                          {WrapItemTypeENUM::storeProduct, {180, 120}},
                          {WrapItemTypeENUM::orderHandling, {180, 100}}};
    for (const Case &c : cases) {
        GlobalWrapItem tile({.type = c.type, .child = new QLabel(QStringLiteral("T"))});
        EXPECT_EQ(tile.size(), c.size) << int(c.type);
        EXPECT_EQ(tile.minimumSize(), c.size);
        EXPECT_EQ(tile.maximumSize(), c.size);
    }
    // The body's labels draw in their own text colour, not the button text colour.
    auto *label = new QLabel(QStringLiteral("T"));
    GlobalWrapItem tile({.child = label});
    EXPECT_EQ(label->foregroundRole(), QPalette::WindowText);
}

TEST_F(GlobalWrapItemTest, SpaceEnterAndTheOptionKey) {
    struct Case {
        const char *name;
        std::optional<bool> selected;
    };
    const Case cases[] = {{"selectable", false}, {"plain", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0, options = 0, outer = 0;
        auto *tile = new GlobalWrapItem({.type = WrapItemTypeENUM::quickSale,
                                         .child = new QLabel(QStringLiteral("Coffee")),
                                         .onTap = [&] { ++taps; },
                                         .onOption = [&] { ++options; },
                                         .selected = c.selected});
        QWidget *panel = pushPanel(root, {tile});
        KeyRouter::instance().bindAction(panel, {Qt::Key_Space}, [&] { ++outer; });
        tile->setFocus();
        tap(Qt::Key_Space, {}, QStringLiteral(" "));
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(outer, 0);
        tap(Qt::Key_Return);
        EXPECT_EQ(taps, 2);
        tap(Qt::Key_I, Qt::ControlModifier, QStringLiteral("i"));
        EXPECT_EQ(options, 1);
        EXPECT_EQ(taps, 2);
        EXPECT_EQ(tile->selectionMark() != nullptr, c.selected.has_value());
        popPanels(root);
    }
}

TEST_F(GlobalWrapItemTest, TheCornersTakeNeitherFocusNorClicksOfTheirOwn) {
    int taps = 0, options = 0;
    auto *first = new GlobalWrapItem({.type = WrapItemTypeENUM::storeProduct,
                                      .child = new QLabel(QStringLiteral("Cable")),
                                      .onTap = [&] { ++taps; },
                                      .onOption = [&] { ++options; },
                                      .selected = true});
    auto *second = new GlobalWrapItem({.type = WrapItemTypeENUM::storeProduct,
                                       .child = new QLabel(QStringLiteral("Plug")),
                                       .onTap = [] {},
                                       .onOption = [] {}});
    QWidget *panel = pushPanel(root, {first, second});
    EXPECT_EQ(focusStops(panel), (QList<QWidget *>{first, second}));
    first->setFocus();
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);
    // The mark passes the click to the tile; the information button keeps it.
    click(first->selectionMark());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(QApplication::focusWidget(), first);
    click(first->optionButton());
    EXPECT_EQ(options, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(GlobalWrapItemTest, AQuickSaleProductWithACampaignShowsTheChipAbovePrice) {
    GlobalWrapItemBodyQuickSaleProduct with(product(QStringLiteral("Espresso double"), 4500, QStringLiteral("Summer")));
    GlobalWrapItemBodyQuickSaleProduct without(product(QStringLiteral("Espresso double"), 4500));
    ASSERT_NE(with.campaignChip(), nullptr);
    EXPECT_EQ(without.campaignChip(), nullptr);
    with.resize(GlobalWrapItem::sizeFor(WrapItemTypeENUM::quickSale));
    with.show();
    settle();
    EXPECT_LT(with.campaignChip()->geometry().bottom(), with.priceLabel()->geometry().top());
    EXPECT_EQ(with.priceLabel()->text(), without.priceLabel()->text());
    EXPECT_FALSE(with.priceLabel()->text().isEmpty());
    // A product without store details shows the recommended price.
    StoreProduct catalogue = product(QStringLiteral("Tea"), 0);
    catalogue.hasStoreDetails = false;
    catalogue.recommendedRetailPrice = 4500;
    EXPECT_EQ(GlobalWrapItemBodyQuickSaleProduct(catalogue).priceLabel()->text(), with.priceLabel()->text());
}

TEST_F(GlobalWrapItemTest, Screenshot) {
    auto *grid = new QWidget;
    auto *flow = new KitFlowLayout(grid, 8, 8);
    ChildCategory category;
    category.name = QStringLiteral("Hot drinks");
    flow->addWidget(new GlobalWrapItem(
        {.type = WrapItemTypeENUM::quickSale, .child = new GlobalWrapItemBodyQuickSaleCategory(category), .onTap = [] {}}));
    flow->addWidget(new GlobalWrapItem({.type = WrapItemTypeENUM::quickSale,
                                        .child = new GlobalWrapItemBodyQuickSaleProduct(
                                            product(QStringLiteral("Espresso"), 3900, QStringLiteral("Summer deal"))),
                                        .onTap = [] {},
                                        .onOption = [] {}}));
    flow->addWidget(new GlobalWrapItem(
        {.type = WrapItemTypeENUM::quickSale,
         .child = new GlobalWrapItemBodyQuickSaleProduct(product(QStringLiteral("Caffè latte with oat milk"), 4900)),
         .onTap = [] {},
         .selected = true}));
    flow->addWidget(new GlobalWrapItem({.type = WrapItemTypeENUM::feature,
                                        .child = new GlobalWrapItemBodyFeature({.title = QStringLiteral("Delivery"),
                                                                                .subtitle = QStringLiteral("Ctrl+D"),
                                                                                .iconData = 0xE558}),
                                        .onTap = [] {}}));
    QWidget *panel = pushPanel(root, {grid}, 800);
    saveScreenshot(panel->window(), QStringLiteral("touch_tile_grid"));
}

} // namespace

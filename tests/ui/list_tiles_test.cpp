// The list tiles: the selected green in both themes, the disabled tile and its note, the slots,
// the spacing table, the starting outlines and the warehouse tile's texts and kept check place.
#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_custom_list_tile_widget.h"
#include "core/ui/global_form_list_tile_widget.h"
#include "core/ui/global_list_tile_warehouse_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_widget_size_callback.h"
#include "kit_panel.h"
#include "support/backend_fakes.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTextDocument>

using namespace palvik;
using namespace palvik::test;

namespace {

QString plainText(const QLabel *label) {
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

class ListTilesTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        DeviceContext::install(&device);
    }
    void TearDown() override {
        KitPanelTest::TearDown();
        DeviceContext::install(nullptr);
    }
    FakeDeviceContext device;
};

TEST_F(ListTilesTest, ASelectedTileIsStrongGreenUnderClassicAndLightGreenOtherwise) {
    {
        auto *selected = new GlobalListTileWidget({.selected = true, .title = QStringLiteral("Selected")});
        auto *plain = new GlobalListTileWidget({.title = QStringLiteral("Plain")});
        show({selected, plain});
        EXPECT_EQ(selected->backgroundColor(), QColor::fromRgba(0xFFDAF1E2));
        EXPECT_EQ(plain->backgroundColor(), currentColorTheme().surface);
        saveScreenshot(panel, QStringLiteral("list_tile_selected_default"));
    }
    TearDown();
    SetUp();
    ClassicTheme classic;
    auto *selected = new GlobalListTileWidget({.selected = true, .title = QStringLiteral("Selected")});
    show({selected});
    EXPECT_EQ(selected->backgroundColor(), QColor::fromRgba(0xFF089F3F));
    saveScreenshot(panel, QStringLiteral("list_tile_selected_classic"));
}

TEST_F(ListTilesTest, ADisabledTileTakesNoClickOrEnterAndShowsItsNoteOnlyWhileDisabled) {
    int disabledTaps = 0, enabledTaps = 0;
    auto *disabled = new GlobalListTileWidget({.disabled = true,
                                               .disabledNote = QStringLiteral("Not available"),
                                               .onTap = [&] { ++disabledTaps; },
                                               .title = QStringLiteral("Printer 1")});
    auto *enabled = new GlobalListTileWidget({.disabledNote = QStringLiteral("Not available"),
                                              .onTap = [&] { ++enabledTaps; },
                                              .title = QStringLiteral("Printer 2")});
    show({disabled, enabled});
    click(disabled);
    disabled->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(disabledTaps, 0);
    ASSERT_NE(disabled->disabledNoteChip(), nullptr);
    EXPECT_EQ(disabled->disabledNoteChip()->fillColor(), QColor::fromRgba(0xFFE5E9FC));
    EXPECT_EQ(disabled->width() - disabled->disabledNoteChip()->geometry().right() - 1,
              GlobalListTileWidget::noteRightSpace);
    EXPECT_EQ(disabled->textColor(), currentColorTheme().hint);
    EXPECT_EQ(enabled->disabledNoteChip(), nullptr);

    click(enabled);
    enabled->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(enabledTaps, 2);
    saveScreenshot(panel, QStringLiteral("list_tile_disabled_with_note"));
}

TEST_F(ListTilesTest, TheIconGoesToOneSlotAndReplacesTheTrailingView) {
    auto *trailing = new QLabel(QStringLiteral("trailing"));
    auto *iconAtEnd = new GlobalListTileWidget({.icon = 0xE8B8,
                                                .trailing = trailing,
                                                .title = QStringLiteral("Icon at the end"),
                                                .iconTrailing = true});
    auto *iconFirst = new GlobalListTileWidget({.icon = 0xE8B8, .title = QStringLiteral("Icon first")});
    auto *bare = new GlobalListTileWidget({.title = QStringLiteral("Bare")});
    show({iconAtEnd, iconFirst, bare});
    EXPECT_EQ(iconAtEnd->leadingSlot(), nullptr);
    ASSERT_NE(iconAtEnd->trailingSlot(), nullptr);
    EXPECT_EQ(iconAtEnd->trailingSlot()->objectName(), QStringLiteral("listTileIcon"));
    ASSERT_NE(iconFirst->leadingSlot(), nullptr);
    EXPECT_EQ(iconFirst->trailingSlot(), nullptr);
    EXPECT_EQ(bare->leadingSlot(), nullptr);
    // The title starts at the padding when nothing leads.
    EXPECT_EQ(bare->titleLabel()->mapTo(bare, QPoint()).x(), 16);
}

TEST_F(ListTilesTest, SpacingFollowsDensitySubtitleAndTouchLayout) {
    struct Case {
        const char *name;
        bool dense, subtitle, touch;
        QMargins margins;
        int minHeight;
    };
    const Case cases[] = {
        {"dense keyboard", true, false, false, {16, 2, 16, 2}, 24},
        {"dense touch", true, false, true, {16, 2, 16, 2}, 40},
        {"plain keyboard", false, false, false, {16, 0, 16, 0}, 48},
        {"plain touch", false, false, true, {16, 8, 16, 8}, 48},
        {"subtitle keyboard", false, true, false, {16, 0, 16, 4}, 48},
        {"subtitle touch", false, true, true, {16, 8, 16, 12}, 48},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalListTileWidget tile({.touchLayout = c.touch,
                                   .dense = c.dense,
                                   .title = QStringLiteral("Tile"),
                                   .subtitle = c.subtitle ? new QLabel(QStringLiteral("Sub")) : nullptr});
        EXPECT_EQ(tile.layout()->contentsMargins(), c.margins);
        EXPECT_EQ(tile.minimumHeight(), c.minHeight);
    }
}

TEST_F(ListTilesTest, OnlyAnAutofocusedListTileStartsWithTheFocusedOutline) {
    std::vector<bool> focusChanges;
    auto *autofocused = new GlobalListTileWidget({.autofocus = true,
                                                  .onFocusChange = [&](bool f) { focusChanges.push_back(f); },
                                                  .title = QStringLiteral("First")});
    EXPECT_EQ(autofocused->outlineWidth(), 2);
    auto *other = new GlobalListTileWidget({.title = QStringLiteral("Second")});
    EXPECT_EQ(other->outlineWidth(), 1);
    auto *custom = new GlobalCustomListTileWidget({.content = new QLabel(QStringLiteral("Custom"))});
    EXPECT_EQ(custom->outlineWidth(), 1);
    auto *form = new GlobalFormListTileWidget<QString>(QStringLiteral("Label"), QStringLiteral("value"),
                                                       [](const QString &v) { return new QLineEdit(v); });
    EXPECT_EQ(form->borderWidth(), 1);
    show({autofocused, other, custom, form});
    EXPECT_EQ(QApplication::focusWidget(), autofocused);
    EXPECT_EQ(autofocused->outlineColor(), currentColorTheme().focusedBorder());
    saveScreenshot(panel, QStringLiteral("list_tile_focused"));

    tap(Qt::Key_Tab);
    EXPECT_EQ(autofocused->outlineWidth(), 1);
    EXPECT_EQ(focusChanges, std::vector<bool>{false});
    // The form tile follows the focus of the controls inside it.
    form->content()->setFocus();
    settle();
    EXPECT_TRUE(form->hasFocusFlag());
    EXPECT_EQ(form->borderColor(), currentColorTheme().focusedBorder());
    custom->setFocus();
    settle();
    EXPECT_FALSE(form->hasFocusFlag());
    EXPECT_EQ(custom->outlineColor(), currentColorTheme().primary);
}

TEST_F(ListTilesTest, TheWarehouseTileShowsItsQuantitiesAndKeepsTheChecksPlace) {
    const WarehouseStockDetails main{.storeUid = QStringLiteral("store-1"),
                                     .storeName = QStringLiteral("Oslo"),
                                     .warehouseUid = QStringLiteral("w-1"),
                                     .warehouseName = QStringLiteral("Main"),
                                     .quantityStock = 1200,
                                     .quantityReserved = 300};
    const WarehouseStockDetails other{.storeUid = QStringLiteral("store-2"),
                                      .storeName = QStringLiteral("Bergen"),
                                      .warehouseUid = QStringLiteral("w-2"),
                                      .warehouseName = QStringLiteral("Bergen Back"),
                                      .quantityStock = 1250,
                                      .quantityReserved = 0};
    int taps = 0;
    using Role = WarehouseAccessRoleENUM;
    const Role role = Role::deliver;
    auto *chosen = new GlobalListTileWarehouseWidget({.warehouse = main,
                                                      .index = 0,
                                                      .selectedWarehouseUid = QStringLiteral("w-1"),
                                                      .role = role,
                                                      .selectedRole = role,
                                                      .onTap = [&] { ++taps; }});
    auto *notChosen = new GlobalListTileWarehouseWidget({.warehouse = other,
                                                         .index = 1,
                                                         .selectedWarehouseUid = QStringLiteral("w-1"),
                                                         .role = role,
                                                         .selectedRole = role});
    auto *otherRole = new GlobalListTileWarehouseWidget({.warehouse = main,
                                                         .index = 2,
                                                         .selectedWarehouseUid = QStringLiteral("w-1"),
                                                         .role = Role::unknown,
                                                         .selectedRole = role,
                                                         .showStockQuantity = false});
    show({chosen, notChosen, otherRole}, 720);

    EXPECT_EQ(chosen->tile()->titleLabel()->text(), QStringLiteral("Main"));
    EXPECT_EQ(notChosen->tile()->titleLabel()->text(), QStringLiteral("Bergen - Back"));
    EXPECT_EQ(plainText(chosen->stockLabel()), QStringLiteral("12 in stock"));
    EXPECT_EQ(plainText(chosen->reservedLabel()), QStringLiteral("3 reserved"));
    EXPECT_EQ(plainText(notChosen->stockLabel()), QStringLiteral("12,5 in stock"));
    EXPECT_EQ(otherRole->stockLabel(), nullptr);

    EXPECT_TRUE(chosen->check()->isChildVisible());
    {
        // The mark is drawn in green.
        const QImage mark = chosen->check()->child()->grab().toImage();
        bool green = false;
        for (int y = 0; y < mark.height() && !green; ++y)
            for (int x = 0; x < mark.width() && !green; ++x)
                green = mark.pixelColor(x, y) == QColor::fromRgba(0xFF089F3F);
        EXPECT_TRUE(green);
    }
    EXPECT_FALSE(notChosen->check()->isChildVisible());
    EXPECT_FALSE(otherRole->check()->isChildVisible());
    // The hidden check keeps its place: the texts stand where they stand on the chosen tile.
    const auto xIn = [](GlobalListTileWarehouseWidget *w, QWidget *child) {
        return child->mapTo(w, QPoint()).x();
    };
    EXPECT_EQ(xIn(notChosen, notChosen->reservedLabel()), xIn(chosen, chosen->reservedLabel()));
    EXPECT_EQ(xIn(otherRole, otherRole->reservedLabel()), xIn(chosen, chosen->reservedLabel()));
    EXPECT_EQ(notChosen->check()->width(), chosen->check()->width());

    EXPECT_EQ(chosen->tile()->y(), 0);
    EXPECT_EQ(notChosen->tile()->y(), 8);
    click(chosen);
    EXPECT_EQ(taps, 1);
    saveScreenshot(panel, QStringLiteral("list_tile_warehouse"));
}

} // namespace

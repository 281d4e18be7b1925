// List rows, keys sent to the window: Space selects a selectable enabled row and is consumed,
// passes on otherwise; Enter presses; the box is no focus stop; the named actions.
#include "core/keys/key_router.h"
#include "core/ui/list/global_list_item.h"
#include "field_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalListItemTest : public EnglishUiTest {};

TEST_F(GlobalListItemTest, SpaceSelectsOnlyASelectableEnabledRow) {
    struct Case {
        const char *name;
        bool selectable, disabled, selectionDisabled;
        int toggles, outer;
    };
    const Case cases[] = {
        {"selectable", true, false, false, 1, 0},
        {"disabled", true, true, false, 0, 1},
        {"selection disabled", true, false, true, 0, 1},
        {"not selectable", false, false, false, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int toggles = 0, taps = 0, outer = 0;
        auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Order 1001")),
                                        .onTap = [&] { ++taps; },
                                        .disabled = c.disabled,
                                        .selectable = c.selectable,
                                        .selectionDisabled = c.selectionDisabled,
                                        .onSelectionToggle = [&] { ++toggles; }});
        QWidget *panel = pushPanel(root, {row});
        KeyRouter::instance().bindAction(panel, {Qt::Key_Space}, [&] { ++outer; });
        row->setFocus();
        tap(Qt::Key_Space, {}, QStringLiteral(" "));
        EXPECT_EQ(toggles, c.toggles);
        EXPECT_EQ(outer, c.outer);
        EXPECT_EQ(taps, 0);
        tap(Qt::Key_Return);
        EXPECT_EQ(taps, 1);
        if (row->selectionBox()) {
            EXPECT_EQ(row->selectionBox()->isVisible(), !c.disabled && !c.selectionDisabled);
        }
        popPanels(root);
    }
}

TEST_F(GlobalListItemTest, TheBoxIsNoFocusStopAndAClickOnItToggles) {
    int toggles = 0, taps = 0;
    auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Line")),
                                    .onTap = [&] { ++taps; },
                                    .selectable = true,
                                    .selected = std::nullopt,
                                    .onSelectionToggle = [&] { ++toggles; },
                                    .selectedColor = QColor(Qt::yellow)});
    auto *plain = new GlobalListItem({.child = new QLabel(QStringLiteral("No action"))});
    QWidget *panel = pushPanel(root, {row, plain});
    EXPECT_EQ(focusStops(panel), QList<QWidget *>{row});
    EXPECT_GE(row->height(), GlobalListItem::minHeight);
    EXPECT_GE(plain->height(), GlobalListItem::minHeight);
    click(row->selectionBox());
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(taps, 0);
    // Mixed counts as selected for the colour; a disabled row never shows it.
    EXPECT_EQ(row->background(), QColor(Qt::yellow));
    row->setSelected(false);
    EXPECT_NE(row->background(), QColor(Qt::yellow));
    GlobalListItem disabled({.disabled = true, .selectable = true, .selected = true,
                             .selectedColor = QColor(Qt::yellow)});
    EXPECT_NE(disabled.background(), QColor(Qt::yellow));
    GlobalListItem highlighted({.selectable = true, .selected = true, .highlighted = true,
                                .highlightColor = QColor(Qt::green), .selectedColor = QColor(Qt::yellow)});
    EXPECT_EQ(highlighted.background(), QColor(Qt::green));
}

TEST_F(GlobalListItemTest, TheNamedActionsAndTheirKeys) {
    int added = 0, shownCount = 0;
    const GlobalListItemAction add = GlobalListItemAction::add([&] { ++added; });
    const GlobalListItemAction show = GlobalListItemAction::show([&] { ++shownCount; });
    EXPECT_EQ(add.label, QStringLiteral("Add"));
    EXPECT_EQ(add.shortcutKey, Qt::Key_Return);
    EXPECT_EQ(shortcutKeyLabel(*add.shortcutKey), QStringLiteral("⏎"));
    EXPECT_EQ(show.label, QStringLiteral("View"));
    EXPECT_EQ(show.shortcutKey, Qt::Key_I);
    EXPECT_EQ(shortcutKeyLabel(*show.shortcutKey), QStringLiteral("I"));

    auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Cable 2 m")),
                                    .onTap = [] {},
                                    .actions = {add, show, GlobalListItemAction::add([&] { added += 10; }, true)}});
    QWidget *panel = pushPanel(root, {row}, 900);
    ASSERT_EQ(row->actionButtons().size(), 3u);
    // The first action stands rightmost.
    EXPECT_GT(row->actionButtons()[0]->x(), row->actionButtons()[1]->x());
    row->setFocus();
    tap(Qt::Key_I, Qt::ControlModifier, QStringLiteral("i"));
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(added, 1);
    row->setFocus();
    settle();
    saveScreenshot(panel->window(), QStringLiteral("list_row_with_actions"));
}

} // namespace

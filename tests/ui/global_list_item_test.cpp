// List rows and their header, keys and clicks sent to the window: Space selects a selectable
// row and presses any other; the actions in reverse with the first as the secondary button; the
// actions' Control keys from anywhere inside the row, never for a disabled action; the long
// press that copies; the background rule; header columns lined up with the rows.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "field_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalListItemTest : public EnglishUiTest {};

using Kind = GlobalListItemActionWidget::Kind;

GlobalListItemAction labelled(const char *label, std::function<void()> onPressed) {
    GlobalListItemAction a;
    a.label = QString::fromLatin1(label);
    a.onPressed = std::move(onPressed);
    return a;
}

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

TEST_F(GlobalListItemTest, SpaceSelectsASelectableRowAndPressesAnyOther) {
    struct Case {
        const char *name;
        bool selectable, disabled, selectionDisabled;
        int toggles, taps;
    };
    const Case cases[] = {
        {"selectable", true, false, false, 1, 0},
        // Disabled only greys the row.
        {"disabled", true, true, false, 1, 0},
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
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(outer, 0);
        tap(Qt::Key_Return);
        EXPECT_EQ(taps, c.taps + 1);
        if (row->selectionBox()) {
            EXPECT_EQ(row->selectionBox()->isVisible(), !c.selectionDisabled);
        }
        popPanels(root);
    }
}

TEST_F(GlobalListItemTest, TheBoxIsNoFocusStopAndARowWithoutTapIsNoButton) {
    int toggles = 0, taps = 0, removed = 0;
    auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Line")),
                                    .onTap = [&] { ++taps; },
                                    .selectable = true,
                                    .selected = std::nullopt,
                                    .onSelectionToggle = [&] { ++toggles; }});
    auto *plain = new GlobalListItem({.child = new QLabel(QStringLiteral("No action")),
                                      .actions = {GlobalListItemAction::remove([&] { ++removed; })}});
    QWidget *panel = pushPanel(root, {row, plain});
    EXPECT_EQ(focusStops(panel), (QList<QWidget *>{row, plain->actionWidgets()[0]->button()}));
    EXPECT_GE(row->height(), GlobalListItem::minHeight);
    EXPECT_GE(plain->height(), GlobalListItem::minHeight);
    click(row->selectionBox());
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(taps, 0);
    // Pressing the row without a tap does nothing; its action still works, by click and key.
    clickAt(plain, QPoint(40, plain->height() / 2));
    click(plain->actionWidgets()[0]->button());
    EXPECT_EQ(removed, 1);
    tap(Qt::Key_X, Qt::ControlModifier, QStringLiteral("x"));
    EXPECT_EQ(removed, 2);
}

TEST_F(GlobalListItemTest, TheBackgroundRule) {
    const QColor yellow(Qt::yellow), green(Qt::green), blue(Qt::blue), grey(Qt::gray);
    const QColor surface = GlobalListItem({.onTap = [] {}}).background();
    struct Case {
        const char *name;
        GlobalListItemArgs args;
        QColor expected;
    };
    const auto colours = [&](GlobalListItemArgs a) {
        a.onTap = [] {};
        a.highlightColor = green;
        a.selectedColor = yellow;
        a.markedColor = blue;
        return a;
    };
    const Case cases[] = {
        {"highlighted wins", colours({.selectable = true, .selected = true, .highlighted = true}), green},
        {"selected", colours({.selectable = true, .selected = true}), yellow},
        {"mixed counts as selected", colours({.selectable = true, .selected = std::nullopt}), yellow},
        {"selected, marked false: default", colours({.selectable = true, .selected = true, .marked = false}), surface},
        {"marked", colours({.selectable = true, .selected = false, .marked = true}), blue},
        {"selection disabled", colours({.selectable = true, .selected = true, .selectionDisabled = true}), surface},
        {"not selectable", colours({.selected = true}), surface},
        {"own background", colours({.backgroundColor = grey}), grey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalListItem row(c.args);
        EXPECT_EQ(row.background(), c.expected);
    }
    // Nothing presses it: the disabled look.
    EXPECT_NE(GlobalListItem({}).background(), surface);
    // The body's labels draw in the row's text colour, not the button text colour.
    auto *label = new QLabel(QStringLiteral("Body"));
    GlobalListItem row({.child = label, .textColor = grey});
    EXPECT_EQ(label->foregroundRole(), QPalette::WindowText);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), grey);
}

TEST_F(GlobalListItemTest, ActionsReadInReverseWithTheFirstAsSecondary) {
    int a = 0, b = 0, c = 0;
    auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Cable 2 m")),
                                    .onTap = [] {},
                                    .actions = {labelled("A", [&] { ++a; }), labelled("B", [&] { ++b; }),
                                                labelled("C", [&] { ++c; })}});
    pushPanel(root, {row}, 900);
    const auto &widgets = row->actionWidgets();
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_LT(widgets[2]->x(), widgets[1]->x());
    EXPECT_LT(widgets[1]->x(), widgets[0]->x());
    EXPECT_EQ(widgets[0]->kind(), Kind::secondary);
    EXPECT_EQ(widgets[1]->kind(), Kind::outline);
    EXPECT_EQ(widgets[2]->kind(), Kind::outline);
    click(widgets[1]->button());
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a + c, 0);

    EXPECT_EQ(GlobalListItemActionWidget::of(GlobalListItemAction::more({}), true)->kind(), Kind::icon);
    GlobalListItemAction icon;
    icon.icon = 0xE145;
    EXPECT_EQ(GlobalListItemActionWidget::of(icon, true)->kind(), Kind::icon);
    EXPECT_EQ(GlobalListItemActionWidget::of(GlobalListItemAction::more({GlobalButtonOptionsItem{}}), false)->kind(),
              Kind::options);
}

TEST_F(GlobalListItemTest, ControlKeysOfEnabledActionsFromAnywhereInTheRow) {
    int removed = 0, printed = 0, shown = 0, outer = 0;
    auto *field = new QLineEdit(QStringLiteral("note"));
    auto *row = new GlobalListItem({.child = field,
                                    .onTap = [] {},
                                    .actions = {GlobalListItemAction::show([&] { ++shown; }),
                                                GlobalListItemAction::remove([&] { ++removed; }),
                                                GlobalListItemAction::print([&] { ++printed; }, true)}});
    QWidget *panel = pushPanel(root, {row}, 900);
    KeyRouter::instance().bindAction(panel, {Qt::Key_P, Qt::ControlModifier}, [&] { ++outer; });
    field->setFocus();
    field->selectAll();
    tap(Qt::Key_X, Qt::ControlModifier, QStringLiteral("x"));
    EXPECT_EQ(removed, 1);
    // The row took Ctrl+X: the field's text was not cut.
    EXPECT_EQ(field->text(), QStringLiteral("note"));
    // A disabled action binds nothing: the key goes on outwards.
    tap(Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(outer, 1);
    row->actionWidgets()[0]->button()->setFocus();
    tap(Qt::Key_I, Qt::ControlModifier, QStringLiteral("i"));
    EXPECT_EQ(shown, 1);
    row->setFocus();
    settle();
    saveScreenshot(panel->window(), QStringLiteral("list_row_with_actions"));
}

TEST_F(GlobalListItemTest, FocusMovesOnToTheFirstActionUnlessItBringsItsOwnNode) {
    auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Row")),
                                    .onTap = [] {},
                                    .actions = {GlobalListItemAction::add([] {}), GlobalListItemAction::show([] {})},
                                    .focusFirstActionOnFocus = true});
    FocusNode own;
    auto *other = new GlobalListItem({.child = new QLabel(QStringLiteral("Other")),
                                      .onTap = [] {},
                                      .actions = {GlobalListItemAction::edit([] {}, &own)},
                                      .focusFirstActionOnFocus = true});
    pushPanel(root, {row, other}, 900);
    row->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == row->actionWidgets()[0]->button(); }));
    other->setFocus();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), other);
}

TEST_F(GlobalListItemTest, ALongPressCopiesWithTheLabelledBanner) {
    struct Case {
        QString label, banner;
    };
    const Case cases[] = {{QStringLiteral("Order number"), QStringLiteral("Order number copied")},
                          {QString(), QStringLiteral("Copied")}};
    // Banners time out on the same clock: cleared before it goes.
    FakeTimeSource clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.banner.toStdString());
        GlobalBanner::clearBanner();
        int taps = 0;
        auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("1001")),
                                        .onTap = [&] { ++taps; },
                                        .copyValue = QStringLiteral("1001"),
                                        .copyLabel = c.label});
        pushPanel(root, {row});
        ASSERT_NE(row->copyTooltip(), nullptr);
        EXPECT_EQ(row->copyTooltip()->message(), QStringLiteral("Long press to copy 1001"));
        QWindow *window = row->window()->windowHandle();
        const QPoint at = row->mapTo(row->window(), QPoint(30, row->height() / 2));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        clock.advance(GlobalListItem::longPressMs - 1);
        EXPECT_EQ(bannerText(), QString());
        clock.advance(1);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
        settle();
        EXPECT_EQ(bannerText(), c.banner);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1001"));
        // The long press was no tap; a short one is.
        EXPECT_EQ(taps, 0);
        click(row);
        EXPECT_EQ(taps, 1);
        popPanels(root);
    }
    GlobalBanner::clearBanner();
}

TEST_F(GlobalListItemTest, TheExpandedPartGrowsAndShrinksUnderTheRow) {
    RealDurations durations;
    auto *details = new QLabel(QStringLiteral("Serial SN-1\nWarehouse Oslo"));
    int taps = 0;
    auto *row = new GlobalListItem({.child = new QLabel(QStringLiteral("Cable")),
                                    .onTap = [&] { ++taps; },
                                    .expandable = true,
                                    .onExpandToggle = [] {},
                                    .expandedChild = details});
    pushPanel(root, {row});
    ASSERT_NE(row->expandedArea(), nullptr);
    EXPECT_FALSE(row->expandedArea()->isVisible());
    row->setExpanded(true);
    durations.clock.advance(GlobalListItem::expandMs / 2);
    const int halfway = row->expandedArea()->height();
    durations.clock.advance(GlobalListItem::expandMs);
    settle();
    EXPECT_TRUE(row->expandedArea()->isVisible());
    EXPECT_GT(row->expandedArea()->height(), halfway);
    EXPECT_GT(halfway, 0);
    EXPECT_EQ(row->expandedArea()->height(), details->sizeHint().height());
    // A click on the expanded part does not press the row.
    click(details);
    EXPECT_EQ(taps, 0);
    row->setExpanded(false);
    durations.clock.advance(GlobalListItem::expandMs);
    settle();
    EXPECT_FALSE(row->expandedArea()->isVisible());
}

TEST_F(GlobalListItemTest, TheNamedActions) {
    struct Case {
        GlobalListItemAction action;
        std::optional<QString> label;
        std::optional<Qt::Key> key;
        bool destructive;
    };
    const Case cases[] = {
        {GlobalListItemAction::show({}), QStringLiteral("View"), Qt::Key_I, false},
        {GlobalListItemAction::add({}), QStringLiteral("Add"), Qt::Key_Return, false},
        {GlobalListItemAction::select({}), QStringLiteral("Select"), Qt::Key_Return, false},
        {GlobalListItemAction::open({}), QStringLiteral("Open"), Qt::Key_Return, false},
        {GlobalListItemAction::remove({}), QStringLiteral("Remove"), Qt::Key_X, true},
        {GlobalListItemAction::delete_({}), QStringLiteral("Delete"), Qt::Key_X, true},
        {GlobalListItemAction::edit({}), QStringLiteral("Edit"), std::nullopt, false},
        {GlobalListItemAction::print({}), QStringLiteral("Print"), Qt::Key_P, false},
        {GlobalListItemAction::more({}), std::nullopt, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.value_or(QStringLiteral("more")).toStdString());
        EXPECT_EQ(c.action.label, c.label);
        EXPECT_EQ(c.action.shortcutKey, c.key);
        EXPECT_EQ(c.action.destructive, c.destructive);
        EXPECT_TRUE(c.action.icon.has_value());
    }
    EXPECT_EQ(shortcutKeyLabel(Qt::Key_Return), QStringLiteral("⏎"));
}

TEST_F(GlobalListItemTest, HeaderColumnsLineUpWithRowsCarryingTheSameActions) {
    const auto columns = [](const QString &first, const QString &second) {
        return new GlobalTouchListItemBodyColumnsWidget(
            {GlobalListItemBodyColumnWidget::of(columnWidth(120), new QLabel(first)),
             GlobalListItemBodyColumnWidget::of(columnFlex(1), new QLabel(second))});
    };
    const std::vector<GlobalListItemAction> actions = {GlobalListItemAction::remove([] {}),
                                                       labelled("A much longer label", [] {})};
    int toggles = 0;
    auto *header = new GlobalListHeaderWidget({.showSelectAll = true,
                                               .columns = columns(QStringLiteral("Number"), QStringLiteral("Name")),
                                               .actions = actions,
                                               .onSelectAllToggle = [&] { ++toggles; }});
    auto *row = new GlobalListItem({.child = columns(QStringLiteral("1001"), QStringLiteral("Cable")),
                                    .onTap = [] {},
                                    .actions = actions,
                                    .selectable = true});
    QWidget *panel = pushPanel(root, {header, row}, 900);
    const auto rightEdge = [panel](QWidget *w) { return w->mapTo(panel, QPoint(w->width(), 0)).x(); };
    const auto leftEdge = [panel](QWidget *w) { return w->mapTo(panel, QPoint(0, 0)).x(); };
    auto *rowColumns = static_cast<GlobalTouchListItemBodyColumnsWidget *>(row->args().child);
    EXPECT_EQ(leftEdge(header->columns()), leftEdge(rowColumns));
    EXPECT_EQ(rightEdge(header->columns()), rightEdge(rowColumns));
    EXPECT_EQ(rightEdge(header->columns()->columns()[1]), rightEdge(rowColumns->columns()[1]));
    // The copies take no focus, and the header is barely taller than its labels.
    EXPECT_EQ(focusStops(panel), (QList<QWidget *>{row, row->actionWidgets()[1]->button(),
                                                   row->actionWidgets()[0]->button()}));
    EXPECT_LT(header->height(), 40);
    click(header->selectAllBox());
    EXPECT_EQ(toggles, 1);
}

} // namespace

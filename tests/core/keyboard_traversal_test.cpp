// Keyboard traversal of forms (keys on and off, direction and traversal modes, replaced moves),
// the traversal list, and the focus-change and focus-border helpers.
#include "core/keys/key_router.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_focus_change_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// A form inside the traversal wrapper and a button beside it, at the top:
//   a          side
//   b   b2
//   c
// Tab order a, b, b2, c, side. Nothing lies below c; the button follows it in order.
enum Field { A, B, B2, C, Side };

struct TraversalWindow {
    QWidget window;
    QWidget *fields[5] = {};
    GlobalKeyboardTraversalWidget *traversal = nullptr;
    QStringList passedOn; // keys that reached the window's bindings

    explicit TraversalWindow(GlobalKeyboardTraversalConfig config) {
        auto *form = new QWidget;
        auto *grid = new QGridLayout(form);
        const int cells[4][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}};
        for (int i = 0; i < 4; ++i) {
            fields[i] = new QLineEdit(form);
            grid->addWidget(fields[i], cells[i][0], cells[i][1]);
        }
        traversal = new GlobalKeyboardTraversalWidget(form, std::move(config), &window);
        fields[Side] = new QPushButton(QStringLiteral("Side"), &window);
        auto *row = new QHBoxLayout(&window);
        row->addWidget(traversal, 0, Qt::AlignTop);
        row->addWidget(fields[Side], 0, Qt::AlignTop);
        const std::pair<KeyCombination, const char *> outer[] = {
            {{Qt::Key_Tab}, "tab"},      {{Qt::Key_Tab, Qt::ShiftModifier}, "shift+tab"},
            {{Qt::Key_Return}, "enter"}, {{Qt::Key_Down}, "down"},
            {{Qt::Key_Up}, "up"},        {{Qt::Key_Left}, "left"},
            {{Qt::Key_Right}, "right"},  {{Qt::Key_Down, Qt::ControlModifier}, "ctrl+down"},
        };
        for (const auto &[keys, name] : outer) {
            KeyRouter::instance().bind(&window, keys, [this, name] {
                passedOn << QString::fromUtf8(name);
                return KeyResult::ignored;
            });
        }
        showActive(window, {420, 240});
    }

    int focused() const {
        for (int i = 0; i < 5; ++i)
            if (QApplication::focusWidget() == fields[i]) return i;
        return -1;
    }
};

struct TraversalRow {
    const char *name;
    GlobalKeyboardTraversalConfig config;
    bool withOnNext;
    Field from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Field expected;
    bool passesOn; // the key went on to the enclosing bindings (and Qt)
    int nextCalls;
};

using Mode = KeyboardTraversalModeENUM;
constexpr auto none = Qt::NoModifier;
constexpr auto shift = Qt::ShiftModifier;

GlobalKeyboardTraversalConfig tabAndEnter() { return {.handleEnter = true, .handleTab = true}; }

// clang-format off
const TraversalRow traversalRows[] = {
    {"DefaultsDownMovesDown", {}, false, A, Qt::Key_Down, none, B, false, 0},
    {"DefaultsDownFromTheLastFieldGoesOnInOrder", {}, false, C, Qt::Key_Down, none, Side, false, 0},
    {"DefaultsUpMovesUp", {}, false, C, Qt::Key_Up, none, B, false, 0},
    {"DefaultsUpFromTheTopGoesBackInOrder", {}, false, A, Qt::Key_Up, none, Side, false, 0},
    {"DefaultsEnterPassesOn", {}, false, A, Qt::Key_Return, none, A, true, 0},
    {"DefaultsTabPassesOnToQt", {}, false, A, Qt::Key_Tab, none, B, true, 0},
    {"DefaultsShiftTabPassesOnToQt", {}, false, B, Qt::Key_Backtab, shift, A, true, 0},
    {"DefaultsRightPassesOn", {}, false, B, Qt::Key_Right, none, B, true, 0},
    {"CtrlDownPassesOn", {}, false, A, Qt::Key_Down, Qt::ControlModifier, A, true, 0},
    {"DownSwitchedOffPassesOn", {.handleArrowDown = false}, false, A, Qt::Key_Down, none, A, true, 0},
    {"TabMovesOn", {.handleTab = true}, false, A, Qt::Key_Tab, none, B, false, 0},
    {"ShiftTabAsBacktabMovesBack", {.handleTab = true}, false, C, Qt::Key_Backtab, shift, B, false, 0},
    {"ShiftTabAsTabWithShiftMovesBack", {.handleTab = true}, false, C, Qt::Key_Tab, shift, B, false, 0},
    {"BacktabWithoutShiftIsShiftTabToo", {.handleTab = true}, false, C, Qt::Key_Backtab, none, B, false, 0},
    {"OnNextReplacesTab", tabAndEnter(), true, A, Qt::Key_Tab, none, A, false, 1},
    {"OnNextReplacesDown", tabAndEnter(), true, A, Qt::Key_Down, none, A, false, 1},
    {"OnNextIsNotForEnter", tabAndEnter(), true, A, Qt::Key_Return, none, B, false, 0},
    {"KeypadEnterMovesToo", tabAndEnter(), false, A, Qt::Key_Enter, Qt::KeypadModifier, B, false, 0},
    {"EnterWithNothingBelowStaysAndIsHandled", {.handleEnter = true}, false, C, Qt::Key_Return, none, C, false, 0},
    {"EnterInTraversalModeGoesOnInOrder", {.handleEnter = true, .mode = Mode::traversal}, false, C, Qt::Key_Return, none, Side, false, 0},
    {"RightFollowsTheOrderInDirectionMode", {.handleArrowRight = true}, false, A, Qt::Key_Right, none, B, false, 0},
    {"RightFollowsTheOrderInTraversalMode", {.handleArrowRight = true, .mode = Mode::traversal}, false, B2, Qt::Key_Right, none, C, false, 0},
    {"LeftByDirection", {.handleArrowLeft = true}, false, B2, Qt::Key_Left, none, B, false, 0},
    {"LeftByDirectionWithNothingThereStays", {.handleArrowLeft = true}, false, C, Qt::Key_Left, none, C, false, 0},
    {"LeftInTraversalModeGoesBackInOrder", {.handleArrowLeft = true, .mode = Mode::traversal}, false, C, Qt::Key_Left, none, B2, false, 0},
    {"DownInTraversalModeGoesOnInOrder", {.mode = Mode::traversal}, false, B, Qt::Key_Down, none, B2, false, 0},
    {"DownThenRightAloneSwitchesDownOn", {.handleArrowDown = false, .downThenRight = true}, false, A, Qt::Key_Down, none, B2, false, 0},
    // Right first (to b2), then left (back to b); the other order would end on b2.
    {"DownThenRightThenLeft", {.downThenRight = true, .downThenLeft = true}, false, A, Qt::Key_Down, none, B, false, 0},
};
// clang-format on

class KeyboardTraversal : public ::testing::TestWithParam<TraversalRow> {};

} // namespace

TEST_P(KeyboardTraversal, MovesOrPassesTheKeyOn) {
    const TraversalRow &row = GetParam();
    int nextCalls = 0;
    GlobalKeyboardTraversalConfig config = row.config;
    if (row.withOnNext) config.onNext = [&] { ++nextCalls; };
    TraversalWindow w(std::move(config));
    w.fields[row.from]->setFocus();
    keyTap(w.window.windowHandle(), row.key, row.mods);
    EXPECT_EQ(w.focused(), int(row.expected));
    EXPECT_EQ(!w.passedOn.isEmpty(), row.passesOn) << w.passedOn.join(u',').toStdString();
    EXPECT_EQ(nextCalls, row.nextCalls);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardTraversal, ::testing::ValuesIn(traversalRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GlobalKeyboardTraversalListWidget, GapsBelowAllButTheLastAndArrowsMoveAroundTheList) {
    QWidget window;
    QList<QWidget *> buttons;
    for (const char *name : {"one", "two", "three"})
        buttons << new QPushButton(QString::fromUtf8(name));
    auto *outside = new QPushButton(QStringLiteral("outside"));
    auto *list = new GlobalKeyboardTraversalListWidget(
        buttons, {.gap = 12,
                  .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                  .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(outside);
    layout->addStretch();
    showActive(window, {420, 240});

    const auto top = [&](int i) { return buttons[i]->mapTo(list, QPoint(0, 0)).y(); };
    const auto bottom = [&](int i) { return top(i) + buttons[i]->height(); };
    EXPECT_EQ(top(0), 0);
    EXPECT_EQ(top(1) - bottom(0), 12);
    EXPECT_EQ(top(2) - bottom(1), 12);
    EXPECT_EQ(bottom(2), list->height());
    EXPECT_EQ(buttons[0]->width(), list->width()); // stretched across

    buttons[0]->setFocus();
    const QList<std::pair<Qt::Key, QWidget *>> moves = {{Qt::Key_Down, buttons[1]},
                                                        {Qt::Key_Down, buttons[2]},
                                                        {Qt::Key_Down, buttons[0]},
                                                        {Qt::Key_Up, buttons[2]}};
    for (const auto &[key, expected] : moves) {
        keyTap(window.windowHandle(), key);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

TEST(GlobalFocusChangeWidget, RebuildsOnlyWhenFocusEntersOrLeavesTheNode) {
    QWidget window;
    auto *node = new QWidget;
    auto *nodeLayout = new QVBoxLayout(node);
    auto *first = new QLineEdit;
    auto *second = new QLineEdit;
    nodeLayout->addWidget(first);
    nodeLayout->addWidget(second);
    auto *outside = new QLineEdit;
    QList<bool> builds;
    auto *change = new GlobalFocusChangeWidget(node, [&](bool hasFocus) {
        builds << hasFocus;
        return new QLabel(hasFocus ? QStringLiteral("focused") : QStringLiteral("not focused"));
    });
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(node);
    layout->addWidget(change);
    layout->addWidget(outside);
    outside->setFocus(); // before showing, so the window does not focus the first field
    showActive(window, {420, 240});
    EXPECT_EQ(builds, QList<bool>{false});

    first->setFocus();  // inside the node counts
    second->setFocus(); // a change inside is no change
    EXPECT_EQ(builds, (QList<bool>{false, true}));
    EXPECT_TRUE(change->nodeHasFocus());
    EXPECT_EQ(static_cast<QLabel *>(change->content())->text(), QStringLiteral("focused"));
    outside->setFocus();
    EXPECT_EQ(builds, (QList<bool>{false, true, false}));
}

TEST(GlobalBorderWhenFocusedWidget, BordersOnlyTheNodesOwnFocusAndKeepsTheChildInPlace) {
    QWidget window;
    auto *node = new QPushButton(QStringLiteral("Tile"));
    auto *inner = new QLineEdit(node); // a widget inside the node
    inner->setGeometry(4, 4, 30, 20);
    auto *border = new GlobalBorderWhenFocusedWidget(node, node);
    auto *outside = new QLineEdit;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(border);
    layout->addWidget(outside);
    layout->addStretch();
    showActive(window, {420, 240});
    outside->setFocus();
    const QRect unfocused = node->geometry();
    EXPECT_FALSE(border->hasPrimaryFocus());

    node->setFocus();
    EXPECT_TRUE(border->hasPrimaryFocus());
    EXPECT_EQ(node->geometry(), unfocused);
    EXPECT_EQ(unfocused.topLeft(), QPoint(4, 4)); // a border of 2 and a padding of 2, or 4
    saveScreenshot(&window);

    inner->setFocus();
    EXPECT_FALSE(border->hasPrimaryFocus());
}

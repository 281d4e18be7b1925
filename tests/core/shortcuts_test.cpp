// Shortcut vocabulary and components: labels of the predefined bindings, binding maps, the
// quantity prefix, KeypressArgs, form shortcuts, the busy overlay and hold shortcuts.
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/shortcuts/global_hold_shortcut_hint.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/keys/held_keys.h"
#include "shortcuts.h"
#include "support/key_input.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

TEST(ShortcutConfig, PredefinedBindingsAndTheirHintLabels) {
    const QString ctrl = QStringLiteral("ctrl  ");
    const QString ctrlShift = QStringLiteral("ctrl  ⇧  ");
    const QString expected[23] = {
        ctrl + "N",      ctrl + "E",     ctrl + "X",      ctrl + "⏎", ctrl + "⏎",      ctrl + "⏎",
        ctrl + "⏎",      ctrl + "ENTER", "esc",           ctrl + "A", "space",         ctrl + "A",
        ctrl + "P",      ctrl + "F",     ctrl + "I",      ctrl + "C", ctrl + "U",      ctrlShift + "A",
        ctrlShift + "P", ctrl + "N",     ctrlShift + "M", ctrl + "I", ctrlShift + "M",
    };
    const auto all = ShortcutsHelper::defined().all();
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(all[i].label(), expected[i]);
    }
    EXPECT_EQ(ShortcutsHelper::defined().add, ShortcutsHelper::custom(Qt::Key_Return, true));
    EXPECT_EQ(ShortcutsHelper::defined().submitNumpad.activator(),
              KeyCombination(Qt::Key_Enter, Qt::ControlModifier));
    EXPECT_EQ(ShortcutsHelper::defined().openMessages.activator(),
              KeyCombination(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(ShortcutsHelper::defined().close.activator(), KeyCombination(Qt::Key_Escape));
}

TEST(ShortcutConfig, LabelsOfCustomBindings) {
    EXPECT_EQ(ShortcutsHelper::defined().openMessages.onlyTrigger().label(), QStringLiteral("M"));
    EXPECT_EQ(ShortcutsHelper::custom(Qt::Key_A, false, true).label(), QStringLiteral("⇧A"));
    EXPECT_EQ(ShortcutsHelper::custom(Qt::Key_Delete, true).label(), QStringLiteral("ctrl  del"));
    EXPECT_EQ(ShortcutsHelper::custom(Qt::Key_Down, false).label(), QStringLiteral("↓"));
    EXPECT_EQ(ShortcutsHelper::custom(Qt::Key_F5, false).label(), QStringLiteral("F5"));
    const ShortcutConfig shifted = ShortcutsHelper::custom(Qt::Key_P, true, true);
    EXPECT_EQ(shifted.copyWith(false), ShortcutsHelper::custom(Qt::Key_P, false, true));
    EXPECT_EQ(shifted.copyWith(true, false), ShortcutsHelper::custom(Qt::Key_P, true));
}

TEST(ShortcutsHelper, CreateBindingsKeepsOrderAndTheLastCallbackOfAnActivator) {
    QStringList calls;
    const auto &d = ShortcutsHelper::defined();
    const auto map = ShortcutsHelper::createBindings({
        d.create.bind([&] { calls << "create"; }), d.close.bind([&] { calls << "close"; }),
        d.newRecord.bind([&] { calls << "new record"; }), // the same Ctrl+N
    });
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].first, d.create.activator());
    EXPECT_EQ(map[1].first, d.close.activator());
    map[0].second();
    EXPECT_EQ(calls, QStringList{"new record"});
}

TEST(QuantityInputShortcutAction, TakesOneToNinetyNineBeforeAnAsterisk) {
    const struct {
        const char *text;
        std::optional<int> quantity;
    } cases[] = {{"12*", 12},
                 {"3*", 3},
                 {"5*ABC", 5},
                 {"0*", std::nullopt},
                 {"123*", std::nullopt},
                 {"05*", std::nullopt},
                 {"12", std::nullopt},
                 {"A3*", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QuantityInputShortcutAction action(QString::fromUtf8(c.text));
        EXPECT_EQ(action.isMatch(), c.quantity.has_value());
        if (c.quantity) {
            EXPECT_EQ(action.actionValue(), c.quantity);
        }
    }
}

namespace {

struct ShortcutWindow {
    QWidget window;
    QWidget *form = new QWidget(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Go"), form);
    QLineEdit *edit = new QLineEdit(form);

    ShortcutWindow() {
        (new QVBoxLayout(&window))->addWidget(form);
        auto *layout = new QVBoxLayout(form);
        layout->addWidget(button);
        layout->addWidget(edit);
        button->setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }
    ~ShortcutWindow() { KeyRouter::instance().heldKeys().clear(); }
    QWindow *handle() { return window.windowHandle(); }
};

} // namespace

TEST(KeypressArgs, DecidesInBundleOrderAndStepsAsideForModifiers) {
    ShortcutWindow w;
    QStringList calls;
    KeypressArgs args;
    args.arrowDownDown = [&] { calls << "down"; };
    args.enterUp = [&] {
        calls << "enter up";
        return KeyResult::ignored;
    };
    args.spaceDown = [&] {
        calls << "space";
        return KeyResult::handled;
    };
    QList<KeyResult> results;
    KeyRouter::instance().setKeyHandler(w.button, [&](QKeyEvent *e) {
        results << args.onKey(*e);
        return results.last();
    });
    keyTap(w.handle(), Qt::Key_Down);
    keyTap(w.handle(), Qt::Key_Return, {}, "\r");
    keyDown(w.handle(), Qt::Key_Space, {}, " ");
    keyDown(w.handle(), Qt::Key_Space, {}, " ", true); // repeats never match
    EXPECT_EQ(calls, (QStringList{"down", "enter up", "space"}));
    EXPECT_EQ(results, (QList<KeyResult>{KeyResult::handled, KeyResult::ignored, KeyResult::ignored,
                                         KeyResult::ignored, KeyResult::handled, KeyResult::ignored}));

    calls.clear();
    keyDown(w.handle(), Qt::Key_Shift, Qt::ShiftModifier);
    keyTap(w.handle(), Qt::Key_Down, Qt::ShiftModifier);
    keyUp(w.handle(), Qt::Key_Shift);
    EXPECT_EQ(calls, QStringList());
}

TEST(GlobalFormShortcuts, OnlySubmitReactsToBothCtrlEntersAndNothingElse) {
    ShortcutWindow w;
    int submitted = 0;
    new GlobalFormShortcuts(w.form, {.submit = [&] { ++submitted; }});
    keyTap(w.handle(), Qt::Key_Return, Qt::ControlModifier, "\r");
    keyTap(w.handle(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\r");
    EXPECT_EQ(submitted, 2);
    keyTap(w.handle(), Qt::Key_Return, {}, "\r");
    keyTap(w.handle(), Qt::Key_X, Qt::ControlModifier, "x");
    keyTap(w.handle(), Qt::Key_Escape);
    keyTap(w.handle(), Qt::Key_A, Qt::ControlModifier, "a");
    EXPECT_EQ(submitted, 2);

    const auto all = GlobalFormShortcuts::bindings({[] {}, [] {}, [] {}, [] {}});
    QList<KeyCombination> keys;
    for (const auto &b : all)
        keys << b.first;
    EXPECT_EQ(keys, (QList<KeyCombination>{{Qt::Key_Return, Qt::ControlModifier},
                                           {Qt::Key_Enter, Qt::ControlModifier},
                                           {Qt::Key_X, Qt::ControlModifier},
                                           {Qt::Key_Escape},
                                           {Qt::Key_A, Qt::ControlModifier}}));
}

TEST(GlobalCallbackShortcuts, NoBindingFiresWhileTheOverlayIsBusy) {
    ShortcutWindow w;
    bool busy = true;
    GlobalCallbackShortcuts::setBusyLookup([&](const QWidget *) { return busy; });
    int closed = 0;
    new GlobalCallbackShortcuts(w.form, {ShortcutsHelper::defined().close.bind([&] { ++closed; })});
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(closed, 0);
    busy = false;
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    GlobalCallbackShortcuts::setBusyLookup({});
}

TEST(GlobalHoldShortcut, FollowsTheHeldCombination) {
    ShortcutWindow w;
    QList<bool> costPrice, margin;
    GlobalHoldShortcut cost(ShortcutsHelper::defined().showCostPrice, [&](bool h) { costPrice << h; });
    GlobalHoldShortcut gross(ShortcutsHelper::defined().showContributionMargin, [&](bool h) { margin << h; });
    w.edit->setText(QStringLiteral("typed"));
    w.edit->setFocus();

    keyDown(w.handle(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(costPrice, QList<bool>());
    keyDown(w.handle(), Qt::Key_C, Qt::ControlModifier, "c");
    EXPECT_EQ(costPrice, QList<bool>{true});
    keyDown(w.handle(), Qt::Key_C, Qt::ControlModifier, "c", true);
    // Shift is no part of Ctrl+C: the hold goes on.
    keyDown(w.handle(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    keyUp(w.handle(), Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(costPrice, QList<bool>{true});
    keyUp(w.handle(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(costPrice, (QList<bool>{true, false}));
    keyUp(w.handle(), Qt::Key_C);
    EXPECT_EQ(costPrice, (QList<bool>{true, false}));

    // Ctrl+Shift+M ends when Shift is let go.
    keyDown(w.handle(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(w.handle(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    keyDown(w.handle(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, "M");
    EXPECT_EQ(margin, QList<bool>{true});
    keyUp(w.handle(), Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(margin, (QList<bool>{true, false}));
    keyUp(w.handle(), Qt::Key_M, Qt::ControlModifier);
    keyUp(w.handle(), Qt::Key_Control);
    EXPECT_EQ(w.edit->text(), QStringLiteral("typed"));
}

TEST(GlobalHoldShortcut, EndsWhenTheWindowIsDeactivated) {
    ShortcutWindow w;
    QList<bool> held;
    GlobalHoldShortcut cost(ShortcutsHelper::defined().showCostPrice, [&](bool h) { held << h; });
    keyDown(w.handle(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(w.handle(), Qt::Key_C, Qt::ControlModifier, "c");
    ASSERT_EQ(held, QList<bool>{true});
    // Another window takes focus: the releases will not come here.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(held, (QList<bool>{true, false}));
    EXPECT_TRUE(KeyRouter::instance().heldKeys().isEmpty());
}

TEST(GlobalHoldShortcutHint, ShowsTheChipOrTheRevealedTextAndCanBeHeldWithThePointer) {
    QWidget window;
    QList<bool> held;
    auto *hint = new GlobalHoldShortcutHint(
        ShortcutsHelper::defined().showCostPrice, QStringLiteral("Cost price"), [&](bool h) { held << h; },
        QStringLiteral("1 234,50"), &window);
    (new QVBoxLayout(&window))->addWidget(hint);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(hint->chip()->text(), QStringLiteral("Cost price ctrl  C"));
    EXPECT_TRUE(hint->chip()->isVisible());
    EXPECT_FALSE(hint->revealed()->isVisible());
    hint->setHeld(true);
    EXPECT_FALSE(hint->chip()->isVisible());
    EXPECT_TRUE(hint->revealed()->isVisible());
    hint->setHeld(false);

    const QPoint centre = hint->mapTo(&window, hint->rect().center());
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(held, (QList<bool>{true, false}));

    GlobalShortcutHintTextWidget plain(QStringLiteral("esc"));
    EXPECT_EQ(plain.text(), QStringLiteral("esc"));
    EXPECT_EQ(plain.labelBackground(), QColor::fromRgba(qRgba(0x21, 0x21, 0x21, 26)));
    GlobalShortcutHintTextWidget coloured(QStringLiteral("esc"), {}, QColor(Qt::red));
    EXPECT_EQ(coloured.labelBackground().alphaF(), 0.2f);
}

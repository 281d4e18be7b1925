// The key router: matching rules, innermost-wins order, typing and line edits, held keys.
#include "core/keys/held_keys.h"
#include "core/keys/key_router.h"
#include "support/key_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// A window holding outer > inner > {button, line edit}.
struct KeyWindow {
    QWidget window;
    QWidget *outer = new QWidget(&window);
    QWidget *inner = new QWidget(outer);
    QPushButton *button = new QPushButton(QStringLiteral("Go"), inner);
    QLineEdit *edit = new QLineEdit(inner);
    QStringList fired;

    KeyWindow() {
        (new QVBoxLayout(&window))->addWidget(outer);
        (new QVBoxLayout(outer))->addWidget(inner);
        auto *layout = new QVBoxLayout(inner);
        layout->addWidget(button);
        layout->addWidget(edit);
        button->setFocusPolicy(Qt::StrongFocus);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWindow *handle() { return window.windowHandle(); }

    void record(QWidget *scope, KeyCombination keys, const QString &name, KeyBindingOptions options = {}) {
        KeyRouter::instance().bindAction(
            scope, keys, [this, name] { fired << name; }, std::move(options));
    }
};

struct KeyCase {
    const char *what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;
    bool autoRepeat;
    QString expected; // empty: no binding fires
};

} // namespace

TEST(KeyRouter, MatchesExactModifiersEnterBacktabAltGrAndRepeats) {
    KeyWindow w;
    w.record(w.outer, {Qt::Key_Return, Qt::ControlModifier}, QStringLiteral("ctrl+enter"));
    w.record(w.outer, {Qt::Key_Enter, Qt::ShiftModifier}, QStringLiteral("shift+keypad enter"));
    w.record(w.outer, {Qt::Key_Backtab}, QStringLiteral("shift+tab"));
    w.record(w.outer, {Qt::Key_E, Qt::ControlModifier}, QStringLiteral("ctrl+e"));
    w.record(w.outer, {Qt::Key_1, Qt::ControlModifier}, QStringLiteral("ctrl+1"));
    w.record(w.outer, {Qt::Key_F2}, QStringLiteral("f2"), {.includeRepeats = false});
    w.record(w.outer, {Qt::Key_Down, Qt::ControlModifier}, QStringLiteral("ctrl+down"));

    const KeyCase cases[] = {
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r", false, "ctrl+enter"},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\r", false,
         "ctrl+enter"},
        {"Return alone", Qt::Key_Return, Qt::NoModifier, "\r", false, ""},
        {"Ctrl+Shift+Return", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, "\r", false, ""},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "\r", false,
         "shift+keypad enter"},
        {"Shift+Return is no keypad Enter", Qt::Key_Return, Qt::ShiftModifier, "\r", false, ""},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "", false, "shift+tab"},
        {"Tab with Shift", Qt::Key_Tab, Qt::ShiftModifier, "", false, "shift+tab"},
        {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, "\x05", false, "ctrl+e"},
        {"AltGr+E as Ctrl+Alt", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€", false, ""},
        {"Ctrl+Shift+E", Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, "\x05", false, ""},
        {"Ctrl+keypad 1", Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, "1", false, "ctrl+1"},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", false, "f2"},
        {"F2 repeated", Qt::Key_F2, Qt::NoModifier, "", true, ""},
        {"Ctrl+Down repeated", Qt::Key_Down, Qt::ControlModifier, "", true, "ctrl+down"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w.button->setFocus();
        w.fired.clear();
        keyDown(w.handle(), c.key, c.mods, c.text, c.autoRepeat);
        keyUp(w.handle(), c.key, c.mods, c.text);
        EXPECT_EQ(w.fired, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
}

TEST(KeyRouter, InnermostBindingWinsAndIgnoredKeysGoOutwards) {
    KeyWindow w;
    w.record(w.outer, {Qt::Key_Escape}, QStringLiteral("outer"));
    w.record(w.inner, {Qt::Key_Escape}, QStringLiteral("inner"));
    w.button->setFocus();
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(w.fired, QStringList{QStringLiteral("inner")});

    // The latest binding of one widget comes first; one that declines passes the key on.
    w.fired.clear();
    KeyRouter::instance().bind(w.inner, {Qt::Key_Escape}, [&] {
        w.fired << QStringLiteral("declined");
        return KeyResult::ignored;
    });
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(w.fired, (QStringList{QStringLiteral("declined"), QStringLiteral("inner")}));

    // The focused widget's own handler comes before every binding.
    w.fired.clear();
    KeyRouter::instance().setKeyHandler(w.button, [&](QKeyEvent *e) {
        if (e->type() != QEvent::KeyPress) return KeyResult::ignored;
        w.fired << QStringLiteral("own");
        return KeyResult::handled;
    });
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(w.fired, QStringList{QStringLiteral("own")});
}

TEST(KeyRouter, SkippingRemainingHandlersPassesOuterOnesByAndLeavesTheKeyToQt) {
    KeyWindow w;
    auto &router = KeyRouter::instance();
    w.record(w.outer, {Qt::Key_Backspace}, QStringLiteral("outer binding"));
    router.setKeyHandler(w.outer, [&](QKeyEvent *e) {
        if (e->type() == QEvent::KeyRelease) w.fired << QStringLiteral("outer release");
        return KeyResult::ignored;
    });
    // The inner widget's own binding of the same key comes after its handler: skipped too.
    w.record(w.inner, {Qt::Key_Backspace}, QStringLiteral("inner binding"));
    router.setKeyHandler(w.inner, [&](QKeyEvent *) { return KeyResult::skipRemainingHandlers; });
    w.edit->setText(QStringLiteral("abc"));
    w.edit->setFocus();
    w.edit->end(false);
    keyTap(w.handle(), Qt::Key_Backspace);
    EXPECT_EQ(w.fired, QStringList());
    EXPECT_EQ(w.edit->text(), QStringLiteral("ab")); // Qt still edits

    // A binding may answer the same; the key then reaches Qt past the outer ones.
    router.setKeyHandler(w.inner, {});
    router.bind(w.inner, {Qt::Key_Backspace}, [] { return KeyResult::skipRemainingHandlers; });
    keyTap(w.handle(), Qt::Key_Backspace);
    EXPECT_EQ(w.fired, QStringList{QStringLiteral("outer release")});
    EXPECT_EQ(w.edit->text(), QStringLiteral("a"));
}

TEST(KeyRouter, PredicateAndUnbindAndDisabledBindingsPassTheKeyOn) {
    KeyWindow w;
    bool enabled = false;
    w.record(w.outer, {Qt::Key_P, Qt::ControlModifier}, QStringLiteral("outer"));
    w.record(w.inner, {Qt::Key_P, Qt::ControlModifier}, QStringLiteral("inner"),
             {.enabled = [&] { return enabled; }});
    w.button->setFocus();
    keyTap(w.handle(), Qt::Key_P, Qt::ControlModifier);
    enabled = true;
    keyTap(w.handle(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w.fired, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));

    w.fired.clear();
    const auto id = KeyRouter::instance().bindAction(w.button, {Qt::Key_P, Qt::ControlModifier},
                                                     [&] { w.fired << QStringLiteral("button"); });
    KeyRouter::instance().unbind(id);
    keyTap(w.handle(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w.fired, QStringList{QStringLiteral("inner")});
}

TEST(KeyRouter, BindingsBeatTheLineEditsSelectAllAndCutButNotItsTyping) {
    KeyWindow w;
    w.edit->setText(QStringLiteral("hello"));
    w.edit->setFocus();
    w.edit->deselect();
    // Without a binding the line edit selects all itself.
    keyTap(w.handle(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    EXPECT_EQ(w.edit->selectedText(), QStringLiteral("hello"));

    w.edit->deselect();
    w.record(w.outer, {Qt::Key_A, Qt::ControlModifier}, QStringLiteral("mark all"));
    w.record(w.outer, {Qt::Key_X, Qt::ControlModifier}, QStringLiteral("delete"));
    w.record(w.outer, {Qt::Key_Space}, QStringLiteral("mark"));
    w.record(w.outer, {Qt::Key_B}, QStringLiteral("b"));
    w.record(w.outer, {Qt::Key_E, Qt::ControlModifier}, QStringLiteral("ctrl+e"));
    keyTap(w.handle(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    EXPECT_EQ(w.edit->selectedText(), QString());
    w.edit->selectAll();
    keyTap(w.handle(), Qt::Key_X, Qt::ControlModifier, QStringLiteral("x"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("hello"));
    EXPECT_EQ(w.fired, (QStringList{QStringLiteral("mark all"), QStringLiteral("delete")}));

    w.fired.clear();
    w.edit->clear();
    typeText(w.handle(), QStringLiteral("a b"));
    keyTap(w.handle(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("a b€"));
    EXPECT_EQ(w.fired, QStringList());

    // The same keys on a widget that takes no text are bindings.
    w.button->setFocus();
    typeText(w.handle(), QStringLiteral(" b"));
    EXPECT_EQ(w.fired, (QStringList{QStringLiteral("mark"), QStringLiteral("b")}));
}

TEST(KeyRouter, AHandlerMayDeleteItsWidget) {
    KeyWindow w;
    auto *doomed = new QLineEdit(w.inner);
    w.inner->layout()->addWidget(doomed);
    doomed->show();
    w.record(&w.window, {Qt::Key_Escape}, QStringLiteral("window"));
    KeyRouter::instance().bindAction(doomed, {Qt::Key_Escape}, [&] { delete doomed; });
    doomed->setFocus();
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(w.fired, QStringList());
    // Focus went with the widget; the window's own bindings still answer.
    keyTap(w.handle(), Qt::Key_Escape);
    EXPECT_EQ(w.fired, QStringList{QStringLiteral("window")});
}

TEST(KeyRouter, HeldKeysFollowPressesAndReleases) {
    KeyWindow w;
    w.button->setFocus();
    HeldKeys &held = KeyRouter::instance().heldKeys();
    keyDown(w.handle(), Qt::Key_Control);
    keyDown(w.handle(), Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    EXPECT_TRUE(held.isControlHeld());
    EXPECT_TRUE(held.isHeld(Qt::Key_C));
    keyUp(w.handle(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(held.isControlHeld());
    EXPECT_TRUE(held.isHeld(Qt::Key_C));
    keyUp(w.handle(), Qt::Key_C);
    EXPECT_TRUE(held.isEmpty());
}

TEST(KeyRouter, ABindingComesBeforeAStrayQtShortcut) {
    KeyWindow w;
    int stray = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &w.window);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++stray; });
    w.button->setFocus();
    keyTap(w.handle(), Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    ASSERT_EQ(stray, 1); // the shortcut works where no binding asks for the key
    w.record(w.inner, {Qt::Key_P, Qt::ControlModifier}, QStringLiteral("print"));
    keyTap(w.handle(), Qt::Key_P, Qt::ControlModifier, QStringLiteral("p"));
    EXPECT_EQ(stray, 1);
    EXPECT_EQ(w.fired, QStringList{QStringLiteral("print")});
}

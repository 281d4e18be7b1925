// The kit's keyboard handler (per-key callbacks, modifiers passing, releases) and the key
// sequence handler on the fake clock; keys go to the window through the key router.
#include "core/keys/held_keys.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_key_sequence_handler.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "shortcuts.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"
#include "support/show_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// The focused widget; reports the key events that Qt itself delivers to it (Tab included,
// which Qt handles before keyPressEvent).
class Probe : public QWidget {
public:
    std::function<void(QKeyEvent *)> onKey;
    Probe() { setFocusPolicy(Qt::StrongFocus); }

protected:
    bool event(QEvent *e) override {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && onKey)
            onKey(static_cast<QKeyEvent *>(e));
        return QWidget::event(e);
    }
};

// window > outer (a handler of its own that logs what reaches it) > keyboard handler > probe.
struct HandlerWindow {
    QWidget window;
    QWidget *outer = new QWidget(&window);
    Probe *probe = new Probe;
    GlobalKeyboardHandlerWidget *handler = nullptr;
    QStringList calls;

    HandlerWindow() { (new QVBoxLayout(&window))->addWidget(outer); }

    void wrap(GlobalKeyboardHandlerConfig config) {
        place(new GlobalKeyboardHandlerWidget(probe, std::move(config)));
    }
    void place(GlobalKeyboardHandlerWidget *made) {
        handler = made;
        (new QVBoxLayout(outer))->addWidget(handler);
        showActive(window, {300, 200});
        probe->setFocus();
    }

    GlobalKeyboardHandlerConfig::KeyDown down(const QString &name, KeyResult result = KeyResult::handled) {
        return [this, name, result] {
            calls << name;
            return result;
        };
    }
    GlobalKeyboardHandlerConfig::KeyUp up(const QString &name) {
        return [this, name] { calls << name; };
    }
    GlobalKeyboardHandlerConfig everyCallback() {
        return {.onArrowLeftPressedDown = down("left"),
                .onArrowRightPressedDown = down("right", KeyResult::ignored),
                .onArrowUpPressedDown = down("up"),
                .onArrowDownPressedDown = down("down"),
                .onEnterPressedDown = down("enter"),
                .onTabPressedDown = down("tab"),
                .onEscapePressedDown = down("escape"),
                .onSpacePressedDown = down("space"),
                .onBackspacePressedDown = down("backspace"),
                .onArrowUpPressedUp = up("upUp"),
                .onSpacePressedUp = up("spaceUp")};
    }
    QWindow *handle() { return window.windowHandle(); }
};

struct HandlerRow {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QEvent::Type type; // the event under test; a release or repeat follows its own press
    bool autoRepeat;
    bool holdControl;     // Control held on the keyboard, the key itself sent without modifiers
    bool withOnKeyEvent;  // onKeyEvent given (answers handled) beside the Enter callback
    const char *callback; // "" when none runs
    KeyResult result;
};

constexpr auto press = QEvent::KeyPress;
constexpr auto release = QEvent::KeyRelease;
constexpr auto none = Qt::NoModifier;
constexpr auto kHandled = KeyResult::handled;
constexpr auto kIgnored = KeyResult::ignored;
constexpr auto kSkip = KeyResult::skipRemainingHandlers;

const HandlerRow handlerRows[] = {
    {"Left", Qt::Key_Left, none, press, false, false, false, "left", kHandled},
    {"RightWhoseCallbackDeclines", Qt::Key_Right, none, press, false, false, false, "right", kIgnored},
    {"Up", Qt::Key_Up, none, press, false, false, false, "up", kHandled},
    {"Down", Qt::Key_Down, none, press, false, false, false, "down", kHandled},
    {"KeypadDown", Qt::Key_Down, Qt::KeypadModifier, press, false, false, false, "down", kHandled},
    {"Return", Qt::Key_Return, none, press, false, false, false, "enter", kHandled},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, press, false, false, false, "enter", kHandled},
    {"Tab", Qt::Key_Tab, none, press, false, false, false, "tab", kHandled},
    {"Escape", Qt::Key_Escape, none, press, false, false, false, "escape", kHandled},
    {"Space", Qt::Key_Space, none, press, false, false, false, "space", kHandled},
    {"Backspace", Qt::Key_Backspace, none, press, false, false, false, "backspace", kHandled},
    {"F1HasNoCallback", Qt::Key_F1, none, press, false, false, false, "", kIgnored},
    {"HeldDownRepeats", Qt::Key_Down, none, press, true, false, false, "", kIgnored},
    {"CtrlDown", Qt::Key_Down, Qt::ControlModifier, press, false, false, false, "", kIgnored},
    {"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, press, false, false, false, "", kIgnored},
    {"AltLeft", Qt::Key_Left, Qt::AltModifier, press, false, false, false, "", kIgnored},
    {"MetaSpace", Qt::Key_Space, Qt::MetaModifier, press, false, false, false, "", kIgnored},
    {"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, press, false, false, false, "", kIgnored},
    {"ShiftTabAsBacktab", Qt::Key_Backtab, Qt::ShiftModifier, press, false, false, false, "", kIgnored},
    {"ShiftTabAsTabWithShift", Qt::Key_Tab, Qt::ShiftModifier, press, false, false, false, "", kIgnored},
    {"DownWhileControlIsHeld", Qt::Key_Down, none, press, false, true, false, "", kIgnored},
    {"UpReleaseSkipsOuterHandlers", Qt::Key_Up, none, release, false, false, false, "upUp", kSkip},
    {"SpaceReleaseGoesOn", Qt::Key_Space, none, release, false, false, false, "spaceUp", kIgnored},
    {"DownReleaseHasNoCallback", Qt::Key_Down, none, release, false, false, false, "", kIgnored},
    {"OnKeyEventReplacesTheCallbacks", Qt::Key_Return, none, press, false, false, true, "keyEvent", kHandled},
    {"OnKeyEventSeesReleases", Qt::Key_Up, none, release, false, false, true, "keyEvent", kHandled},
    {"CtrlEnterPassesOnKeyEvent", Qt::Key_Return, Qt::ControlModifier, press, false, false, true, "",
     kIgnored},
    {"ShiftDownPassesOnKeyEvent", Qt::Key_Down, Qt::ShiftModifier, press, false, false, true, "", kIgnored},
};

class KeyboardHandlerKeys : public ::testing::TestWithParam<HandlerRow> {};

} // namespace

TEST_P(KeyboardHandlerKeys, RunsTheKeysCallbackAndAnswersForIt) {
    const HandlerRow &row = GetParam();
    HandlerWindow w;
    GlobalKeyboardHandlerConfig config = w.everyCallback();
    if (row.withOnKeyEvent) {
        config.onKeyEvent = [&](QWidget *node, QKeyEvent *) {
            EXPECT_EQ(node, w.handler);
            w.calls << QStringLiteral("keyEvent");
            return KeyResult::handled;
        };
    }
    w.wrap(std::move(config));

    // Who saw the event under test after the handler: the outer handler, and Qt.
    bool outerSaw = false;
    bool qtSaw = false;
    const auto isRowEvent = [&](QKeyEvent *e) {
        return e->key() == row.key && e->type() == row.type && e->isAutoRepeat() == row.autoRepeat;
    };
    KeyRouter::instance().setKeyHandler(w.outer, [&](QKeyEvent *e) {
        outerSaw = outerSaw || isRowEvent(e);
        return KeyResult::ignored;
    });
    w.probe->onKey = [&](QKeyEvent *e) { qtSaw = qtSaw || isRowEvent(e); };

    const Qt::KeyboardModifiers mods = row.mods | (row.holdControl ? Qt::ControlModifier : Qt::NoModifier);
    if (row.holdControl) keyDown(w.handle(), Qt::Key_Control, Qt::ControlModifier);
    if (row.type == release || row.autoRepeat) {
        keyDown(w.handle(), row.key, row.mods);
        w.calls.clear();
        outerSaw = qtSaw = false;
    }
    if (row.type == press)
        keyDown(w.handle(), row.key, row.mods, {}, row.autoRepeat);
    else
        keyUp(w.handle(), row.key, row.mods);
    const QStringList calls = w.calls;
    if (row.type == press) keyUp(w.handle(), row.key, row.mods);
    if (row.holdControl) keyUp(w.handle(), Qt::Key_Control, mods);
    ASSERT_TRUE(KeyRouter::instance().heldKeys().isEmpty());

    EXPECT_EQ(calls, *row.callback ? QStringList{QString::fromUtf8(row.callback)} : QStringList());
    KeyResult seen = KeyResult::ignored;
    if (!outerSaw) seen = qtSaw ? KeyResult::skipRemainingHandlers : KeyResult::handled;
    EXPECT_EQ(int(seen), int(row.result)) << "outer saw it: " << outerSaw << ", Qt saw it: " << qtSaw;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardHandlerKeys, ::testing::ValuesIn(handlerRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GlobalKeyboardHandlerWidget, AHeldArrowDownCallsOnce) {
    HandlerWindow w;
    w.wrap({.onArrowDownPressedDown = w.down("down")});
    keyDown(w.handle(), Qt::Key_Down);
    for (int i = 0; i < 3; ++i)
        keyDown(w.handle(), Qt::Key_Down, {}, {}, true);
    keyUp(w.handle(), Qt::Key_Down);
    EXPECT_EQ(w.calls, QStringList{QStringLiteral("down")});
}

TEST(GlobalKeyboardHandlerWidget, TheArrowUpReleaseNeverReachesAnOuterBindingsHandler) {
    // An outer layer that acts on the release of Arrow Up (as a list's own handler would).
    HandlerWindow w;
    int outerReleases = 0;
    KeyRouter::instance().setKeyHandler(&w.window, [&](QKeyEvent *e) {
        if (wasArrowUpPressedUp(*e)) ++outerReleases;
        return KeyResult::ignored;
    });
    KeyRouter::instance().bindAction(&w.window, {Qt::Key_Up}, [&] { w.calls << QStringLiteral("outer up"); });
    w.wrap({.onArrowUpPressedUp = w.up("upUp")});
    keyTap(w.handle(), Qt::Key_Up);
    // The press has no callback here and goes on; the release stops at the handler.
    EXPECT_EQ(w.calls, (QStringList{QStringLiteral("outer up"), QStringLiteral("upUp")}));
    EXPECT_EQ(outerReleases, 0);
}

TEST(GlobalKeyboardHandlerWidget, FromKeypressArgsTakesTheArrowEnterAndSpaceCallbacks) {
    HandlerWindow w;
    KeypressArgs args;
    args.arrowLeftDown = w.down("left");
    args.arrowRightDown = w.down("right");
    args.arrowUpDown = w.down("up", KeyResult::ignored);
    args.arrowDownDown = [&] { w.calls << QStringLiteral("down"); };
    args.enterDown = w.down("enter");
    args.spaceDown = w.down("space");
    args.escapeDown = w.down("escape"); // not a field of the handler
    w.place(GlobalKeyboardHandlerWidget::fromKeypressArgs(args, w.probe));
    QStringList reachedOuter;
    KeyRouter::instance().setKeyHandler(w.outer, [&](QKeyEvent *e) {
        if (e->type() == QEvent::KeyPress) reachedOuter << QString::number(e->key(), 16);
        return KeyResult::ignored;
    });
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Enter,
                              Qt::Key_Space, Qt::Key_Escape})
        keyTap(w.handle(), key);
    EXPECT_EQ(w.calls, (QStringList{"left", "right", "up", "down", "enter", "space"}));
    // Up declined; Escape has no callback.
    EXPECT_EQ(reachedOuter,
              (QStringList{QString::number(Qt::Key_Up, 16), QString::number(Qt::Key_Escape, 16)}));
    EXPECT_EQ(w.handler->focusPolicy(), Qt::NoFocus);

    HandlerWindow empty;
    empty.place(GlobalKeyboardHandlerWidget::fromKeypressArgs(std::nullopt, empty.probe));
    bool reached = false;
    KeyRouter::instance().setKeyHandler(empty.outer, [&](QKeyEvent *) {
        reached = true;
        return KeyResult::ignored;
    });
    keyTap(empty.handle(), Qt::Key_Return);
    EXPECT_TRUE(reached);
}

TEST(GlobalKeyboardHandlerWidget, ReportsFocusEnteringAndLeavingAndAutofocusesAFocusStop) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *inside = new QWidget;
    auto *innerLayout = new QVBoxLayout(inside);
    auto *a = new QLineEdit;
    auto *b = new QLineEdit;
    innerLayout->addWidget(a);
    innerLayout->addWidget(b);
    QList<bool> changes;
    auto *handler = new GlobalKeyboardHandlerWidget(inside, {.onFocusChange = [&](bool f) { changes << f; }});
    auto *stop = new GlobalKeyboardHandlerWidget(new QWidget, {.autofocus = true, .canRequestFocus = true});
    auto *outside = new QLineEdit;
    layout->addWidget(handler);
    layout->addWidget(stop);
    layout->addWidget(outside);
    showActive(window, {300, 200});
    EXPECT_EQ(QApplication::focusWidget(), stop);
    EXPECT_EQ(stop->focusPolicy(), Qt::StrongFocus);

    a->setFocus();
    b->setFocus();
    outside->setFocus();
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

namespace {

struct SequenceStep {
    qint64 waitUs; // on the fake clock, before the press
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text = {};
};

struct SequenceRow {
    const char *name;
    std::vector<SequenceStep> steps;
    int fired;
    QString typed = {}; // what reached the focused field
};

constexpr qint64 kMs = 1000;

const SequenceRow sequenceRows[] = {
    {"InTimeFiresOnce", {{0, Qt::Key_F2}, {900 * kMs, Qt::Key_F1}, {900 * kMs, Qt::Key_F3}}, 1},
    {"LateKeyStartsAgain", {{0, Qt::Key_F2}, {1200 * kMs, Qt::Key_F1}, {0, Qt::Key_F3}}, 0},
    {"OldestKeyIsDropped", {{0, Qt::Key_F2}, {0, Qt::Key_F2}, {0, Qt::Key_F1}, {0, Qt::Key_F3}}, 1},
    {"BufferEmptiesAfterFiring",
     {{0, Qt::Key_F2}, {0, Qt::Key_F1}, {0, Qt::Key_F3}, {0, Qt::Key_F1}, {0, Qt::Key_F3}},
     1},
    {"ExactlyTheLimitCounts", {{0, Qt::Key_F2}, {1000 * kMs, Qt::Key_F1}, {1000 * kMs, Qt::Key_F3}}, 1},
    {"JustOverTheLimitDoesNot", {{0, Qt::Key_F2}, {1000 * kMs + 1, Qt::Key_F1}, {0, Qt::Key_F3}}, 0},
    {"LetterBetweenIsUnseen",
     {{0, Qt::Key_F2},
      {300 * kMs, Qt::Key_A, Qt::NoModifier, "a"},
      {300 * kMs, Qt::Key_F1},
      {300 * kMs, Qt::Key_F3}},
     1,
     "a"},
    {"CtrlF2IsNoF2", {{0, Qt::Key_F2, Qt::ControlModifier}, {0, Qt::Key_F1}, {0, Qt::Key_F3}}, 0},
    {"CtrlF2BetweenIsUnseen",
     {{0, Qt::Key_F2}, {0, Qt::Key_F2, Qt::ControlModifier}, {0, Qt::Key_F1}, {0, Qt::Key_F3}},
     1},
};

class KeySequence : public ::testing::TestWithParam<SequenceRow> {};

} // namespace

TEST_P(KeySequence, FiresForTheSequenceWithinTheLimit) {
    const SequenceRow &row = GetParam();
    FakeTimeSource clock;
    QWidget window;
    auto *field = new QLineEdit;
    int fired = 0;
    auto *handler = new GlobalKeySequenceHandler(
        {Qt::Key_F2, Qt::Key_F1, Qt::Key_F3}, [&] { ++fired; }, std::chrono::seconds(1), field);
    (new QVBoxLayout(&window))->addWidget(handler);
    showActive(window, {300, 200});
    field->setFocus();
    for (const SequenceStep &step : row.steps) {
        clock.advanceMicroseconds(step.waitUs);
        keyTap(window.windowHandle(), step.key, step.mods, step.text);
    }
    EXPECT_EQ(fired, row.fired);
    EXPECT_EQ(field->text(), row.typed);
}

INSTANTIATE_TEST_SUITE_P(Table, KeySequence, ::testing::ValuesIn(sequenceRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GlobalKeySequenceHandler, NeitherCountsNorTakesKeysWhileTheOverlayIsBusy) {
    FakeTimeSource clock;
    QWidget window;
    auto *field = new QLineEdit;
    int fired = 0;
    QStringList passedOn;
    (new QVBoxLayout(&window))
        ->addWidget(new GlobalKeySequenceHandler(
            {Qt::Key_F2, Qt::Key_F1, Qt::Key_F3}, [&] { ++fired; }, std::chrono::seconds(1), field));
    KeyRouter::instance().bindAction(&window, {Qt::Key_F1}, [&] { passedOn << QStringLiteral("F1"); });
    showActive(window, {300, 200});
    field->setFocus();
    bool busy = true;
    GlobalCallbackShortcuts::setBusyLookup([&](const QWidget *) { return busy; });
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F1, Qt::Key_F3})
        keyTap(window.windowHandle(), key);
    busy = false;
    keyTap(window.windowHandle(), Qt::Key_F1);
    keyTap(window.windowHandle(), Qt::Key_F3);
    GlobalCallbackShortcuts::setBusyLookup({});
    // The busy F2 did not count, so the later F1, F3 are not enough; the busy F1 went on.
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(passedOn, QStringList{QStringLiteral("F1")});
}

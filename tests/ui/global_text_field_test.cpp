// The text field and the search field, keys sent to the window: edge exits, numpad Enter,
// Enter offered to the ancestors first, the required check before the validator, select-all
// at creation, and the search field's focusable clear button.
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "field_panel.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalTextFieldTest : public EnglishUiTest {
protected:
    // The field in the middle of a cross of plain line edits.
    void showCross(GlobalTextFieldWidget *f) {
        field = f;
        auto *cross = new QWidget;
        auto *grid = new QGridLayout(cross);
        up = new QLineEdit(QStringLiteral("up"));
        down = new QLineEdit(QStringLiteral("down"));
        left = new QLineEdit(QStringLiteral("left"));
        right = new QLineEdit(QStringLiteral("right"));
        grid->addWidget(up, 0, 1);
        grid->addWidget(left, 1, 0);
        grid->addWidget(field, 1, 1);
        grid->addWidget(right, 1, 2);
        grid->addWidget(down, 2, 1);
        panel = pushPanel(root, {cross}, 900);
        field->focusNode()->setFocus();
        settle();
    }

    QWidget *focused() const { return QApplication::focusWidget(); }

    QPointer<QWidget> panel;
    GlobalTextFieldWidget *field = nullptr;
    QLineEdit *up = nullptr, *down = nullptr, *left = nullptr, *right = nullptr;
};

GlobalTextFieldArgs allExits() {
    return {.leaveOnArrowLeft = true, .leaveOnArrowRight = true, .leaveOnArrowUp = true, .leaveOnArrowDown = true};
}

TEST_F(GlobalTextFieldTest, AnEmptyFieldLeavesUpAndDown) {
    showCross(new GlobalTextFieldWidget(allExits()));
    tap(Qt::Key_Up);
    EXPECT_EQ(focused(), up);
    field->focusNode()->setFocus();
    tap(Qt::Key_Down);
    EXPECT_EQ(focused(), down);
}

TEST_F(GlobalTextFieldTest, InsideTheTextTheArrowsMoveTheCaret) {
    struct Case {
        const char *name;
        GlobalTextFieldArgs args;
        int base, extent;
        Qt::Key key;
    };
    auto multi = allExits();
    multi.initialValue = QStringLiteral("one\ntwo\nthree");
    multi.maxLines = 3;
    auto single = allExits();
    single.initialValue = QStringLiteral("abcdef");
    const Case cases[] = {
        {"line 2 of 3, up", multi, 5, 5, Qt::Key_Up},
        {"line 2 of 3, down", multi, 5, 5, Qt::Key_Down},
        {"selection from 3 back to 0", single, 3, 0, Qt::Key_Left},
        {"selection from 3 to the end", single, 3, 6, Qt::Key_Right},
        {"caret inside, left", single, 2, 2, Qt::Key_Left},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showCross(new GlobalTextFieldWidget(c.args));
        field->setSelection(c.base, c.extent);
        tap(c.key);
        EXPECT_EQ(focused(), field->focusNode());
        popPanels(root);
    }
}

TEST_F(GlobalTextFieldTest, ShiftArrowLeftAtTheStartLeavesLikeArrowLeft) {
    auto args = allExits();
    args.initialValue = QStringLiteral("abc");
    showCross(new GlobalTextFieldWidget(args));
    field->setSelection(0, 0);
    tap(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(focused(), left);
    // At the end, to the right; a callback replaces the move.
    int calls = 0;
    popPanels(root);
    args.onArrowLeftAtStart = [&] { ++calls; };
    showCross(new GlobalTextFieldWidget(args));
    field->setSelection(3, 3);
    tap(Qt::Key_Right);
    EXPECT_EQ(focused(), right);
    field->setSelection(0, 0);
    field->focusNode()->setFocus();
    tap(Qt::Key_Left);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(focused(), field->focusNode());
}

TEST_F(GlobalTextFieldTest, TheRepeatsOfAHeldArrowReachTheNextField) {
    showCross(new GlobalTextFieldWidget(allExits()));
    left->setCursorPosition(4);
    QWindow *window = QApplication::focusWindow();
    keyDown(window, Qt::Key_Left);
    EXPECT_EQ(focused(), left);
    for (int i = 0; i < 3; ++i) keyDown(window, Qt::Key_Left, {}, {}, true);
    keyUp(window, Qt::Key_Left);
    settle();
    EXPECT_EQ(focused(), left);
    // They moved the neighbour's caret (it came with its text selected).
    EXPECT_FALSE(left->hasSelectedText());
    EXPECT_LT(left->cursorPosition(), 4);
}

TEST_F(GlobalTextFieldTest, NumpadEnterSubmitsAndIsConsumedPlainEnterGoesOutwardsFirst) {
    QStringList submitted;
    int outerKeypad = 0, outerReturn = 0, outerCtrlKeypad = 0;
    showCross(new GlobalTextFieldWidget({.initialValue = QStringLiteral("12")}));
    KeyRouter &keys = KeyRouter::instance();
    keys.bindAction(panel, {Qt::Key_Enter}, [&] { ++outerKeypad; });
    keys.bindAction(panel, {Qt::Key_Enter, Qt::ControlModifier}, [&] { ++outerCtrlKeypad; });
    // Without onSubmitted the keypad Enter still goes nowhere else.
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(outerKeypad, 0);
    // The form's Ctrl+keypad Enter is not swallowed by the field.
    tap(Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(outerCtrlKeypad, 1);
    popPanels(root);

    showCross(new GlobalTextFieldWidget(
        {.initialValue = QStringLiteral("12"), .onSubmitted = [&](const QString &t) { submitted << t; }}));
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(submitted, QStringList{QStringLiteral("12")});
    tap(Qt::Key_Return);
    EXPECT_EQ(submitted, (QStringList{QStringLiteral("12"), QStringLiteral("12")}));
    const auto id = keys.bindAction(panel, {Qt::Key_Return}, [&] { ++outerReturn; });
    tap(Qt::Key_Return);
    EXPECT_EQ(outerReturn, 1);
    EXPECT_EQ(submitted.size(), 2);
    keys.unbind(id);
}

TEST_F(GlobalTextFieldTest, ARequiredEmptyFieldNeverAsksTheValidator) {
    int calls = 0;
    const auto validator = [&](const QString &) -> std::optional<QString> {
        ++calls;
        return QStringLiteral("bad");
    };
    struct Case {
        bool required;
        std::optional<QString> requiredErrorText;
        QString text;
        std::optional<QString> error;
        int calls;
    };
    const Case cases[] = {
        {true, std::nullopt, QString(), QStringLiteral("The field is required."), 0},
        {true, QStringLiteral("Enter a name"), QString(), QStringLiteral("Enter a name"), 0},
        {false, std::nullopt, QString(), std::nullopt, 0},
        {true, std::nullopt, QStringLiteral("x"), QStringLiteral("bad"), 1},
    };
    for (const Case &c : cases) {
        calls = 0;
        GlobalTextFieldWidget f({.initialValue = c.text,
                                 .validator = validator,
                                 .required = c.required,
                                 .requiredErrorText = c.requiredErrorText});
        EXPECT_EQ(f.validate(), !c.error);
        EXPECT_EQ(f.shownError(), c.error);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(GlobalTextFieldTest, UserInteractionValidatesAndTheFormResets) {
    QStringList changes;
    auto *f = new GlobalTextFieldWidget({.initialValue = QStringLiteral("a"),
                                         .onChanged = [&](const QString &t) { changes << t; },
                                         .autovalidateMode = AutovalidateMode::onUserInteraction,
                                         .required = true});
    showCross(f);
    EXPECT_EQ(f->shownError(), std::nullopt);
    f->setSelection(1, 1);
    tap(Qt::Key_Backspace);
    EXPECT_EQ(changes, QStringList{QString()});
    EXPECT_EQ(f->shownError(), QStringLiteral("The field is required."));
    GlobalForm::reset(panel);
    EXPECT_EQ(f->text(), QStringLiteral("a"));
    EXPECT_EQ(f->shownError(), std::nullopt);
    EXPECT_EQ(changes.size(), 1);
    f->setText(QString());
    EXPECT_FALSE(GlobalForm::validate(panel));
}

TEST_F(GlobalTextFieldTest, AFieldThatShowedAnErrorValidatesOnEachChangeFromThen) {
    auto *f = new GlobalTextFieldWidget(
        {.validator = [](const QString &t) -> std::optional<QString> {
             if (t.size() < 3) return QStringLiteral("Too short");
             return std::nullopt;
         },
         .required = true});
    showCross(f);
    // No error shown yet: typing validates nothing.
    typeText(root.window->windowHandle(), "a");
    EXPECT_EQ(f->shownError(), std::nullopt);
    EXPECT_FALSE(f->validate());
    EXPECT_EQ(f->shownError(), QStringLiteral("Too short"));
    typeText(root.window->windowHandle(), "bc");
    EXPECT_EQ(f->shownError(), std::nullopt);
    tap(Qt::Key_Backspace);
    EXPECT_EQ(f->shownError(), QStringLiteral("Too short"));
    // A text set by code replaces a shown error by its own result.
    f->setText(QStringLiteral("abcd"));
    EXPECT_EQ(f->shownError(), std::nullopt);
    // Emptied by code while no error shows: none appears.
    f->setText(QString());
    EXPECT_EQ(f->shownError(), std::nullopt);
    // After a reset typing is quiet again.
    EXPECT_FALSE(f->validate());
    GlobalForm::reset(panel);
    EXPECT_EQ(f->shownError(), std::nullopt);
    typeText(root.window->windowHandle(), "x");
    EXPECT_EQ(f->shownError(), std::nullopt);
}

TEST_F(GlobalTextFieldTest, AutofocusWithSelectAllSelectsAtCreationWithoutAFocusReport) {
    QList<bool> reports;
    auto *f = new GlobalTextFieldWidget({.autofocus = true,
                                         .initialValue = QStringLiteral("4711"),
                                         .onFocusChanged = [&](bool v) { reports << v; },
                                         .selectAllOnFocus = true});
    EXPECT_TRUE(f->hasFocusFlag());
    EXPECT_EQ(f->selection(), (std::pair{0, 4}));
    showCross(f);
    EXPECT_EQ(focused(), f->focusNode());
    EXPECT_EQ(f->selection(), (std::pair{0, 4}));
    up->setFocus();
    settle();
    EXPECT_EQ(reports, QList<bool>{false});
}

TEST_F(GlobalTextFieldTest, DeletingAFocusedFieldReportsNothingFromItsDestruction) {
    // The callback's captures may be gone with the field's owner by then.
    auto reports = std::make_shared<QList<bool>>();
    auto *f = new GlobalTextFieldWidget({.onFocusChanged = [reports](bool v) { *reports << v; }});
    showCross(f);
    ASSERT_EQ(focused(), f->focusNode());
    ASSERT_EQ(*reports, QList<bool>{true});
    delete f;
    settle();
    EXPECT_EQ(*reports, QList<bool>{true});
}

TEST_F(GlobalTextFieldTest, Screenshots) {
    auto *empty = new GlobalTextFieldWidget({.label = QStringLiteral("Name"), .hint = QStringLiteral("Full name")});
    auto *required = new GlobalTextFieldWidget({.label = QStringLiteral("Code *"), .required = true});
    auto *helper = new GlobalTextFieldWidget(
        {.initialValue = QStringLiteral("ola@example.com"), .label = QStringLiteral("E-mail"),
         .helperText = QStringLiteral("Receipts are sent here")});
    auto *error = new GlobalTextFieldWidget({.initialValue = QStringLiteral("12"), .label = QStringLiteral("Serial"),
                                             .errorText = QStringLiteral("Unknown serial number")});
    auto *working = new GlobalTextFieldWidget(
        {.initialValue = QStringLiteral("7040"), .label = QStringLiteral("Postal code"), .working = true});
    auto *search = new GlobalTextFieldSearchWidget({.hintText = QStringLiteral("Search"), .onClear = [] {}});
    panel = pushPanel(root, {empty, required, helper, error, working, search});
    required->validate();
    EXPECT_EQ(required->shownError(), QStringLiteral("The field is required."));
    EXPECT_TRUE(working->suffixArea()->isVisible());
    search->setText(QStringLiteral("cable"));
    search->clearButton()->setFocus();
    settle();
    saveScreenshot(root.window, QStringLiteral("text_fields"));
}

class GlobalTextFieldSearchTest : public EnglishUiTest {};

TEST_F(GlobalTextFieldSearchTest, ArrowRightReachesTheClearButtonWhichEmptiesWithoutAChange) {
    QStringList changes;
    int clears = 0;
    auto *search = new GlobalTextFieldSearchWidget({.onChanged = [&](const QString &t) { changes << t; },
                                                    .onClear = [&] { ++clears; },
                                                    .leaveOnArrowRight = true});
    auto *after = new QLineEdit;
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->addWidget(search);
    row->addWidget(after);
    QWidget *panel = pushPanel(root, {line}, 900);
    search->focusNode()->setFocus();
    EXPECT_EQ(search->clearButton(), nullptr);
    typeText(QApplication::focusWindow(), QStringLiteral("ab"));
    settle();
    EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    ASSERT_NE(search->clearButton(), nullptr);
    EXPECT_TRUE(focusStops(panel).contains(search->clearButton()));
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), search->clearButton());
    tap(Qt::Key_Return);
    EXPECT_EQ(search->text(), QString());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(search->clearButton(), nullptr);
    // Empty: Arrow Right leaves the field.
    search->focusNode()->setFocus();
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(GlobalTextFieldSearchTest, TheClearButtonCanSkipTheTraversal) {
    auto *search = new GlobalTextFieldSearchWidget({.onClear = [] {}, .clearButtonSkipsTraversal = true});
    QWidget *panel = pushPanel(root, {search});
    search->setText(QStringLiteral("x"));
    settle();
    ASSERT_NE(search->clearButton(), nullptr);
    EXPECT_FALSE(focusStops(panel).contains(search->clearButton()));
    // Without onClear there is no button at all.
    auto *plain = new GlobalTextFieldSearchWidget({});
    plain->setText(QStringLiteral("x"));
    EXPECT_EQ(plain->clearButton(), nullptr);
    delete plain;
}

} // namespace

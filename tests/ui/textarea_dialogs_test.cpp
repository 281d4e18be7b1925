// The text entry dialogs, keys sent to the window: trimmed results compared with the initial
// value as passed, required and length checks, Clear and Ctrl+X, Enter and keypad Enter in both
// modes, and the several-texts dialog's first tab, kept texts and per-tab clearing.
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/dialog/global_textarea_multiple_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "l10n/localization_scope.h"
#include "support/key_input.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class TextareaDialogsTest : public UiTest {
protected:
    QCoro::Task<std::optional<TextareaDialogResult>> open(GlobalTextareaDialogArgs args) {
        auto task = GlobalTextareaDialog::open(root.pageField, QStringLiteral("Note"), std::move(args));
        settle();
        route = root.host->topRoute();
        dialog = route ? qobject_cast<GlobalTextareaDialog *>(route->content()) : nullptr;
        return task;
    }
    QCoro::Task<std::optional<QList<TextareaMultipleDialogResult>>>
    openMultiple(QList<TextareaMultipleDialogTab> tabs, GlobalTextareaMultipleDialogArgs args = {}) {
        auto task = GlobalTextareaMultipleDialog::open(root.pageField, QStringLiteral("Notes"),
                                                       std::move(tabs), args);
        settle();
        route = root.host->topRoute();
        multiple = route ? qobject_cast<GlobalTextareaMultipleDialog *>(route->content()) : nullptr;
        return task;
    }
    bool isOpen() const { return route && route->isPending(); }
    void type(const QString &text) { typeText(QApplication::focusWindow(), text); }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    QPointer<Route> route;
    QPointer<GlobalTextareaDialog> dialog;
    QPointer<GlobalTextareaMultipleDialog> multiple;
};

TEST_F(TextareaDialogsTest, TheResultIsTrimmedAndComparedWithTheInitialValueAsPassed) {
    struct Case {
        const char *name;
        std::optional<QString> initial;
        QString typed;
        TextareaDialogResult result;
    };
    const Case cases[] = {
        {"blank at the end, untouched", QStringLiteral("abc "), {}, {QStringLiteral("abc"), true}},
        {"untouched", QStringLiteral("abc"), {}, {QStringLiteral("abc"), false}},
        {"none, untouched", std::nullopt, {}, {QString(), false}},
        {"typed with blanks", std::nullopt, QStringLiteral(" new note "), {QStringLiteral("new note"), true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = open({.initialValue = c.initial, .singleLine = true});
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), dialog->field()->focusNode());
        if (!c.typed.isEmpty()) {
            dialog->field()->lineEdit()->clear();
            type(c.typed);
        }
        tap(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(runTask(std::move(answer)), c.result);
        settle();
    }
    auto closed = open({.initialValue = QStringLiteral("abc")});
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(closed)), std::nullopt);
}

TEST_F(TextareaDialogsTest, ARequiredBlankStaysOpenWithItsMessage) {
    struct Case {
        const char *name;
        QString text;
        std::optional<QString> message;
        QString shown;
    };
    const Case cases[] = {
        {"empty, own message", QString(), QStringLiteral("Give a reason"), QStringLiteral("Give a reason")},
        {"blanks, own message", QStringLiteral("   "), QStringLiteral("Give a reason"),
         QStringLiteral("Give a reason")},
        {"blanks, default message", QStringLiteral("  "), std::nullopt,
         QStringLiteral("The field is required.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = open(
            {.initialValue = c.text, .singleLine = true, .required = true, .requiredMessage = c.message});
        tap(Qt::Key_Return); // Enter finishes the one-line field and submits
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(dialog->field()->shownError(), c.shown);
        dialog->field()->lineEdit()->end(false);
        type(QStringLiteral("x"));
        tap(Qt::Key_Return);
        EXPECT_EQ(runTask(std::move(answer)), (TextareaDialogResult{QStringLiteral("x"), true}));
        settle();
    }
}

TEST_F(TextareaDialogsTest, MaxLengthCountsTheTrimmedText) {
    struct Case {
        const char *name;
        QString text;
        bool accepted;
    };
    const QString max = QString(255, u'a');
    const Case cases[] = {
        {"255", max, true},
        {"255 and blanks", QStringLiteral("  ") + max + QStringLiteral(" "), true},
        {"256", max + u'a', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto answer =
            open({.initialValue = c.text, .maxLength = 255, .maxLengthMessage = QStringLiteral("Too long")});
        tap(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(isOpen(), !c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(dialog->field()->shownError(), QStringLiteral("Too long"));
            tap(Qt::Key_Escape);
        }
        const auto result = runTask(std::move(answer));
        EXPECT_EQ(result.has_value(), c.accepted);
        if (result) EXPECT_EQ(result->text, max);
        settle();
    }
}

TEST_F(TextareaDialogsTest, EnterAddsALineInTheTextAreaWhileKeypadEnterSubmits) {
    auto answer = open({.fieldLabel = QStringLiteral("Comment")});
    ASSERT_NE(dialog->field()->textEdit(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), dialog->field()->textEdit());
    saveScreenshot(root.window, QStringLiteral("textarea_dialog"));
    type(QStringLiteral("one"));
    tap(Qt::Key_Return, {}, QStringLiteral("\r"));
    type(QStringLiteral("two"));
    tap(Qt::Key_Up); // stays in the text
    EXPECT_EQ(QApplication::focusWidget(), dialog->field()->textEdit());
    EXPECT_TRUE(isOpen());
    tap(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(runTask(std::move(answer)), (TextareaDialogResult{QStringLiteral("one\ntwo"), true}));

    // In the one-line field the arrows move between the field and the buttons.
    auto single = open({.singleLine = true});
    tap(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialog->clearButton());
    dialog->field()->focusNode()->setFocus();
    settle();
    type(QStringLiteral("ref"));
    tap(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(runTask(std::move(single)), (TextareaDialogResult{QStringLiteral("ref"), true}));
}

TEST_F(TextareaDialogsTest, ClearAndCtrlXEmptyTheField) {
    auto answer = open({.initialValue = QStringLiteral("old"), .confirmLabel = QStringLiteral("Save")});
    EXPECT_EQ(dialog->submitButton()->label(), QStringLiteral("Save"));
    EXPECT_EQ(dialog->clearButton()->label(), QStringLiteral("Clear"));
    EXPECT_EQ(dialog->clearButton()->shortcutHint(), QStringLiteral("ctrl  X"));
    tap(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(dialog->field()->text(), QString());
    type(QStringLiteral("new"));
    click(dialog->clearButton());
    EXPECT_EQ(dialog->field()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), dialog->field()->textEdit());
    click(dialog->submitButton());
    EXPECT_EQ(runTask(std::move(answer)), (TextareaDialogResult{QString(), true}));
}

TEST_F(TextareaDialogsTest, TheMultipleDialogOpensOnTheFirstTabWithText) {
    const QList<TextareaMultipleDialogTab> tabs = {
        {QStringLiteral("Note"), QString()},
        {QStringLiteral("Internal note"), QStringLiteral("call first"), true},
    };
    EXPECT_EQ(GlobalTextareaMultipleDialog::firstTabIndex(tabs, std::nullopt), 1);
    EXPECT_EQ(GlobalTextareaMultipleDialog::firstTabIndex(tabs, 0), 0);
    EXPECT_EQ(GlobalTextareaMultipleDialog::firstTabIndex({{QStringLiteral("A"), QString()}}, std::nullopt),
              0);

    auto answer = openMultiple(tabs);
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(multiple->currentTabIndex(), 1);
    EXPECT_EQ(multiple->field()->text(), QStringLiteral("call first"));
    EXPECT_EQ(QApplication::focusWidget(), multiple->field()->textEdit());
    EXPECT_EQ(multiple->field()->args().fillColor, QColor::fromRgba(0xFFFFF9C4));
    saveScreenshot(root.window, QStringLiteral("textarea_multiple_dialog"));
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runTask(std::move(answer)), (QList<TextareaMultipleDialogResult>{
                                              {QString(), false}, {QStringLiteral("call first"), false}}));

    auto chosen = openMultiple(tabs, {.initialTabIndex = 0});
    EXPECT_EQ(multiple->currentTabIndex(), 0);
    EXPECT_FALSE(multiple->field()->args().fillColor.has_value());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(chosen)), std::nullopt);
}

TEST_F(TextareaDialogsTest, TabsKeepTheirTextsAndCtrlXClearsOnlyTheShownOne) {
    auto answer = openMultiple({{QStringLiteral("Note"), QStringLiteral("visible")},
                                {QStringLiteral("Internal note"), QStringLiteral("hidden "), true}});
    ASSERT_EQ(multiple->currentTabIndex(), 0);
    tap(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(multiple->field()->text(), QString());
    type(QStringLiteral("seen"));

    // Up from the first line to the bar, Right to the second tab, Down into its text.
    tap(Qt::Key_Up);
    QWidget *bar = multiple->tabView()->tabBar()->focusStop();
    EXPECT_EQ(QApplication::focusWidget(), bar);
    tap(Qt::Key_Right);
    EXPECT_EQ(multiple->currentTabIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), bar);
    tap(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), multiple->field()->textEdit());
    EXPECT_EQ(multiple->field()->text(), QStringLiteral("hidden "));
    tap(Qt::Key_Left); // in the text: the caret moves, the tab stays
    EXPECT_EQ(multiple->currentTabIndex(), 1);

    // Back on the first tab its typed text is there.
    bar->setFocus();
    settle();
    tap(Qt::Key_Left);
    EXPECT_EQ(multiple->field()->text(), QStringLiteral("seen"));
    EXPECT_EQ(multiple->texts(), (QStringList{QStringLiteral("seen"), QStringLiteral("hidden ")}));
    tap(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    tap(Qt::Key_Down);
    tap(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(runTask(std::move(answer)),
              (QList<TextareaMultipleDialogResult>{{QStringLiteral("seen"), true},
                                                   {QStringLiteral("hidden"), true}}));
}

} // namespace

// The confirmation dialog: its answers by key, button, close button and barrier; the extra
// option and its letter; the confirmation checkbox; the types' labels in English and the new
// messages in every language.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "l10n/localization_scope.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

using Type = GlobalConfirmDialogType;
using Extra = GlobalConfirmDialogExtraOption;

class GlobalConfirmDialogTest : public UiTest {
protected:
    QCoro::Task<std::optional<bool>> open(Type type, GlobalConfirmDialogOpenArgs args = {}) {
        auto task = GlobalConfirmDialog::open(root.pageField, type, std::move(args));
        settle();
        route = root.host->topRoute();
        dialog = route ? qobject_cast<GlobalConfirmDialog *>(route->content()) : nullptr;
        return task;
    }
    bool isOpen() const { return route && route->isPending(); }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    QPointer<Route> route;
    QPointer<GlobalConfirmDialog> dialog;
};

TEST_F(GlobalConfirmDialogTest, AnswersByEveryWayOut) {
    struct Case {
        const char *name;
        GlobalConfirmDialogOpenArgs args;
        std::function<void(GlobalConfirmDialog *, Route *)> act;
        std::optional<bool> answer;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}, QString text = {}) {
        return [=](GlobalConfirmDialog *, Route *) { tap(k, m, text); };
    };
    const Case cases[] = {
        {"ctrl+enter", {}, key(Qt::Key_Return, Qt::ControlModifier), true},
        {"ctrl+keypad enter", {}, key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier), true},
        {"confirm button", {}, [](GlobalConfirmDialog *d, Route *) { click(d->confirmButton()); }, true},
        {"escape", {}, key(Qt::Key_Escape), false},
        {"cancel button", {}, [](GlobalConfirmDialog *d, Route *) { click(d->cancelButton()); }, false},
        {"escape, not closable", {.canClose = false}, key(Qt::Key_Escape), false},
        {"escape, no cancel button", {.includeCancelButton = false}, key(Qt::Key_Escape), false},
        {"f1", {}, key(Qt::Key_F1), std::nullopt},
        {"close button", {}, [](GlobalConfirmDialog *d, Route *) { click(d->closeButton()); }, std::nullopt},
        {"barrier", {}, [](GlobalConfirmDialog *, Route *r) { clickAt(r, {5, 5}); }, std::nullopt},
        {"escape dismisses", {.escapeDismisses = true}, key(Qt::Key_Escape), std::nullopt},
        {"escape dismisses, cancel button", {.escapeDismisses = true},
         [](GlobalConfirmDialog *d, Route *) { click(d->cancelButton()); }, false},
    };
    for (const Case &c : cases) {
        auto answer = open(Type::delete_, c.args);
        ASSERT_NE(dialog, nullptr) << c.name;
        c.act(dialog, route);
        EXPECT_EQ(runTask(std::move(answer)), c.answer) << c.name;
        settle();
    }
}

TEST_F(GlobalConfirmDialogTest, DeleteWithDefaultsIsA400WideDialogWithRedConfirmFocused) {
    auto answer = open(Type::delete_);
    EXPECT_EQ(dialog->width(), 400);
    ASSERT_NE(dialog->closeButton(), nullptr);
    EXPECT_EQ(dialog->confirmButton()->label(), QStringLiteral("Delete"));
    EXPECT_EQ(dialog->confirmButton()->shortcutHint(), QStringLiteral("ctrl  ⏎"));
    EXPECT_EQ(dialog->confirmButton()->currentBackground(), QColor(0xFFD5110F));
    EXPECT_EQ(QApplication::focusWidget(), dialog->confirmButton());
    EXPECT_EQ(dialog->cancelButton()->label(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->cancelButton()->shortcutHint(), QStringLiteral("esc"));
    EXPECT_EQ(dialog->extraOptionButton(), nullptr);
    EXPECT_EQ(dialog->confirmButton()->width(), dialog->cancelButton()->width());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(answer)), false);
}

TEST_F(GlobalConfirmDialogTest, FocusEscapeHintsAndAClosableFrame) {
    auto cancelFirst = open(Type::confirm, {.autofocusCancelButton = true});
    EXPECT_EQ(QApplication::focusWidget(), dialog->cancelButton());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(cancelFirst)), false);

    auto dismissing = open(Type::confirm, {.escapeDismisses = true});
    EXPECT_EQ(dialog->cancelButton()->shortcutHint(), QString());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(dismissing)), std::nullopt);

    auto fixed = open(Type::confirm, {.barrierDismissible = false, .canClose = false});
    EXPECT_EQ(dialog->closeButton(), nullptr);
    tap(Qt::Key_F1);
    clickAt(route, {5, 5});
    EXPECT_TRUE(isOpen());
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runTask(std::move(fixed)), true);
}

TEST_F(GlobalConfirmDialogTest, TheExtraOptionsLetterCallsBackAndClosesWithNoAnswer) {
    int pressed = 0;
    auto answer = open(Type::saveAndClose, {.extraOption = Extra::closeWithoutSaving,
                                            .onExtraOptionPressed = [&] { ++pressed; },
                                            .popOnExtraOptionPressed = true});
    ASSERT_NE(dialog->extraOptionButton(), nullptr);
    EXPECT_EQ(dialog->extraOptionButton()->label(), QStringLiteral("Close without saving"));
    EXPECT_EQ(dialog->extraOptionButton()->shortcutHint(), QStringLiteral("X"));
    EXPECT_TRUE(dialog->extraOptionButton()->args().destructive);
    tap(Qt::Key_X, Qt::ControlModifier); // Ctrl+X is not the extra option's key
    EXPECT_EQ(pressed, 0);
    tap(Qt::Key_X, {}, QStringLiteral("x"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(runTask(std::move(answer)), std::nullopt);

    // Without pop the dialog stays; the button runs the same callback.
    auto staying = open(Type::confirm, {.extraOption = Extra::returnOrSell, .onExtraOptionPressed = [&] { ++pressed; }});
    EXPECT_EQ(dialog->extraOptionButton()->label(), QStringLiteral("Sale"));
    tap(Qt::Key_S, {}, QStringLiteral("s"));
    click(dialog->extraOptionButton());
    EXPECT_EQ(pressed, 3);
    EXPECT_TRUE(isOpen());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(staying)), false);
}

TEST_F(GlobalConfirmDialogTest, WithoutAnExtraOptionXDoesNothingAndTypingIntoTheBodyStillTypes) {
    auto plain = open(Type::confirm);
    tap(Qt::Key_X, {}, QStringLiteral("x"));
    EXPECT_TRUE(isOpen());
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(plain)), false);

    int pressed = 0;
    auto *form = new QWidget;
    auto *field = new QLineEdit(form);
    (new QVBoxLayout(form))->addWidget(field);
    auto withForm = open(Type::saveAndClose, {.bodyContent = form,
                                              .autofocusPrimaryButton = false,
                                              .extraOption = Extra::closeWithoutSaving,
                                              .onExtraOptionPressed = [&] { ++pressed; },
                                              .popOnExtraOptionPressed = true});
    field->setFocus();
    tap(Qt::Key_X, {}, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("x"));
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(isOpen());
    // Outside the field the letter chooses the option.
    dialog->cancelButton()->setFocus();
    tap(Qt::Key_X, {}, QStringLiteral("x"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(runTask(std::move(withForm)), std::nullopt);
}

TEST_F(GlobalConfirmDialogTest, TheCheckboxGatesTheButtonAndCtrlEnter) {
    auto answer = open(Type::confirm, {.confirmCheckBox = QStringLiteral("I have counted the cash")});
    GlobalCheckboxWidget *box = dialog->confirmCheckBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(isOpen());

    click(box);
    EXPECT_TRUE(dialog->isChecked());
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    click(box);
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(isOpen());

    click(box);
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runTask(std::move(answer)), true);
}

TEST_F(GlobalConfirmDialogTest, TypeNoneHasNoConfirmButtonAndAnInertCtrlEnter) {
    auto answer = open(Type::none);
    EXPECT_EQ(dialog->confirmButton(), nullptr);
    EXPECT_EQ(dialog->cancelButton()->label(), QStringLiteral("Back"));
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(isOpen());
    click(dialog->cancelButton());
    EXPECT_EQ(runTask(std::move(answer)), false);
}

TEST_F(GlobalConfirmDialogTest, NoKeyActsWhileTheLoadingOverlayShows) {
    int pressed = 0;
    auto answer = open(Type::confirm, {.extraOption = Extra::add, .onExtraOptionPressed = [&] { ++pressed; }});
    root.overlay->show();
    settle();
    for (const auto &[key, mods] : {std::pair{Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Escape, Qt::NoModifier},
                                    {Qt::Key_F1, Qt::NoModifier}, {Qt::Key_N, Qt::NoModifier}})
        tap(key, mods, key == Qt::Key_N ? QStringLiteral("n") : QString());
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(pressed, 0);
    root.overlay->hide();
    settle();
    dialog->cancelButton()->setFocus();
    tap(Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(answer)), false);
}

TEST_F(GlobalConfirmDialogTest, TheTypesReadTheirLabelsInEnglish) {
    struct Case {
        Type type;
        const char *confirm;
        const char *cancel;
        bool destructive;
    };
    const Case cases[] = {
        {Type::confirm, "Confirm", "Cancel", false},       {Type::delete_, "Delete", "Cancel", true},
        {Type::cancel, "Cancel", "Back", true},            {Type::force, "Force", "Cancel", true},
        {Type::parkOrder, "Park", "Cancel", false},        {Type::confirmOrder, "Save and close", "Cancel", false},
        {Type::remove, "Remove", "Cancel", true},          {Type::yesNo, "Yes", "No", false},
        {Type::close, "Close", "Back", false},             {Type::continueWarning, "Continue", "Cancel", true},
        {Type::returnOrSell, "Return", "Cancel", false},   {Type::archive, "Archive", "Cancel", true},
        {Type::update, "Update", "No", false},             {Type::updateDestructive, "Update", "No", true},
        {Type::requestPurchase, "Order", "Ignore", false}, {Type::requestPurchaseAll, "Order all", "No", false},
        {Type::none, "", "Back", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GlobalConfirmDialogTypeX::confirmLabel(c.type), QString::fromUtf8(c.confirm)) << c.confirm;
        EXPECT_EQ(GlobalConfirmDialogTypeX::cancelLabel(c.type), QString::fromUtf8(c.cancel)) << c.confirm;
        EXPECT_EQ(GlobalConfirmDialogTypeX::isDestructive(c.type), c.destructive) << c.confirm;
    }
    // The dialog shows them: red "Cancel" over "Back".
    auto answer = open(Type::cancel);
    EXPECT_EQ(dialog->confirmButton()->label(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->confirmButton()->currentBackground(), QColor(0xFFD5110F));
    EXPECT_EQ(dialog->cancelButton()->label(), QStringLiteral("Back"));
    tap(Qt::Key_Escape);
    runTask(std::move(answer));
}

TEST_F(GlobalConfirmDialogTest, TheNewMessagesExistInEveryLanguage) {
    for (const char *language : {"da", "de", "en", "fi", "nb", "nn", "sv"}) {
        LocalizationScope scope(Locale(QString::fromLatin1(language)));
        const AppLocalizations &t = AppLocalizations::current();
        EXPECT_FALSE(t.close().isEmpty()) << language;
        EXPECT_EQ(t.confirmOrderDialogConfirmLabel(), t.saveAndClose()) << language;
        EXPECT_NE(t.confirmOrderDialogConfirmLabel(), t.confirmOrder()) << language;
    }
}

TEST_F(GlobalConfirmDialogTest, Screenshot) {
    auto answer = open(Type::saveAndClose, {.title = QStringLiteral("Unsaved changes"),
                                            .bodyText = QStringLiteral("Save the changes before closing?"),
                                            .confirmCheckBox = QStringLiteral("I have checked the lines"),
                                            .extraOption = Extra::closeWithoutSaving});
    saveScreenshot(root.window, QStringLiteral("confirm_dialog_checkbox_extra_option"));
    tap(Qt::Key_Escape);
    runTask(std::move(answer));
}

} // namespace

// Amount, percentage and secret fields and the amount text: what typing keeps, the amount
// errors and their replacement, the required mark, the suggestion and the buttons' focus.
#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_amount_text_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "field_panel.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalAmountFieldTest : public EnglishUiTest {
protected:
    void type(const QString &text) {
        typeText(QApplication::focusWindow(), text);
        settle();
    }
    QPointer<QWidget> panel;
};

TEST_F(GlobalAmountFieldTest, AmountErrorsAndTheirReplacement) {
    struct Case {
        QString text;
        GlobalAmountTextFieldArgs args;
        std::optional<QString> error;
    };
    const QString invalid = QStringLiteral("Invalid amount");
    const Case cases[] = {
        {QStringLiteral("*3"), {.allowMultiplyCharacter = true}, std::nullopt},
        {QStringLiteral("*"), {.allowMultiplyCharacter = true}, std::nullopt},
        {QStringLiteral("*x"), {.allowMultiplyCharacter = true}, invalid},
        {QStringLiteral("12,5"), {}, std::nullopt},
        {QStringLiteral("12.5"), {}, std::nullopt},
        {QStringLiteral("1 000"), {}, std::nullopt},
        {QStringLiteral("abc"), {}, invalid},
        {QStringLiteral("abc"), {.defaultErrorText = QStringLiteral("Type the counted cash")},
         QStringLiteral("Type the counted cash")},
        {QString(), {.defaultErrorText = QStringLiteral("Type the counted cash")},
         QStringLiteral("The field is required.")},
        {QString(), {.required = false}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QList<std::optional<QString>> reported;
        GlobalAmountTextFieldArgs args = c.args;
        args.initialValue = c.text;
        args.onValidated = [&](const std::optional<QString> &e) { reported << e; };
        GlobalAmountTextFieldWidget field(args);
        EXPECT_EQ(field.validate(), !c.error);
        EXPECT_EQ(field.shownError(), c.error);
        // The required error comes from the text field itself, before any amount rule.
        EXPECT_EQ(reported.size(), c.text.isEmpty() ? 0 : 1);
    }
}

TEST_F(GlobalAmountFieldTest, TypingKeepsANumberAndForceNegativeMakesItNegative) {
    QStringList changes;
    QList<std::optional<QString>> validated;
    auto *plain = new GlobalAmountTextFieldWidget({.onChanged = [&](const QString &t) { changes << t; }});
    auto *negative = new GlobalAmountTextFieldWidget(
        {.onChangedValidated = [&](const QString &, const std::optional<QString> &e) { validated << e; },
         .allowNegative = true,
         .forceNegative = true});
    panel = pushPanel(root, {plain, negative});
    EXPECT_EQ(plain->labelWidget()->text(), QStringLiteral("Amount *"));
    plain->focusNode()->setFocus();
    type(QStringLiteral("12"));
    tap(Qt::Key_Period, {}, QStringLiteral("."));
    type(QStringLiteral("5x"));
    EXPECT_EQ(plain->text(), QStringLiteral("12,5"));
    EXPECT_EQ(changes, (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12,"),
                                    QStringLiteral("12,5")}));

    negative->focusNode()->setFocus();
    type(QStringLiteral("5"));
    EXPECT_EQ(negative->text(), QStringLiteral("-5"));
    tap(Qt::Key_Backspace);
    EXPECT_EQ(negative->text(), QString());
    EXPECT_EQ(validated, (QList<std::optional<QString>>{std::nullopt, QStringLiteral("The field is required.")}));
}

TEST_F(GlobalAmountFieldTest, TheRequiredMarkAndThePercentageField) {
    GlobalAmountTextFieldWidget hidden({.label = QStringLiteral("Cash"), .hideRequiredMark = true});
    EXPECT_EQ(hidden.labelWidget()->text(), QStringLiteral("Cash"));
    GlobalAmountTextFieldWidget optional({.required = false});
    EXPECT_EQ(optional.labelWidget()->text(), QStringLiteral("Amount"));

    GlobalPercentageTextFieldWidget percentage(
        {.initialValue = QStringLiteral("12,5"), .required = true, .selectInitialText = true});
    EXPECT_EQ(percentage.labelWidget()->text(), QStringLiteral("Percentage *"));
    EXPECT_EQ(percentage.selection(), (std::pair{0, 4}));
    EXPECT_TRUE(percentage.validate());
    percentage.setText(QString());
    EXPECT_FALSE(percentage.validate());
    EXPECT_EQ(percentage.shownError(), QStringLiteral("The field is required."));
}

TEST_F(GlobalAmountFieldTest, AmountTextsAreRedWhenNegative) {
    const QColor red = QColor::fromRgba(0xFFD5110F);
    const QColor blue(Qt::blue);
    struct Case {
        qint64 amount;
        QString text;
        std::optional<QColor> given;
        QColor shown;
    };
    const Case cases[] = {
        {-5000, QStringLiteral("-50,00"), blue, red},
        {100000, QStringLiteral("1 000,00"), std::nullopt, currentColorTheme().mainText},
        {123456, QStringLiteral("1 234,56"), blue, blue},
        {0, QStringLiteral("0,00"), std::nullopt, currentColorTheme().mainText},
    };
    for (const Case &c : cases) {
        GlobalAmountTextWidget text(c.amount, c.given);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.textColor(), c.shown);
        EXPECT_EQ(text.palette().color(QPalette::WindowText), c.shown);
    }
}

TEST_F(GlobalAmountFieldTest, ASuggestionFillsAndRevealsTheSecretOnce) {
    QStringList changes;
    auto *secret = new GlobalSecretTextFieldWidget(
        {.label = QStringLiteral("Password"), .showSuggestPassword = true,
         .onChanged = [&](const QString &t) { changes << t; }});
    panel = pushPanel(root, {secret});
    EXPECT_TRUE(secret->isHidden());
    EXPECT_EQ(secret->field()->lineEdit()->echoMode(), QLineEdit::Password);
    click(secret->suggestionButton());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], secret->text());
    EXPECT_EQ(changes[0].size(), 14);
    EXPECT_FALSE(secret->isHidden());
    EXPECT_EQ(secret->field()->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(secret->visibilityButton()->toolTip(), QStringLiteral("Hide"));
    click(secret->visibilityButton());
    EXPECT_TRUE(secret->isHidden());
    EXPECT_EQ(secret->visibilityButton()->toolTip(), QStringLiteral("Show"));
}

TEST_F(GlobalAmountFieldTest, ArrowRightReachesTheSuggestionWhichTabNeverStopsAt) {
    auto *before = new QLineEdit;
    auto *secret = new GlobalSecretTextFieldWidget({.showSuggestPassword = true, .onChanged = [](const QString &) {}});
    auto *after = new QLineEdit;
    panel = pushPanel(root, {before, secret, after});
    EXPECT_EQ(focusStops(panel), (QList<QWidget *>{before, secret->focusNode(), after}));
    secret->focusNode()->setFocus();
    type(QStringLiteral("ab"));
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), secret->suggestionButton());
    tap(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), secret->focusNode());
    // The show/hide button takes no focus even when clicked.
    click(secret->visibilityButton());
    EXPECT_NE(QApplication::focusWidget(), secret->visibilityButton());

    GlobalSecretTextFieldWidget readOnly({.readOnly = true, .showSuggestPassword = true});
    EXPECT_FALSE(readOnly.suggestionButton()->isEnabled());
    GlobalSecretTextFieldWidget without({.onChanged = [](const QString &) {}});
    EXPECT_EQ(without.suggestionButton(), nullptr);
}

TEST_F(GlobalAmountFieldTest, Screenshots) {
    auto *amount = new GlobalAmountTextFieldWidget({.initialValue = QStringLiteral("0"), .allowZero = false});
    auto *negative = new GlobalAmountTextWidget(-5000);
    auto *hidden = new GlobalSecretTextFieldWidget(
        {.initialValue = QStringLiteral("Kavo-Rune-9lika"), .label = QStringLiteral("Secret"),
         .showSuggestPassword = true});
    auto *shown = new GlobalSecretTextFieldWidget(
        {.initialValue = QStringLiteral("Kavo-Rune-9lika"), .label = QStringLiteral("Secret"),
         .showSuggestPassword = true});
    panel = pushPanel(root, {amount, negative, hidden, shown});
    EXPECT_FALSE(amount->validate());
    EXPECT_EQ(amount->shownError(), QStringLiteral("Must be greater than 0"));
    click(shown->visibilityButton());
    saveScreenshot(root.window, QStringLiteral("amount_and_secret_fields"));
}

} // namespace

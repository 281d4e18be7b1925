// The three-part date field on a fake clock in March 2026: the value text, the move on at full
// parts, the padded year, what is reported and what is not, validation, the focus that enters
// at the day, a new initial date while typing; and the short-format field with its days hint.
#include "core/focus/focus_search.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "kit_panel.h"
#include "local_days.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

using Reports = QList<std::optional<DateTime>>;

class DateFieldTest : public KitPanelTest {
protected:
    GlobalDateFieldWidget *showField(GlobalDateFieldArgs args) {
        if (!args.onChanged) args.onChanged = [this](const std::optional<DateTime> &d) { reports << d; };
        auto *field = new GlobalDateFieldWidget(std::move(args));
        after = new QLineEdit;
        after->setObjectName(QStringLiteral("after"));
        show({field, after});
        setFocusArea(panel);
        return field;
    }
    void type(const QString &text) {
        typeText(QApplication::focusWindow(), text);
        settle();
    }

    FakeTimeSource clock{localMicros(2026, 3, 5, 12)};
    Reports reports;
    QLineEdit *after = nullptr;
};

TEST_F(DateFieldTest, TypingMovesOnAtFullPartsAndReportsOnlyDates) {
    Reports submitted;
    GlobalDateFieldWidget *field =
        showField({.label = QStringLiteral("Date"),
                   .onSubmitted = [&](const std::optional<DateTime> &d) { submitted << d; }});
    EXPECT_EQ(field->valueText(), QStringLiteral("  .  .    "));
    field->dayFocusNode()->setFocus();
    settle();

    type(QStringLiteral("5"));
    EXPECT_EQ(field->valueText(), QStringLiteral("05.  .    "));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field->dayFocusNode());

    field->dayField()->setText(QString());
    field->dayFocusNode()->setFocus();
    type(QStringLiteral("05"));
    EXPECT_EQ(QApplication::focusWidget(), field->monthInput());
    type(QStringLiteral("03"));
    EXPECT_EQ(QApplication::focusWidget(), field->yearInput());
    EXPECT_TRUE(reports.isEmpty());
    type(QStringLiteral("2"));
    EXPECT_EQ(reports, (Reports{localDay(2022, 3, 5)}));
    type(QStringLiteral("6"));
    EXPECT_EQ(field->valueText(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(reports, (Reports{localDay(2022, 3, 5), localDay(2026, 3, 5)}));
    // Two digits keep the focus in the year until Enter, which writes the year out and goes on.
    EXPECT_EQ(QApplication::focusWidget(), field->yearInput());
    tap(Qt::Key_Return);
    EXPECT_EQ(submitted, (Reports{localDay(2026, 3, 5)}));
    EXPECT_EQ(field->yearField()->text(), QStringLiteral("2026"));
    EXPECT_EQ(field->valueText(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(field->shownError());
}

TEST_F(DateFieldTest, AFourDigitYearReportsEachDraftAndLeavesTheField) {
    GlobalDateFieldWidget *field = showField({});
    field->dayFocusNode()->setFocus();
    type(QStringLiteral("0503"));
    type(QStringLiteral("2026"));
    EXPECT_EQ(reports, (Reports{localDay(2022, 3, 5), localDay(2020, 3, 5), localDay(2202, 3, 5),
                                localDay(2026, 3, 5)}));
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(DateFieldTest, PartsRefuseAThirdDigitAndLetters) {
    GlobalDateFieldWidget *field = showField({.initialDate = localDay(2026, 3, 5)});
    field->dayFocusNode()->setFocus();
    field->dayField()->setSelection(2, 2);
    type(QStringLiteral("7"));
    EXPECT_EQ(field->dayField()->text(), QStringLiteral("05"));
    type(QStringLiteral("x"));
    EXPECT_EQ(field->dayField()->text(), QStringLiteral("05"));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(DateFieldTest, ClearingReportsNoneOnlyWhenAllPartsAreEmpty) {
    GlobalDateFieldWidget *field = showField({.initialDate = localDay(2026, 3, 5)});
    field->dayFocusNode()->setFocus();
    tap(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field->monthInput());
    // The month is selected on entry; clearing it leaves 00, which is no date.
    tap(Qt::Key_Backspace);
    EXPECT_EQ(field->valueText(), QStringLiteral("05.00.2026"));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(field->shownError(), QStringLiteral("Invalid date."));

    for (GlobalTextFieldWidget *part : {field->dayField(), field->yearField()}) {
        part->lineEdit()->setFocus();
        part->setSelection(0, int(part->text().size()));
        tap(Qt::Key_Backspace);
    }
    EXPECT_EQ(field->valueText(), QStringLiteral("00.00.0000"));
    EXPECT_EQ(reports, (Reports{std::nullopt}));
    EXPECT_FALSE(field->shownError());
}

TEST_F(DateFieldTest, ValidationMessages) {
    struct Case {
        const char *what;
        GlobalDateFieldArgs args;
        QString typed; // into the day, moving on by itself
        std::optional<QString> error;
        Reports reported;
    };
    const Case cases[] = {
        {"31 February", {}, QStringLiteral("31022026"), QStringLiteral("Invalid date."), {}},
        {"before the first date",
         {.firstDate = localDay(2026, 3, 5)},
         QStringLiteral("04032026"),
         QStringLiteral("The earliest the date can be is 05.03.2026"),
         {localDay(2026, 3, 4)}},
        {"after the last date",
         {.lastDate = localDay(2026, 3, 5)},
         QStringLiteral("06032026"),
         QStringLiteral("The date can be 05.03.2026 at the latest"),
         {localDay(2026, 3, 6)}},
        {"on the first date",
         {.firstDate = localDay(2026, 3, 5)},
         QStringLiteral("05032026"),
         std::nullopt,
         {localDay(2026, 3, 5)}},
    };
    for (const Case &c : cases) {
        reports.clear();
        GlobalDateFieldWidget *field = showField(c.args);
        field->dayFocusNode()->setFocus();
        type(c.typed);
        EXPECT_EQ(field->shownError(), c.error) << c.what;
        EXPECT_EQ(reports.isEmpty() ? Reports{} : Reports{reports.last()}, c.reported) << c.what;
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST_F(DateFieldTest, AnEmptyFieldIsValidUnlessRequired) {
    GlobalDateFieldWidget *optional = showField({});
    EXPECT_TRUE(GlobalForm::validate(panel));
    EXPECT_FALSE(optional->shownError());
    UiTest::TearDown();
    UiTest::SetUp();

    GlobalDateFieldWidget *required = showField({.isRequired = true});
    EXPECT_FALSE(GlobalForm::validate(panel));
    EXPECT_EQ(required->shownError(), QStringLiteral("Invalid date."));
    // Each empty part is a required field of its own.
    EXPECT_EQ(required->dayField()->shownError(), QStringLiteral("The field is required."));

    // A reset of the form takes the errors away and leaves what was typed.
    required->dayFocusNode()->setFocus();
    type(QStringLiteral("0703"));
    GlobalForm::reset(panel);
    EXPECT_FALSE(required->shownError());
    EXPECT_FALSE(required->yearField()->shownError());
    EXPECT_EQ(required->dayField()->text(), QStringLiteral("07"));
    EXPECT_EQ(required->valueText(), QStringLiteral("07.03.    "));
}

TEST_F(DateFieldTest, TheFocusAlwaysEntersAtTheDay) {
    GlobalDateFieldWidget *field = showField({.initialDate = localDay(2026, 3, 5)});
    after->setFocus();
    settle();
    click(field->monthInput());
    EXPECT_EQ(QApplication::focusWidget(), field->dayFocusNode());
    EXPECT_TRUE(field->hasFocusInside());
    // Back in from the field after it.
    after->setFocus();
    settle();
    EXPECT_FALSE(field->hasFocusInside());
    tap(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), field->dayFocusNode());
    // Inside the field the parts are reached as usual.
    click(field->yearInput());
    EXPECT_EQ(QApplication::focusWidget(), field->yearInput());
}

// Deleted with the focus in one of its parts, at once or later, with or without its parent.
TEST_F(DateFieldTest, DeletedWhileFocusedItGoesQuietly) {
    for (const int part : {0, 1, 2}) {
        SCOPED_TRACE(part);
        GlobalDateFieldWidget *field = showField({.label = QStringLiteral("Date"), .autofocus = true});
        QLineEdit *inside[] = {field->dayFocusNode(), field->monthInput(), field->yearInput()};
        inside[part]->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), inside[part]);
        QPointer<GlobalDateFieldWidget> watched(field);
        if (part == 1) field->deleteLater();
        else delete field;
        settle();
        EXPECT_TRUE(watched.isNull());
        after->setFocus();
        settle();
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

TEST_F(DateFieldTest, ANewInitialDateWaitsUntilTheFieldHasNoFocus) {
    GlobalDateFieldWidget *field = showField({.initialDate = localDay(2026, 3, 5)});
    field->dayFocusNode()->setFocus();
    type(QStringLiteral("07"));
    field->setInitialDate(localDay(2026, 4, 1));
    EXPECT_EQ(field->valueText(), QStringLiteral("07.03.2026"));
    after->setFocus();
    settle();
    field->setInitialDate(std::nullopt);
    EXPECT_EQ(field->valueText(), QStringLiteral("07.03.2026"));
    field->setInitialDate(localDay(2026, 4, 1));
    EXPECT_EQ(field->valueText(), QStringLiteral("01.04.2026"));
    EXPECT_EQ(field->monthField()->text(), QStringLiteral("04"));
}

TEST_F(DateFieldTest, Looks) {
    auto *empty = new GlobalDateFieldWidget({.label = QStringLiteral("Empty"), .onChanged = [](auto) {}});
    auto *filled = new GlobalDateFieldWidget({.label = QStringLiteral("Filled"),
                                              .initialDate = localDay(2026, 3, 5),
                                              .showCalendarButton = true,
                                              .onChanged = [](auto) {}});
    auto *error = new GlobalDateFieldWidget(
        {.label = QStringLiteral("Error"), .isRequired = true, .onChanged = [](auto) {}});
    auto *focused = new GlobalDateFieldWidget({.label = QStringLiteral("Focused"),
                                               .defaultToToday = true,
                                               .showCalendarButton = true,
                                               .onChanged = [](auto) {}});
    show({empty, filled, error, focused}, 360);
    error->validate();
    focused->dayFocusNode()->setFocus();
    settle();
    EXPECT_TRUE(focused->hasFocusInside());
    EXPECT_EQ(focused->valueText(), QStringLiteral("05.03.2026"));
    // The frame is drawn focused only around the field that holds the focus.
    EXPECT_FALSE(filled->hasFocusInside());
    EXPECT_NE(focused->calendarButton(), nullptr);
    EXPECT_EQ(focused->calendarButton()->focusPolicy(), Qt::NoFocus);
    saveScreenshot(panel, QStringLiteral("date_field_empty_filled_error_focused"));
}

class DateFormFieldTest : public DateFieldTest {
protected:
    GlobalDateFormFieldWidget *showFormField(std::optional<DateTime> initial = std::nullopt) {
        auto *field =
            new GlobalDateFormFieldWidget({.invalidFormatText = QStringLiteral("Not a date"),
                                           .outOfRangeText = QStringLiteral("Out of range"),
                                           .label = QStringLiteral("Due date"),
                                           .firstDate = localDay(2026, 3, 1),
                                           .initialDate = initial,
                                           .lastDate = localDay(2026, 3, 31),
                                           .onDateChanged = [this](const auto &d) { reports << d; },
                                           .onDateSubmitted = [this](const DateTime &d) { submitted << d; }});
        show({field});
        field->lineEdit()->setFocus();
        settle();
        return field;
    }
    void replaceText(GlobalDateFormFieldWidget *field, const QString &text) {
        field->lineEdit()->selectAll();
        tap(Qt::Key_Backspace);
        for (const QChar c : text)
            tap(Qt::Key_unknown, {}, QString(c));
    }

    QList<DateTime> submitted;
};

TEST_F(DateFormFieldTest, DaysHintValidationAndSubmit) {
    // English writes the short date M/d/yy; the field reads and writes four-digit years.
    EXPECT_EQ(GlobalDateFormFieldWidget::dateFormat(), QStringLiteral("M/d/yyyy"));
    GlobalDateFormFieldWidget *field = showFormField(localDay(2026, 3, 8));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("3/8/2026"));
    EXPECT_EQ(field->daysHint(), QStringLiteral("+3 days"));
    EXPECT_EQ(field->daysHintColor(), QColor::fromRgba(GlobalDateFormFieldWidget::futureColor));

    struct Case {
        QString text;
        QString hint;
        QRgb color;
        std::optional<QString> error;
        bool submits;
    };
    const Case cases[] = {
        {QStringLiteral("3/5/2026"), QStringLiteral("+0 days"), GlobalDateFormFieldWidget::futureColor,
         std::nullopt, true},
        {QStringLiteral("3/3/2026"), QStringLiteral("-2 days"), GlobalDateFormFieldWidget::pastColor,
         std::nullopt, true},
        {QStringLiteral("4/2/2026"), QStringLiteral("+28 days"), GlobalDateFormFieldWidget::futureColor,
         QStringLiteral("Out of range"), false},
        {QStringLiteral("3/x/2026"), QString(), GlobalDateFormFieldWidget::futureColor,
         QStringLiteral("Not a date"), false},
    };
    for (const Case &c : cases) {
        submitted.clear();
        replaceText(field, c.text);
        EXPECT_EQ(field->daysHint(), c.hint) << c.text.toStdString();
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(field->daysHintColor(), QColor::fromRgba(c.color)) << c.text.toStdString();
        }
        field->field()->validate();
        EXPECT_EQ(field->field()->shownError(), c.error) << c.text.toStdString();
        tap(Qt::Key_Return);
        EXPECT_EQ(submitted.size(), c.submits ? 1 : 0) << c.text.toStdString();
    }
    EXPECT_EQ(reports.last(), std::nullopt);
}

TEST_F(DateFormFieldTest, LooksWithItsDaysHint) {
    showFormField(localDay(2026, 3, 8));
    saveScreenshot(panel, QStringLiteral("date_form_field_days_hint"));
}

} // namespace

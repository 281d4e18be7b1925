// The calendar on a fake clock in March 2026: month paging by the keys across years, rows per
// month, taps and the route's answer in both modes, the calendar button of the date field with
// its start day and range, closed days that follow the field while open; and the date dialog.
#include "core/day_boundaries.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_date_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_calendar_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "kit_panel.h"
#include "local_days.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>

using namespace palvik;
using namespace palvik::test;

namespace {

bool isWeekend(const DateTime &d) { return calendarDate(d).dayOfWeek() >= 6; }
bool isMonday(const DateTime &d) { return calendarDate(d).dayOfWeek() == 1; }

// The route's answer: outer none while the route is open.
using Answer = std::optional<std::optional<DateTime>>;

class CalendarTest : public KitPanelTest {
protected:
    // Opens the calendar in a dialog of the shared window.
    GlobalCalendarWidget *openCalendar(GlobalCalendarArgs args) {
        auto *calendar = new GlobalCalendarWidget(std::move(args));
        auto *dialog = new GlobalDialog({.title = QStringLiteral("Calendar"), .child = calendar});
        running = [](GlobalDialog *d, Answer *out) -> QCoro::Task<> {
            *out = co_await GlobalDialog::open<DateTime>(rootWindow().pageField, d);
        }(dialog, &answer);
        settle();
        return calendar;
    }
    void tapDay(GlobalCalendarWidget *calendar, QDate day) {
        clickAt(calendar->monthView(), calendar->monthView()->dayRect(day).center());
    }

    FakeTimeSource clock{localMicros(2026, 3, 5, 12)};
    Answer answer;
    QCoro::Task<> running;
};

TEST_F(CalendarTest, ArrowsPageMonthsAcrossYearsAndAreConsumed) {
    GlobalCalendarWidget *calendar =
        openCalendar({.initialDate = localDay(2026, 12, 10), .mode = CalendarMode::select});
    int outer = 0;
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right})
        KeyRouter::instance().bindAction(calendar->parentWidget(), KeyCombination(key), [&] { ++outer; });
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(calendar->keyboardHandler()));
    tap(Qt::Key_Right);
    EXPECT_EQ(calendar->shownMonth(), QDate(2027, 1, 1));
    tap(Qt::Key_Left);
    tap(Qt::Key_Left);
    EXPECT_EQ(calendar->shownMonth(), QDate(2026, 11, 1));
    calendar->showMonthOf(QDate(2026, 1, 20));
    tap(Qt::Key_Left);
    EXPECT_EQ(calendar->shownMonth(), QDate(2025, 12, 1));
    EXPECT_EQ(outer, 0);
    // The paging changes no choice.
    EXPECT_EQ(calendar->selectedDate(), localDay(2026, 12, 10));
}

TEST_F(CalendarTest, RowsPerMonthAndDefaultLimitsMoveWithTheShownMonth) {
    GlobalCalendarWidget *calendar =
        openCalendar({.initialDate = localDay(2026, 3, 5), .mode = CalendarMode::view});
    CalendarMonthView *view = calendar->monthView();
    struct Case {
        QDate month;
        int rows;
    };
    // March 2026 starts on a Sunday; February 2027 runs Monday to Sunday in four weeks.
    for (const Case c : {Case{{2026, 3, 1}, 6}, Case{{2027, 2, 1}, 4}, Case{{2026, 4, 1}, 5}}) {
        calendar->showMonthOf(c.month);
        settle();
        EXPECT_EQ(view->weekRows(), c.rows) << c.month.toString().toStdString();
        EXPECT_EQ(view->height(), CalendarMonthView::headerHeight + CalendarMonthView::weekdayHeight +
                                      c.rows * GlobalCalendarWidget::viewRowHeight);
        EXPECT_EQ(calendar->firstDay(), QDate(c.month.year() - 5, 1, 1));
        EXPECT_EQ(calendar->lastDay(), QDate(c.month.year() + 5, 1, 1));
    }
    EXPECT_EQ(calendar->width(), GlobalCalendarWidget::viewWidth);
}

TEST_F(CalendarTest, ViewModeIgnoresTapsAndClosesWithTheStartDay) {
    const DateTime start = localDay(2026, 3, 5).addSeconds(9 * 3600);
    GlobalCalendarWidget *calendar = openCalendar({.initialDate = start, .mode = CalendarMode::view});
    tapDay(calendar, QDate(2026, 3, 12));
    EXPECT_EQ(calendar->selectedDate(), start);
    ASSERT_NE(calendar->closeButton(), nullptr);
    EXPECT_EQ(calendar->okButton(), nullptr);
    saveScreenshot(calendar->window(), QStringLiteral("calendar_view_mode"));
    click(calendar->closeButton());
    settle();
    EXPECT_EQ(answer, Answer(start));
}

TEST_F(CalendarTest, SelectModeAnswersTheTappedDayOnOkAndNoneOnCancel) {
    GlobalCalendarWidget *calendar = openCalendar({.initialDate = localDay(2026, 3, 5),
                                                   .mode = CalendarMode::select,
                                                   .firstDate = localDay(2026, 3, 3),
                                                   .closedDayPredicate = isWeekend});
    // Outside the first day nothing is chosen.
    tapDay(calendar, QDate(2026, 3, 2));
    EXPECT_EQ(calendar->selectedDate(), localDay(2026, 3, 5));
    tapDay(calendar, QDate(2026, 3, 12));
    EXPECT_EQ(calendar->selectedDate(), localDay(2026, 3, 12));
    EXPECT_TRUE(calendar->isMarkedClosed(QDate(2026, 3, 7)));
    EXPECT_FALSE(calendar->isMarkedClosed(QDate(2026, 3, 1))) << "before the first day";
    EXPECT_TRUE(calendar->showsClosedLegend());
    saveScreenshot(calendar->window(), QStringLiteral("calendar_select_mode_closed_days"));
    click(calendar->okButton());
    settle();
    EXPECT_EQ(answer, Answer(localDay(2026, 3, 12)));

    answer.reset();
    calendar = openCalendar({.initialDate = localDay(2026, 3, 5), .mode = CalendarMode::select});
    EXPECT_FALSE(calendar->showsClosedLegend());
    tapDay(calendar, QDate(2026, 3, 12));
    click(calendar->cancelButton());
    settle();
    EXPECT_EQ(answer, Answer(std::optional<DateTime>()));
}

TEST_F(CalendarTest, PickerRangeStartsFromTheFieldsTextAndTakesTheStartDayIn) {
    struct Case {
        const char *what;
        QString text;
        std::optional<DateTime> first, last;
        DateTime start, wantFirst, wantLast;
    };
    const Case cases[] = {
        {"no date: today, a year back, to the year after next",
         QStringLiteral("  .  .    "),
         {},
         {},
         TimeSource::current().now(),
         localDay(2025, 1, 1),
         localDay(2028, 1, 1)},
        {"the text's date inside the limits", QStringLiteral("10.03.2026"), localDay(2026, 3, 1),
         localDay(2026, 3, 31), localDay(2026, 3, 10), localDay(2026, 3, 1), localDay(2026, 3, 31)},
        {"before the first date",
         QStringLiteral("10.02.2026"),
         localDay(2026, 3, 1),
         {},
         localDay(2026, 2, 10),
         localDay(2026, 2, 10),
         localDay(2028, 1, 1)},
        {"after the last date",
         QStringLiteral("10.02.2031"),
         {},
         localDay(2026, 3, 31),
         localDay(2031, 2, 10),
         localDay(2025, 1, 1),
         localDay(2031, 2, 10)},
    };
    for (const Case &c : cases) {
        const DatePickerButton::Range r = DatePickerButton::rangeFor(c.text, c.first, c.last);
        EXPECT_EQ(r.start, c.start) << c.what;
        EXPECT_EQ(r.first, c.wantFirst) << c.what;
        EXPECT_EQ(r.last, c.wantLast) << c.what;
    }
}

TEST_F(CalendarTest, TheFieldsButtonOpensTheCalendarAndTakesThePickedDay) {
    QList<std::optional<DateTime>> reports;
    auto *field = new GlobalDateFieldWidget({.initialDate = localDay(2026, 3, 5),
                                             .showCalendarButton = true,
                                             .closedDayPredicate = isWeekend,
                                             .onChanged = [&](const auto &d) { reports << d; }});
    show({field});
    field->dayFocusNode()->setFocus();
    click(field->calendarButton());
    EXPECT_NE(QApplication::focusWidget(), field->calendarButton());
    auto *calendar = root.window->findChild<GlobalCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), localDay(2026, 3, 5));
    EXPECT_TRUE(calendar->isMarkedClosed(QDate(2026, 3, 7)));

    // The owner changes the closed days while the calendar is open.
    field->setClosedDayPredicate(isMonday);
    settle();
    ASSERT_EQ(root.window->findChild<GlobalCalendarWidget *>(), calendar);
    EXPECT_FALSE(calendar->isMarkedClosed(QDate(2026, 3, 7)));
    EXPECT_TRUE(calendar->isMarkedClosed(QDate(2026, 3, 9)));

    click(calendar->cancelButton());
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(field->valueText(), QStringLiteral("05.03.2026"));

    click(field->calendarButton());
    calendar = root.window->findChild<GlobalCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    tapDay(calendar, QDate(2026, 3, 17));
    click(calendar->okButton());
    EXPECT_EQ(reports, (QList<std::optional<DateTime>>{localDay(2026, 3, 17)}));
    EXPECT_EQ(field->valueText(), QStringLiteral("17.03.2026"));
    EXPECT_EQ(field->monthField()->text(), QStringLiteral("03"));
}

class DateDialogTest : public CalendarTest {};

TEST_F(DateDialogTest, SubmitOnlyADifferentDate) {
    Answer &result = answer;
    running = [](Answer *out) -> QCoro::Task<> {
        *out = co_await GlobalDateDialog::open(
            rootWindow().pageField, {.title = QStringLiteral("Delivery date"),
                                     .description = QStringLiteral("When will the goods be delivered?"),
                                     .initialDate = localDay(2026, 3, 5).addSeconds(3600)});
    }(&result);
    settle();
    auto *dialog = root.window->findChild<GlobalDateDialog *>();
    ASSERT_NE(dialog, nullptr);
    GlobalDateFieldWidget *field = dialog->dateField();
    EXPECT_EQ(QApplication::focusWidget(), field->dayFocusNode());
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    saveScreenshot(dialog->window(), QStringLiteral("date_dialog"));

    QWindow *window = QApplication::focusWindow();
    typeText(window, QStringLiteral("06"));
    settle();
    EXPECT_FALSE(dialog->submitButton()->isButtonDisabled());
    field->dayFocusNode()->setFocus();
    settle();
    typeText(window, QStringLiteral("05"));
    settle();
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled()) << "the initial date again";
    // Ctrl+Enter does nothing while it is disabled.
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(result);
    field->dayFocusNode()->setFocus();
    settle();
    typeText(window, QStringLiteral("07"));
    settle();
    ASSERT_TRUE(dialog->canSubmit());
    tap(Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(result, Answer(localDay(2026, 3, 7)));
}

TEST_F(DateDialogTest, AClearedFieldDisablesSubmit) {
    Answer &result = answer;
    running = [](Answer *out) -> QCoro::Task<> {
        *out = co_await GlobalDateDialog::open(
            rootWindow().pageField, {.title = QStringLiteral("Date"), .initialDate = localDay(2026, 3, 5)});
    }(&result);
    settle();
    auto *dialog = root.window->findChild<GlobalDateDialog *>();
    ASSERT_NE(dialog, nullptr);
    for (GlobalTextFieldWidget *part : {dialog->dateField()->dayField(), dialog->dateField()->monthField(),
                                        dialog->dateField()->yearField()}) {
        part->lineEdit()->setFocus();
        part->setSelection(0, int(part->text().size()));
        tap(Qt::Key_Backspace);
    }
    EXPECT_EQ(dialog->selectedDate(), std::nullopt);
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    tap(Qt::Key_Escape);
    settle();
    EXPECT_EQ(result, Answer(std::optional<DateTime>()));
}

} // namespace

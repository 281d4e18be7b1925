// GlobalCalendarWidget: one month with ISO week numbers, weeks from Monday, as the content of a
// dialog route: choose a day and confirm it (select), or only look (view). DatePickerButton:
// the date field's calendar button, which opens it in a dialog and hands the chosen day back.
// ClosedDayPredicateNotifier carries a field's closed-day test to a calendar that is open.
#pragma once

#include "core/date_time.h"
#include "core/ui/global_pressable.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalKeyboardHandlerWidget;
class KitAnimation;
class CalendarMonthView;

enum class CalendarMode { select, view };

// True for a day (local midnight) on which the shop is closed.
using ClosedDayPredicate = std::function<bool(const DateTime &day)>;

class ClosedDayPredicateNotifier : public QObject {
    Q_OBJECT
public:
    explicit ClosedDayPredicateNotifier(ClosedDayPredicate value = {}, QObject *parent = nullptr)
        : QObject(parent), value_(std::move(value)) {}
    const ClosedDayPredicate &value() const { return value_; }
    void setValue(ClosedDayPredicate value) {
        value_ = std::move(value);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    ClosedDayPredicate value_;
};

struct GlobalCalendarArgs {
    DateTime initialDate;
    CalendarMode mode = CalendarMode::select;
    // Without them the offered days run from 1 January five years before the shown month's
    // year to 1 January five years after it.
    std::optional<DateTime> firstDate;
    std::optional<DateTime> lastDate;
    ClosedDayPredicate closedDayPredicate;
};

class GlobalCalendarWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int selectRowHeight = 52;
    static constexpr int viewRowHeight = 35;
    static constexpr int viewWidth = 300;
    static constexpr int weekNumberDiameter = 25;
    static constexpr QRgb closedDayColor = 0xFFB06612;

    explicit GlobalCalendarWidget(GlobalCalendarArgs args, QWidget *parent = nullptr);

    CalendarMode mode() const { return args_.mode; }
    // A day of the month shown, and the chosen day (the start day until one is tapped).
    QDate shownMonth() const { return viewDate_; }
    DateTime selectedDate() const { return selected_; }
    QDate firstDay() const;
    QDate lastDay() const;
    int rowHeight() const { return args_.mode == CalendarMode::select ? selectRowHeight : viewRowHeight; }

    // A tap on a day: chooses it in select mode, does nothing in view mode or outside the range.
    void tapDay(QDate day);
    void showPreviousMonth();
    void showNextMonth();
    // The month view's own paging (its header arrows).
    void showMonthOf(QDate day);

    void setClosedDayPredicate(ClosedDayPredicate predicate);
    // Whether the day carries the closed mark now.
    bool isMarkedClosed(QDate day) const;
    bool showsClosedLegend() const;

    CalendarMonthView *monthView() const { return month_; }
    GlobalKeyboardHandlerWidget *keyboardHandler() const { return keys_; }
    GlobalButtonBody *okButton() const { return ok_; }
    GlobalButtonBody *cancelButton() const { return cancel_; }
    GlobalButtonBody *closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void changed();
    void finish(bool withDate);

    GlobalCalendarArgs args_;
    QDate viewDate_;
    DateTime selected_;
    CalendarMonthView *month_ = nullptr;
    GlobalKeyboardHandlerWidget *keys_ = nullptr;
    QWidget *legend_ = nullptr;
    GlobalButtonBody *ok_ = nullptr;
    GlobalButtonBody *cancel_ = nullptr;
    GlobalButtonBody *close_ = nullptr;
    KitAnimation *heightAnimation_ = nullptr;
    int heightFrom_ = 0;
    int heightTo_ = 0;
    bool shownOnce_ = false;
};

// The month grid: header with the month and its arrows, weekday names, then a row per week
// with its ISO week number. Drawn by the calendar's state; taps go back to it.
class CalendarMonthView : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerHeight = 40;
    static constexpr int weekdayHeight = 24;
    static constexpr int weekColumnWidth = 40;

    explicit CalendarMonthView(GlobalCalendarWidget *calendar);

    // The weeks (rows) the shown month needs, and the height they take.
    int weekRows() const;
    int preferredHeight() const;
    // The cell of a day of the shown month, in this widget's coordinates (empty for others).
    QRect dayRect(QDate day) const;
    QDate dayAt(QPoint pos) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QDate firstCellDay() const;
    int cellWidth() const;

    GlobalCalendarWidget *calendar_;
    QWidget *previous_ = nullptr;
    QWidget *next_ = nullptr;
};

struct DatePickerButtonArgs {
    // Read on every press: the field's value text ("dd.mm.yyyy") and its limits now.
    std::function<QString()> dateText;
    std::function<std::optional<DateTime>()> firstDate;
    std::function<std::optional<DateTime>()> lastDate;
    std::function<void(const DateTime &)> onDateSelected;
    // The field's current closed-day test; may be null.
    QPointer<ClosedDayPredicateNotifier> closedDayPredicate;
};

// The calendar icon at the end of the date field. It never takes the keyboard focus.
class DatePickerButton : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int iconSize = 20;

    explicit DatePickerButton(DatePickerButtonArgs args, QWidget *parent = nullptr);

    // The start day and the offered range of a press on the field's text: the text's date (else
    // today); the limits (else 1 January of the year before and of the year after next), each
    // widened to take in the start day.
    struct Range {
        DateTime start;
        DateTime first;
        DateTime last;
    };
    static Range rangeFor(const QString &dateText, const std::optional<DateTime> &firstDate,
                          const std::optional<DateTime> &lastDate);

    // What a press does: opens the calendar and reports a chosen day.
    QCoro::Task<> pick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DatePickerButtonArgs args_;
};

} // namespace palvik

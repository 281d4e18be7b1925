// AppBarClockWidget: the app bar's date and time ("Week 2, Mon 5 Jan 2026, 09:04:07"), moved on
// every second of the time source; a click shows the month of the date in a popover.
#pragma once

#include "core/date_time.h"
#include "core/time_source.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class AppBarClockWidget : public QWidget {
    Q_OBJECT
public:
    explicit AppBarClockWidget(QWidget *parent = nullptr);

    const DateTime &date() const { return date_; }
    // The text shown, without its weights.
    QString text() const;
    QLabel *label() const { return label_; }

    // "Week", the ISO week, the long date and a comma; then the local time as "09:04:07".
    static QString dateText(const DateTime &date);
    static QString timeText(const DateTime &date);

    // The calendar of the shown date, below the clock, in view mode.
    QCoro::Task<> openCalendar();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void tick();

    DateTime date_;
    QLabel *label_;
    Timer timer_;
};

} // namespace palvik

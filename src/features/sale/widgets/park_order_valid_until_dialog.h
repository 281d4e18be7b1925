// ParkOrderValidUntilDialog: parks the open order until a chosen day; the order is deleted on
// the backend after the end of that day.
#pragma once

#include "core/date_time.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class ParkOrderValidUntilDialog {
public:
    static constexpr int width = 450;

    // The date the dialog starts on: the order's own, else the end of the local day that many
    // days from now (today for 0), as UTC.
    static DateTime startDate(const std::optional<DateTime> &orderValidUntil, qint64 lifespanDays);
    // Parks the order with the chosen date (not awaited) when confirmed; cancel parks nothing.
    static QCoro::Task<> open(QWidget *from);
};

} // namespace palvik

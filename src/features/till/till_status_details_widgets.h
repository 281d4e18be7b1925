// TillOpenDetailsWidget and TillClosedDetailsWidget: the read-only rows of a till and its
// cash report, as the till status dialog shows them while the till is open or closed.
#pragma once

#include "data/models/till/till.h"
#include "data/models/till/till_cash_report.h"

#include <QWidget>

namespace palvik {

class TillOpenDetailsWidget : public QWidget {
    Q_OBJECT
public:
    TillOpenDetailsWidget(const Till &till, const TillCashReport &cashReport, QWidget *parent = nullptr);
};

class TillClosedDetailsWidget : public QWidget {
    Q_OBJECT
public:
    TillClosedDetailsWidget(const Till &till, const TillCashReport &cashReport, QWidget *parent = nullptr);
};

} // namespace palvik

// TurnoverReportStoresTableSortable: the seven-column table of every turnover level: sortable
// headers, a focusable row per report row (buildTurnoverReportRows) and the totals row
// (TurnoverReportStoresTotalsRow) kept in sight below; without rows only "No numbers found".
#pragma once

#include "features/report/turnover/turnover_report.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalHeaderSortWidget;
class GlobalTableRowWidget;
class GlobalTableWidget;

struct TurnoverReportTotals {
    qint64 orderCount = 0;
    qint64 turnover = 0;
    qint64 revenue = 0;
    qint64 discount = 0;
    qint64 revenuePercent = 0;
    qint64 cost = 0;
};

struct TurnoverReportRowsArgs {
    QList<TurnoverReport> rows;
    // The first row takes the focus when shown.
    bool focusFirstRow = false;
    std::function<void(const TurnoverReportItem &)> onChosen;
    // Arrow Up on the first row.
    std::function<void()> onFirstRowUp;
};

// One focusable table row per report row: Arrow Up moves one row up, and out of the table on
// the first.
QList<GlobalTableRowWidget *> buildTurnoverReportRows(TurnoverReportRowsArgs args);

// The totals under the rows; choosing it does nothing.
GlobalTableRowWidget *buildTurnoverReportStoresTotalsRow(const TurnoverReportTotals &totals);

struct TurnoverReportTableArgs {
    bool focusFirstRow = false;
    QString nameColumnLabel;
    QList<TurnoverReport> rows;
    std::function<void(const TurnoverReportItem &)> onChosen;
    std::function<void()> onFirstRowUp;
    TurnoverReportTotals totals;
    TurnoverReportSortField sortField = TurnoverReportSortField::turnover;
    TurnoverReportSortDirection sortDirection = TurnoverReportSortDirection::none;
    std::function<void(TurnoverReportSortField)> onSort;
};

// No Q_OBJECT: the client enumerations clash with hand-declared ones in the moc unit.
class TurnoverReportStoresTableSortable : public QWidget {
public:
    explicit TurnoverReportStoresTableSortable(TurnoverReportTableArgs args, QWidget *parent = nullptr);

    // Null without rows.
    GlobalTableWidget *table() const { return table_; }
    // "No numbers found"; null with rows.
    QLabel *emptyText() const { return empty_; }
    // Left to right; empty without rows.
    const QList<GlobalHeaderSortWidget *> &headers() const { return headers_; }
    const QList<GlobalTableRowWidget *> &rows() const { return rows_; }
    GlobalTableRowWidget *totalsRow() const { return totals_; }

    // The texts of a row's cells, left to right (for a row of this table or its totals row).
    static QStringList cellTexts(const GlobalTableRowWidget *row);

private:
    GlobalTableWidget *table_ = nullptr;
    QLabel *empty_ = nullptr;
    QList<GlobalHeaderSortWidget *> headers_;
    QList<GlobalTableRowWidget *> rows_;
    GlobalTableRowWidget *totals_ = nullptr;
};

} // namespace palvik

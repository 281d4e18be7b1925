// TurnoverReport: one row of every turnover table (a name and six figures) made from a backend
// row of any level, and the sort of those rows by a column, stable on the answer's order, with
// the cycle a header tap runs through.
#pragma once

#include "data/models/enums/screens_enums.h"
#include "data/models/reports/product_group_turnover_response.h"
#include "data/models/reports/store_turnover_response.h"
#include "data/models/reports/tenant_user_report_turnover_response.h"
#include "data/models/reports/turnover_response.h"

#include <QList>
#include <QString>
#include <variant>

namespace palvik {

// The backend row a table row was made from; handed back when the row is chosen.
using TurnoverReportItem =
    std::variant<StoreReportTurnover, TenantUserReportTurnover, ProductGroupReportTurnover, TurnoverResponseItem>;

struct TurnoverReport {
    TurnoverReportItem item;
    QString name;
    // Hundredths of the currency unit.
    qint64 turnover = 0;
    qint64 revenue = 0;
    // Hundredths of a percent.
    qint64 revenuePercent = 0;
    qint64 discount = 0;
    qint64 cost = 0;
    // A plain count.
    qint64 quantity = 0;

    bool operator==(const TurnoverReport &) const = default;
};

// The seven columns, left to right.
enum class TurnoverReportSortField { name, turnover, revenue, revenuePercent, discount, cost, quantity };
enum class TurnoverReportSortDirection { none, ascending, descending };

struct TurnoverReportSort {
    TurnoverReportSortDirection direction = TurnoverReportSortDirection::none;
    TurnoverReportSortField field = TurnoverReportSortField::turnover;
    bool operator==(const TurnoverReportSort &) const = default;
};

// Each keeps the answer's order.
QList<TurnoverReport> reportsFromTurnoverResponseStores(const QList<StoreReportTurnover> &stores);
// The order count of a seller comes in hundredths; the row shows whole orders.
QList<TurnoverReport> reportsFromTurnoverResponseUsers(const QList<TenantUserReportTurnover> &users);
QList<TurnoverReport> reportFromTurnoverResponseProductGroups(const QList<ProductGroupReportTurnover> &groups);
QList<TurnoverReport> reportFromTurnoverResponse(const QList<TurnoverResponseItem> &items);

// A copy in the answer's order for none; otherwise by the field (names in lower case, code
// unit order), rows that compare equal keeping the answer's order in both directions.
QList<TurnoverReport> sortTurnoverReports(const QList<TurnoverReport> &rows, TurnoverReportSortDirection direction,
                                          TurnoverReportSortField field);
// A column sorts first ascending (the name) or descending (the figures), then the other way,
// then not at all.
TurnoverReportSort nextSortAfterTap(TurnoverReportSortDirection direction, TurnoverReportSortField field,
                                    TurnoverReportSortField tapped);
HeaderSortStateENUM headerSortStateFor(TurnoverReportSortField column, TurnoverReportSortDirection direction,
                                       TurnoverReportSortField field);

// How the tables write their figures: amounts always with two decimals, percents with them only
// when not zero and " %" after, counts as plain digits.
QString turnoverAmountText(qint64 hundredths);
QString turnoverPercentText(qint64 hundredthsOfPercent);
QString turnoverCountText(qint64 count);

} // namespace palvik

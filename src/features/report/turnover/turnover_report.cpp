// The turnover rows, their sort and how their figures are written.
#include "features/report/turnover/turnover_report.h"

#include "core/price.h"

#include <algorithm>
#include <vector>

namespace palvik {

namespace {

template <typename Row>
TurnoverReport rowOf(const Row &row, const QString &name, qint64 quantity) {
    return {row,           name,           row.turnoverAmount, row.revenueAmount, row.revenuePercent,
            row.discountAmount, row.costAmount, quantity};
}

qint64 figure(const TurnoverReport &row, TurnoverReportSortField field) {
    switch (field) {
    case TurnoverReportSortField::name: break;
    case TurnoverReportSortField::turnover: return row.turnover;
    case TurnoverReportSortField::revenue: return row.revenue;
    case TurnoverReportSortField::revenuePercent: return row.revenuePercent;
    case TurnoverReportSortField::discount: return row.discount;
    case TurnoverReportSortField::cost: return row.cost;
    case TurnoverReportSortField::quantity: return row.quantity;
    }
    return 0;
}

// Sorts the positions by their keys; a stable sort leaves equal keys in the answer's order
// whichever way the keys are compared.
template <typename Key>
QList<TurnoverReport> ordered(const QList<TurnoverReport> &rows, const std::vector<Key> &keys, bool descending) {
    std::vector<qsizetype> positions(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) positions[i] = i;
    if (descending)
        std::stable_sort(positions.begin(), positions.end(),
                         [&keys](qsizetype a, qsizetype b) { return keys[b] < keys[a]; });
    else
        std::stable_sort(positions.begin(), positions.end(),
                         [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QList<TurnoverReport> out;
    out.reserve(rows.size());
    for (qsizetype p : positions) out << rows[p];
    return out;
}

TurnoverReportSortDirection defaultDirection(TurnoverReportSortField field) {
    return field == TurnoverReportSortField::name ? TurnoverReportSortDirection::ascending
                                                  : TurnoverReportSortDirection::descending;
}

} // namespace

QList<TurnoverReport> reportsFromTurnoverResponseStores(const QList<StoreReportTurnover> &stores) {
    QList<TurnoverReport> out;
    for (const StoreReportTurnover &s : stores) out << rowOf(s, s.name, s.count);
    return out;
}

QList<TurnoverReport> reportsFromTurnoverResponseUsers(const QList<TenantUserReportTurnover> &users) {
    QList<TurnoverReport> out;
    for (const TenantUserReportTurnover &u : users) out << rowOf(u, u.displayName, u.orderCount / 100);
    return out;
}

QList<TurnoverReport> reportFromTurnoverResponseProductGroups(const QList<ProductGroupReportTurnover> &groups) {
    QList<TurnoverReport> out;
    for (const ProductGroupReportTurnover &g : groups) out << rowOf(g, g.text, g.count);
    return out;
}

QList<TurnoverReport> reportFromTurnoverResponse(const QList<TurnoverResponseItem> &items) {
    QList<TurnoverReport> out;
    for (const TurnoverResponseItem &i : items) out << rowOf(i, i.text, i.count);
    return out;
}

QList<TurnoverReport> sortTurnoverReports(const QList<TurnoverReport> &rows, TurnoverReportSortDirection direction,
                                          TurnoverReportSortField field) {
    if (direction == TurnoverReportSortDirection::none) return rows;
    const bool descending = direction == TurnoverReportSortDirection::descending;
    if (field == TurnoverReportSortField::name) {
        std::vector<QString> keys;
        keys.reserve(rows.size());
        for (const TurnoverReport &r : rows) keys.push_back(r.name.toLower());
        return ordered(rows, keys, descending);
    }
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    for (const TurnoverReport &r : rows) keys.push_back(figure(r, field));
    return ordered(rows, keys, descending);
}

TurnoverReportSort nextSortAfterTap(TurnoverReportSortDirection direction, TurnoverReportSortField field,
                                    TurnoverReportSortField tapped) {
    const TurnoverReportSortDirection first = defaultDirection(tapped);
    if (field != tapped || direction == TurnoverReportSortDirection::none) return {first, tapped};
    if (direction == first)
        return {first == TurnoverReportSortDirection::ascending ? TurnoverReportSortDirection::descending
                                                                : TurnoverReportSortDirection::ascending,
                tapped};
    return {TurnoverReportSortDirection::none, tapped};
}

HeaderSortStateENUM headerSortStateFor(TurnoverReportSortField column, TurnoverReportSortDirection direction,
                                       TurnoverReportSortField field) {
    if (direction == TurnoverReportSortDirection::none || column != field) return HeaderSortStateENUM::none;
    return direction == TurnoverReportSortDirection::ascending ? HeaderSortStateENUM::ascending
                                                               : HeaderSortStateENUM::descending;
}

QString turnoverAmountText(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

QString turnoverPercentText(qint64 hundredthsOfPercent) {
    return Price::fromInt(hundredthsOfPercent).displayableRaw() + QStringLiteral(" %");
}

QString turnoverCountText(qint64 count) { return QString::number(count); }

} // namespace palvik

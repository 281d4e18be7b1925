// The turnover table, its rows and its totals row.
#include "features/report/turnover/turnover_report_stores_table_sortable.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/text_theme.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {

constexpr Qt::Alignment figureAlignment = Qt::AlignRight | Qt::AlignVCenter;

QWidget *textCell(const QString &text, Qt::Alignment alignment, std::optional<TextStyle> style = {}, int maxLines = 1) {
    auto *label = new GlobalCellTextWidget(text, style, maxLines);
    label->setAlignment(alignment);
    return new GlobalTableCellWidget({.alignment = alignment, .padding = QMargins(8, 0, 8, 0), .content = label});
}

// The name with the chevron that says the row leads on.
QWidget *nameCell(const QString &name) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *label = new GlobalCellTextWidget(name, std::nullopt, 2);
    row->addWidget(label, 1);
    auto *chevron = new QLabel(QStringLiteral("›"));
    chevron->setObjectName(QStringLiteral("turnoverRowChevron"));
    row->addWidget(chevron);
    return new GlobalTableCellWidget(
        {.alignment = Qt::AlignLeft | Qt::AlignVCenter, .padding = QMargins(8, 0, 8, 0), .content = box});
}

QList<GlobalTableCell> figureCells(QWidget *first, const QStringList &figures, std::optional<TextStyle> style = {}) {
    QList<GlobalTableCell> cells{GlobalTableCell::ofFlex(2, first)};
    for (const QString &f : figures) cells << GlobalTableCell::ofFlex(1, textCell(f, figureAlignment, style));
    return cells;
}

QStringList figuresOf(const TurnoverReport &r) {
    return {turnoverAmountText(r.turnover), turnoverAmountText(r.revenue), turnoverPercentText(r.revenuePercent),
            turnoverAmountText(r.discount),  turnoverAmountText(r.cost),    turnoverCountText(r.quantity)};
}

} // namespace

QList<GlobalTableRowWidget *> buildTurnoverReportRows(TurnoverReportRowsArgs args) {
    // The rows look each other up for Arrow Up; the list lives as long as any row's callbacks.
    auto built = std::make_shared<QList<QPointer<GlobalTableRowWidget>>>();
    QList<GlobalTableRowWidget *> out;
    for (qsizetype i = 0; i < args.rows.size(); ++i) {
        const TurnoverReport &report = args.rows.at(i);
        KeypressArgs keys;
        keys.arrowUpDown = [built, i, up = args.onFirstRowUp]() {
            if (i == 0) {
                if (up) up();
                return KeyResult::handled;
            }
            if (GlobalTableRowWidget *above = built->value(i - 1)) above->focusNode()->requestFocus();
            return KeyResult::handled;
        };
        GlobalTableRowArgs row;
        row.autofocus = i == 0 && args.focusFirstRow;
        row.onTap = [item = report.item, chosen = args.onChosen] {
            if (chosen) chosen(item);
        };
        row.keypressArgs = keys;
        row.cells = figureCells(nameCell(report.name), figuresOf(report));
        auto *widget = new GlobalTableRowWidget(std::move(row));
        widget->setObjectName(QStringLiteral("turnoverReportRow"));
        *built << widget;
        out << widget;
    }
    return out;
}

GlobalTableRowWidget *buildTurnoverReportStoresTotalsRow(const TurnoverReportTotals &totals) {
    const TextStyle semiBold =
        TextThemeX::tableCell(currentTextTheme(), currentColorTheme()).withWeight(600);
    GlobalTableRowArgs row;
    row.backgroundColor = currentColorTheme().backgroundHighlight;
    row.textStyle = semiBold;
    row.onTap = [] {};
    row.cells = figureCells(textCell(AppLocalizations::current().total(), Qt::AlignLeft | Qt::AlignVCenter, semiBold),
                            {turnoverAmountText(totals.turnover), turnoverAmountText(totals.revenue),
                             turnoverPercentText(totals.revenuePercent), turnoverAmountText(totals.discount),
                             turnoverAmountText(totals.cost), turnoverCountText(totals.orderCount)},
                            semiBold);
    auto *widget = new GlobalTableRowWidget(std::move(row));
    widget->setObjectName(QStringLiteral("turnoverReportTotalsRow"));
    return widget;
}

TurnoverReportStoresTableSortable::TurnoverReportStoresTableSortable(TurnoverReportTableArgs args, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const AppLocalizations &l10n = AppLocalizations::current();
    if (args.rows.isEmpty()) {
        empty_ = new QLabel(l10n.noNumbersFound());
        empty_->setObjectName(QStringLiteral("turnoverReportEmpty"));
        column->addWidget(empty_, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        return;
    }
    struct Column {
        QString label;
        TurnoverReportSortField field;
    };
    const QList<Column> columns{{args.nameColumnLabel, TurnoverReportSortField::name},
                                {l10n.turnover(), TurnoverReportSortField::turnover},
                                {l10n.turnoverRevenueColumn(), TurnoverReportSortField::revenue},
                                {l10n.dg(), TurnoverReportSortField::revenuePercent},
                                {l10n.discountGiven(), TurnoverReportSortField::discount},
                                {l10n.cost(), TurnoverReportSortField::cost},
                                {l10n.quantity(), TurnoverReportSortField::quantity}};
    QList<GlobalTableCell> headerCells;
    for (const Column &c : columns) {
        const Qt::Alignment alignment =
            (c.field == TurnoverReportSortField::name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        auto *sort = new GlobalHeaderSortWidget({.label = c.label,
                                                 .onTap = [onSort = args.onSort, field = c.field] {
                                                     if (onSort) onSort(field);
                                                 },
                                                 .sortState = headerSortStateFor(c.field, args.sortDirection,
                                                                                 args.sortField),
                                                 .alignment = alignment});
        sort->setFocusPolicy(Qt::NoFocus);
        headers_ << sort;
        headerCells << GlobalTableCell::ofFlex(c.field == TurnoverReportSortField::name ? 2 : 1,
                                               new GlobalTableHeaderCellWidget({.alignment = alignment, .content = sort}));
    }
    rows_ = buildTurnoverReportRows(
        {.rows = args.rows, .focusFirstRow = args.focusFirstRow, .onChosen = args.onChosen, .onFirstRowUp = args.onFirstRowUp});
    totals_ = buildTurnoverReportStoresTotalsRow(args.totals);
    QList<QWidget *> rowWidgets;
    for (GlobalTableRowWidget *r : rows_) rowWidgets << r;
    table_ = new GlobalTableWidget(
        {.header = new GlobalTableHeaderWidget({.cells = headerCells}), .rows = rowWidgets, .footer = totals_});
    column->addWidget(table_, 1);
}

QStringList TurnoverReportStoresTableSortable::cellTexts(const GlobalTableRowWidget *row) {
    QStringList out;
    for (const GlobalTableCell &cell : row->cells()) {
        QStringList parts;
        for (const QLabel *label : cell.content->findChildren<QLabel *>())
            if (label->objectName() != QLatin1String("turnoverRowChevron")) parts << label->text();
        out << parts.join(u' ');
    }
    return out;
}

} // namespace palvik

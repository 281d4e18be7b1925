// The order view of the turnover drill-down.
#include "features/report/turnover/turnover_report_stores_order_details_report_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_button_text.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "features/orders/order_services.h"
#include "features/report/turnover/turnover_report.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {

constexpr Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;

QLabel *plainText(const QString &text, bool selectable = false) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QWidget *cellOf(const QString &text, Qt::Alignment alignment, int maxLines = 1) {
    auto *label = new GlobalCellTextWidget(text, std::nullopt, maxLines);
    label->setAlignment(alignment);
    return new GlobalTableCellWidget({.alignment = alignment, .padding = QMargins(8, 0, 8, 0), .content = label});
}

QWidget *headerOf(const QString &text, Qt::Alignment alignment) {
    auto *label = plainText(text);
    label->setAlignment(alignment);
    return new GlobalTableHeaderCellWidget({.alignment = alignment, .content = label});
}

} // namespace

bool TurnoverReportStoresOrderDetailsReportWidget::isInvoice(const Order &order) {
    for (const Settlement &s : order.settlements)
        if (s.settlementCode == SettlementCodeENUM::invoice) return true;
    return false;
}

std::optional<DateTime> TurnoverReportStoresOrderDetailsReportWidget::dueDate(const Order &order) {
    std::optional<DateTime> due;
    for (const Settlement &s : order.settlements) {
        if (s.settlementCode != SettlementCodeENUM::invoice) continue;
        for (const SettlementParameterResponse &p : s.parameters)
            if (p.key == QLatin1String("DUE_DATE")) {
                if (std::optional<DateTime> read = DateTime::parseIso8601(p.value)) due = read;
            }
    }
    return due;
}

TurnoverReportStoresOrderDetailsReportWidget::TurnoverReportStoresOrderDetailsReportWidget(
    TurnoverReportOrderDetailsArgs args, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const Order &order = args.order;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);

    auto *heading = new QWidget;
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(200);
    auto *information = new QWidget;
    information->setMinimumWidth(250);
    auto *grid = new QGridLayout(information);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    const auto addPair = [&](const QString &label, QWidget *value, const QString &valueText) {
        auto *name = plainText(label + QLatin1Char(':'));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        const int at = grid->rowCount();
        grid->addWidget(name, at, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(value, at, 1, Qt::AlignLeft | Qt::AlignVCenter);
        information_ << std::pair{label, valueText};
    };
    const bool invoice = isInvoice(order);
    if (invoice) {
        addPair(l10n.invoice(), plainText(order.orderNumber, true), order.orderNumber);
    } else {
        orderLink_ = new GlobalButtonText({.label = order.orderNumber, .onPressed = [order, self = QPointer(this)] {
                                               if (self) startUnawaited([](QWidget *from, Order o) -> QCoro::Task<> {
                                                   auto shown = onOpenOrderDetailsDialog(from, std::move(o));
                                                   co_await std::move(shown);
                                               }(self, order), self);
                                           },
                                           .compact = true});
        orderLink_->setObjectName(QStringLiteral("turnoverOrderNumberLink"));
        addPair(l10n.order(), orderLink_, order.orderNumber);
    }
    if (!order.voucherNumber.isEmpty()) addPair(l10n.voucherNumber(), plainText(order.voucherNumber, true), order.voucherNumber);
    const auto addDate = [&](const QString &label, const DateTime &date) {
        const QString text = formatDate(date);
        addPair(label, plainText(text), text);
    };
    addDate(invoice ? l10n.invoiceDate() : l10n.created(), order.createdAt());
    if (invoice) {
        if (const std::optional<DateTime> due = dueDate(order)) addDate(l10n.dueDate(), *due);
    } else if (order.settledAt) {
        addDate(l10n.paid(), *order.settledAt);
    }
    headingRow->addWidget(information, 0, Qt::AlignTop);

    auto *customer = new QWidget;
    auto *customerColumn = new QVBoxLayout(customer);
    customerColumn->setContentsMargins(0, 0, 0, 0);
    const OrderAddress &address = order.customerAddress;
    const QString name = address.companyName.isEmpty() ? address.firstname + QLatin1Char(' ') + address.lastname
                                                        : address.companyName;
    for (const QString &line : {name, address.address, address.postalCode + QLatin1Char(' ') + address.city}) {
        QLabel *label = plainText(line);
        customer_ << label;
        customerColumn->addWidget(label);
    }
    headingRow->addWidget(customer, 0, Qt::AlignTop);
    headingRow->addStretch(1);
    column->addWidget(heading);

    QList<GlobalTableCell> header{GlobalTableCell::ofFlex(2, headerOf(l10n.product(), Qt::AlignLeft | Qt::AlignVCenter))};
    for (const QString &label : {l10n.total(), l10n.profit(), l10n.dg() + QStringLiteral(" %"), l10n.discount(),
                                 l10n.cost(), l10n.quantity()})
        header << GlobalTableCell::ofFlex(1, headerOf(label, rightAligned));
    auto built = std::make_shared<QList<QPointer<GlobalTableRowWidget>>>();
    QList<QWidget *> rows;
    for (qsizetype i = 0; i < order.items.size(); ++i) {
        const OrderItem &item = order.items.at(i);
        KeypressArgs keys;
        keys.arrowUpDown = [built, i, up = args.onFirstRowUp]() {
            if (i == 0) {
                if (up) up();
            } else if (GlobalTableRowWidget *above = built->value(i - 1)) {
                above->focusNode()->requestFocus();
            }
            return KeyResult::handled;
        };
        GlobalTableRowArgs row;
        row.autofocus = i == 0 && args.focusFirstRow;
        row.onTap = [] {};
        row.keypressArgs = keys;
        row.cells = {GlobalTableCell::ofFlex(2, cellOf(item.name, Qt::AlignLeft | Qt::AlignVCenter, 2)),
                     GlobalTableCell::ofFlex(1, cellOf(turnoverAmountText(item.totalPrice), rightAligned)),
                     GlobalTableCell::ofFlex(1, cellOf(turnoverAmountText(item.itemGrossProfitAmount), rightAligned)),
                     GlobalTableCell::ofFlex(1, cellOf(turnoverPercentText(item.itemGrossProfitPercentage), rightAligned)),
                     GlobalTableCell::ofFlex(1, cellOf(turnoverAmountText(item.itemDiscountAmount), rightAligned)),
                     GlobalTableCell::ofFlex(1, cellOf(turnoverAmountText(item.totalCost), rightAligned)),
                     GlobalTableCell::ofFlex(1, cellOf(turnoverCountText(item.quantityOrdered / 100), rightAligned))};
        auto *widget = new GlobalTableRowWidget(std::move(row));
        *built << widget;
        lines_ << widget;
        rows << widget;
    }
    auto *table = new GlobalTableWidget({.header = new GlobalTableHeaderWidget({.cells = header}), .rows = rows});
    table->setAutoFillBackground(true);
    QPalette white = table->palette();
    white.setColor(QPalette::Window, Qt::white);
    table->setPalette(white);
    column->addWidget(table, 1);
}

QList<std::pair<QString, QString>> TurnoverReportStoresOrderDetailsReportWidget::informationPairs() const {
    return information_;
}

QStringList TurnoverReportStoresOrderDetailsReportWidget::customerLines() const {
    QStringList out;
    for (const QLabel *l : customer_) out << l->text();
    return out;
}

} // namespace palvik

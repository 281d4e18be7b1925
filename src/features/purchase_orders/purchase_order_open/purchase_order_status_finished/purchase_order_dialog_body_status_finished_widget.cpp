// The finished purchase order's body and its read-only lines table.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_finished/purchase_order_dialog_body_status_finished_widget.h"

#include "core/api_number_helpers.h"
#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/receivement/history/purchase_order_receivement_history_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t historyIcon = 0xE889;
constexpr int narrow = 70;

QString price(qint64 amount) { return toPrice(amount).displayable(); }
QString pieces(qint64 hundredths) { return QString::number(hundredths / 100); }

QLabel *cellText(const QString &text, Qt::Alignment alignment, std::optional<QColor> color = std::nullopt) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setContentsMargins(8, 0, 8, 0);
    if (color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *color);
        label->setPalette(p);
    }
    return label;
}

struct Column {
    std::optional<int> flex;
    std::optional<double> width;
    bool left = false;
};

// The eleven columns; the details columns only while the detailed amounts show.
QList<Column> columns(bool details) {
    const double scale = AppSizesScaler::instance().scale();
    QList<Column> out{{std::nullopt, narrow * scale, true}, {2, std::nullopt, true}, {5, std::nullopt, true},
                      {2, std::nullopt, false}};
    if (details) out << Column{std::nullopt, double(narrow), false} << Column{2, std::nullopt, false};
    out << Column{2, std::nullopt, false} << Column{2, std::nullopt, true} << Column{std::nullopt, narrow * scale, false}
        << Column{std::nullopt, narrow * scale, false} << Column{std::nullopt, narrow * scale, false};
    return out;
}

QList<GlobalTableCell> cellsOf(const QList<Column> &cols, const QList<QWidget *> &contents) {
    QList<GlobalTableCell> cells;
    for (qsizetype i = 0; i < cols.size() && i < contents.size(); ++i) {
        const Column &c = cols.at(i);
        cells << (c.flex ? GlobalTableCell::ofFlex(*c.flex, contents.at(i)) : GlobalTableCell::ofWidth(*c.width, contents.at(i)));
    }
    return cells;
}

} // namespace

PurchaseOrderFinishedItemsTableWidget::PurchaseOrderFinishedItemsTableWidget(
    PurchaseOrderOpenCubit *cubit, FocusNode *mainActionNode, FocusNode *, PurchaseOrderItemsScrollController *scroll,
    QList<PurchaseOrderItem> items, QWidget *parent)
    : QWidget(parent), cubit_(cubit), mainActionNode_(mainActionNode), items_(std::move(items)) {
    setObjectName(QStringLiteral("purchaseOrderFinishedItemsTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    if (scroll) scroll->attach(table_->scrollView()->scrollArea());
    // The columns follow the detailed amounts; the cost prices follow the receive forms.
    cubit_->listen(this, [this, scroll](const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &state) {
        // A table the body has just replaced goes with the next turn of the loop.
        if (isHidden()) return;
        if (previous.showDetailedAmounts == state.showDetailedAmounts &&
            previous.receivementItems == state.receivementItems)
            return;
        QWidget *focused = QApplication::focusWidget();
        const int focusedRow = [&] {
            for (qsizetype i = 0; i < rows_.size(); ++i)
                if (focused && (rows_[i] == focused || rows_[i]->isAncestorOf(focused))) return int(i);
            return -1;
        }();
        build();
        if (scroll) scroll->attach(table_->scrollView()->scrollArea());
        if (focusedRow >= 0 && focusedRow < rows_.size()) rows_[focusedRow]->setFocus(Qt::OtherFocusReason);
    });
}

QStringList PurchaseOrderFinishedItemsTableWidget::headerTexts() const {
    QStringList out;
    for (const GlobalTableCell &cell : table_->header()->cells()) {
        const auto *label = cell.content ? cell.content->findChild<QLabel *>() : nullptr;
        if (!label) label = qobject_cast<const QLabel *>(cell.content);
        out << (label ? label->text() : QString());
    }
    return out;
}

void PurchaseOrderFinishedItemsTableWidget::build() {
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrderOpenState &s = cubit_->state();
    details_ = s.showDetailedAmounts;
    const QList<Column> cols = columns(details_);
    const ColorTheme &colors = currentColorTheme();

    const auto head = [](const QString &text, bool left) {
        return cellText(text, left ? Qt::AlignLeft : Qt::AlignRight);
    };
    QList<QWidget *> headers{new QWidget, head(t.sku(), true), head(t.name(), true), head(t.purchasePrice(), false)};
    if (details_) headers << head(t.discount(), false) << head(t.freightCost(), false);
    const QString costHeader =
        s.isCurrencyDefault() ? t.costPrice() : t.costPrice() + QStringLiteral(" (") + s.currencyCode() + QLatin1Char(')');
    headers << head(costHeader, false) << head(t.suppliersSku(), true) << head(t.ordered(), false)
            << head(t.purchaseOrderReceivedQuantityColumnHeader(), false) << head(t.history(), false);
    auto *header = new GlobalTableHeaderWidget({.cells = cellsOf(cols, headers)});

    rows_.clear();
    history_.clear();
    QList<QWidget *> rows;
    const QString discount = formatDisplayNumber(parseNumberFromApi(s.supplierDisountRate())) + QLatin1Char('%');
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const PurchaseOrderItem &line = items_.at(i);
        const bool first = i == 0;
        const bool last = i + 1 == items_.size();
        QList<QWidget *> contents{new QWidget, cellText(line.productSku, Qt::AlignLeft),
                                  cellText(line.productName, Qt::AlignLeft), cellText(price(line.unitPrice), Qt::AlignRight)};
        if (details_)
            contents << cellText(discount, Qt::AlignRight, colors.green)
                     << cellText(price(line.freightAmount), Qt::AlignRight);
        const std::optional<ReceivementItemForm> form = s.getReceivementItemForm(line.purchaseOrderItemUid);
        auto *cost = cellText(form ? price(form->unitCost) : QString(), Qt::AlignRight);
        cost->setObjectName(QStringLiteral("costPrice"));
        contents << cost << cellText(line.supplierSku, Qt::AlignLeft)
                 << cellText(pieces(line.quantityOrdered), Qt::AlignRight)
                 << cellText(pieces(line.quantityReceived), Qt::AlignRight);

        // The history: a count of the received receivements; inert without any.
        const int received = int(line.receivedReceivementUids().size());
        auto *mark = new QWidget;
        auto *markRow = new QHBoxLayout(mark);
        markRow->setContentsMargins(0, 0, 0, 0);
        markRow->setSpacing(2);
        markRow->addStretch(1);
        markRow->addWidget(iconLabel(historyIcon, 20, colors.mainText));
        if (received > 0) markRow->addWidget(new GlobalCountBubbleWidget(received, 16));
        QPointer<PurchaseOrderFinishedItemsTableWidget> self(this);
        GlobalFocusableTableCellArgs cellArgs;
        cellArgs.canRequestFocus = received > 0;
        cellArgs.alignment = Qt::AlignRight | Qt::AlignVCenter;
        cellArgs.focusLabel = QStringLiteral("history");
        cellArgs.content = mark;
        if (received > 0)
            cellArgs.onTap = [self, line] {
                if (self) self->openHistory(line);
            };
        auto *historyCell = new GlobalFocusableTableCellWidget(std::move(cellArgs));
        historyCell->setObjectName(QStringLiteral("historyCell"));
        if (received == 0) {
            auto *dim = new QGraphicsOpacityEffect(historyCell);
            dim->setOpacity(0.4);
            historyCell->setGraphicsEffect(dim);
        }
        history_.insert(line.purchaseOrderItemUid, historyCell);
        contents << historyCell;

        GlobalTableRowArgs rowArgs;
        rowArgs.cells = cellsOf(cols, contents);
        KeypressArgs keys;
        keys.arrowUpDown = [this, first] {
            if (first) {
                if (mainActionNode_) mainActionNode_->requestFocus();
                return KeyResult::handled;
            }
            if (QWidget *from = QApplication::focusWidget()) moveFocusInDirection(from, FocusDirection::up);
            return KeyResult::handled;
        };
        keys.arrowDownDown = [this, last] {
            if (last) {
                if (mainActionNode_) mainActionNode_->requestFocus();
                return;
            }
            if (QWidget *from = QApplication::focusWidget()) moveFocusInDirection(from, FocusDirection::down);
        };
        rowArgs.keypressArgs = keys;
        auto *row = new GlobalTableRowWidget(std::move(rowArgs));
        row->setObjectName(QStringLiteral("finishedRow_") + line.purchaseOrderItemUid);
        QPointer<GlobalTableRowWidget> guard(row);
        const QColor highlight = ColorUtils::withOpacity(colors.backgroundHighlight, 0.2);
        connect(row->focusNode(), &FocusNode::focusChanged, row, [guard, highlight](bool focused) {
            if (guard) guard->setBackgroundColor(focused ? std::optional<QColor>(highlight) : std::nullopt);
        });
        rows_ << row;
        rows << row;
    }
    auto *table = new GlobalTableWidget({.header = header, .rows = rows});
    if (table_) {
        layout()->replaceWidget(table_, table);
        table_->hide();
        table_->deleteLater();
    } else {
        layout()->addWidget(table);
    }
    table_ = table;
    table_->show();
}

QCoro::Task<> PurchaseOrderFinishedItemsTableWidget::openHistory(PurchaseOrderItem line) {
    co_await PurchaseOrderReceivementHistoryDialog::open(this, *cubit_, std::move(line));
}

PurchaseOrderDialogBodyStatusFinishedWidget::PurchaseOrderDialogBodyStatusFinishedWidget(
    PurchaseOrderOpenCubit *cubit, PurchaseOrderFocusManager *focus, std::function<void()> onClose, QWidget *parent)
    : PurchaseOrderDialogBodyWidget(
          cubit, focus,
          {.onClose = std::move(onClose),
           .itemsBuilder = [cubit](QWidget *, quint64, const QList<PurchaseOrderItem> &items,
                                   PurchaseOrderItemsScrollController *scroll, FocusNode *main,
                                   FocusNode *primary) -> QWidget * {
               return new PurchaseOrderFinishedItemsTableWidget(cubit, main, primary, scroll, items);
           }},
          parent) {
    setObjectName(QStringLiteral("purchaseOrderFinishedBody"));
}

PurchaseOrderFinishedItemsTableWidget *PurchaseOrderDialogBodyStatusFinishedWidget::table() const {
    return qobject_cast<PurchaseOrderFinishedItemsTableWidget *>(itemsView());
}

} // namespace palvik

// The order table's header.
#include "pages/sale/keyboard/features/order_table/order_table_header_widget.h"

#include "core/ui/list/global_list_selection_box.h"
#include "core/ui/table/global_table_header_widget.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/order_table/order_table_dimensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *title(const QString &text, Qt::Alignment alignment, bool marked) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (marked) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

OrderTableHeaderWidget::OrderTableHeaderWidget(SaleCubit &sale, QWidget *parent) : QWidget(parent), sale_(&sale) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // Only the gross profit switch changes the titles; the box reads the selection on paint.
    sale.listen(this, [this](const SaleState &previous, const SaleState &current) {
        if (previous.displayGrossProfit != current.displayGrossProfit) rebuild();
        else if (previous.selectedOrderItemUids != current.selectedOrderItemUids && header_) header_->update();
    });
}

void OrderTableHeaderWidget::rebuild() {
    if (!sale_) return;
    const AppLocalizations &t = AppLocalizations::current();
    const OrderTableDimensions d = OrderTableDimensions::current();
    const bool gp = sale_->state().displayGrossProfit;
    shownGrossProfit_ = gp;
    QPointer<SaleCubit> sale = sale_;
    auto *box = new GlobalListSelectionBox(
        [sale]() -> std::optional<bool> {
            return sale ? sale->state().allOrderLinesSelectedState() : std::optional<bool>(false);
        },
        [sale] {
            if (sale) sale->onAllOrderItemsSelectionToggled();
        });
    box->setFocusPolicy(Qt::NoFocus);
    const Qt::Alignment right = Qt::AlignRight;
    GlobalTableHeaderArgs args;
    args.cells = {
        GlobalTableCell::ofWidth(d.select, box),
        GlobalTableCell::ofWidth(d.remove, new QWidget),
        GlobalTableCell::ofWidth(d.quantity, title(t.quantity(), right, false)),
        GlobalTableCell::ofWidth(d.image, title(t.image(), Qt::AlignHCenter, false)),
        GlobalTableCell::ofFlex(OrderTableDimensions::descriptionFlex, title(t.description(), Qt::AlignLeft, false)),
        GlobalTableCell::ofFlex(OrderTableDimensions::skuFlex, title(t.sku(), Qt::AlignLeft, false)),
        GlobalTableCell::ofFlex(OrderTableDimensions::priceFlex, title(t.price(), right, false)),
        GlobalTableCell::ofFlex(OrderTableDimensions::discountFlex,
                                title(gp ? t.costPriceSaleLabel() : t.discount(), right, gp)),
        GlobalTableCell::ofFlex(OrderTableDimensions::itemFlowFlex,
                                title(gp ? t.dg() : t.itemFlow(), gp ? right : Qt::AlignLeft, gp)),
        GlobalTableCell::ofFlex(OrderTableDimensions::totalFlex, title(gp ? t.profit() : t.total(), right, gp)),
    };
    delete header_;
    header_ = new GlobalTableHeaderWidget(std::move(args), this);
    layout()->addWidget(header_);
}

QStringList OrderTableHeaderWidget::titles() const {
    QStringList out;
    if (!header_) return out;
    for (const GlobalTableCell &cell : header_->cells()) {
        auto *label = qobject_cast<QLabel *>(cell.content);
        out << (label ? label->text() : QString());
    }
    return out;
}

} // namespace palvik

// The row of one order line.
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/price.h"
#include "core/ui/list/global_list_selection_box.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/products/product_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/order_table/order_table_dimensions.h"

#include <QLabel>
#include <cstdlib>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor profitRed(0xD5, 0x11, 0x0F);
const QColor profitGreen(0x08, 0x9F, 0x3F);

QLabel *text(const QString &value, Qt::Alignment alignment = Qt::AlignLeft, std::optional<QColor> color = {}) {
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (color) label->setStyleSheet(QStringLiteral("color: %1").arg(color->name()));
    return label;
}

QString amount(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

QWidget *focusable(QWidget *content, std::function<void()> onTap = {}, Qt::Alignment alignment = Qt::AlignLeft) {
    GlobalFocusableTableCellArgs a;
    a.alignment = alignment | Qt::AlignVCenter;
    a.content = content;
    a.onTap = std::move(onTap);
    return new GlobalFocusableTableCellWidget(std::move(a));
}

QString discountText(const OrderLine &line) {
    const OrderItem &item = line.orderItem;
    if (item.totalDiscountAmount == 0 || !line.discount) return QStringLiteral("-");
    if (item.itemDiscountPercentage > 0)
        return QStringLiteral("- ") + Price::fromInt(item.itemDiscountPercentage).displayableRawNoDecicmasIfZero() + u'%';
    return QStringLiteral("- ") + amount(std::abs(item.totalDiscountAmount));
}

} // namespace

OrderTableRowWidget::OrderTableRowWidget(AppScope &scope, OrderLine line, bool displayGrossProfit, QWidget *parent)
    : QWidget(parent), scope_(&scope), line_(std::move(line)), displayGrossProfit_(displayGrossProfit) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlobalTableRowArgs args;
    args.canRequestFocus = false;
    row_ = new GlobalTableRowWidget(std::move(args), this);
    layout->addWidget(row_);
    const OrderLine first = line_;
    rebuild(first, displayGrossProfit_);
}

QList<QWidget *> OrderTableRowWidget::buildCells() {
    const SaleState &state = scope_->saleCubit().state();
    const AppLocalizations &t = AppLocalizations::current();
    const OrderItem &item = line_.orderItem;
    const bool note = line_.type == OrderLineType::note;
    const bool component = line_.isPackageComponent();
    QPointer<OrderTableRowWidget> self(this);
    SaleCubit *sale = &scope_->saleCubit();
    QList<QWidget *> cells;

    // 0: select.
    if (note || component) {
        cells << new QWidget;
    } else {
        const OrderLine line = line_;
        auto toggle = [sale, line] { sale->onOrderItemSelected(line); };
        auto *box = new GlobalListSelectionBox(
            [sale, line]() -> std::optional<bool> { return sale->state().isOrderLineSelected(line); }, toggle);
        box->setFocusPolicy(Qt::NoFocus);
        cells << focusable(box, toggle, Qt::AlignHCenter);
    }
    // 1: delete.
    if (component) {
        cells << focusable(new QWidget);
    } else {
        GlobalDeleteButtonCellArgs del;
        del.disabled = !state.orderItemCanDelete(item);
        del.onDelete = [sale, item, note, self] {
            startUnawaited(note ? sale->onOrderItemNoteDeleted(item) : sale->onOrderItemDeleted(item), self);
        };
        cells << new GlobalDeleteButtonCellWidget(std::move(del));
    }
    if (note) {
        // A note line shows its note across the description column and nothing else.
        cells << new QWidget << new QWidget;
        cells << focusable(text(item.note), [self, item] {
            if (self) startUnawaited(onOpenOrderItemNoteDialog(self, item), self);
        });
        for (int i = 5; i < 10; ++i) cells << new QWidget;
        return cells;
    }
    // 2: quantity.
    {
        GlobalEditableAmountTableCellArgs q;
        q.type = GlobalEditableAmountTableCellWidgetType::quantity;
        q.value = item.quantityOrdered;
        q.allowNegative = true;
        q.allowZero = false;
        q.editable = state.orderLineCanEditQuantity(line_);
        if (state.orderLineQuantityLimitedToOne(line_)) {
            q.minQuantity = -1;
            q.maxQuantity = 1;
        }
        q.onSubmit = [sale, item, self](qint64 quantity) {
            startUnawaited(sale->onOrderItemQuantityChanged(item, quantity, item.serialnumber), self);
        };
        cells << new GlobalEditableAmountTableCellWidget(std::move(q));
    }
    // 3: image (the thumbnail comes with the gallery).
    cells << new QWidget;
    // 4: description.
    {
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(4, 2, 4, 2);
        v->setSpacing(0);
        auto *name = text(item.name);
        name->setWordWrap(true);
        v->addWidget(name);
        if (!item.serialnumber.isEmpty()) v->addWidget(text(QStringLiteral("sn ") + item.serialnumber));
        box->setAccessibleName(QStringLiteral("OrderItemDescriptionCell ") + item.name);
        const QString productUid = item.productUid;
        cells << focusable(box, [self, productUid] {
            if (self) startUnawaited(ProductServices::get().openProductInfoDialog(self, productUid), self);
        });
    }
    // 5: item code.
    {
        GlobalFocusableCopyableTableCellArgs c;
        c.copyText = item.sku;
        c.content = text(item.sku);
        cells << new GlobalFocusableCopyableTableCellWidget(std::move(c));
    }
    // 6: price.
    {
        GlobalEditableAmountTableCellArgs p;
        p.value = item.itemPrice;
        p.allowZero = true;
        p.allowNegative = item.isAllowed(AllowedActionENUM::negativePrice);
        p.multiplier = double(item.itemCost) / 100.0;
        p.editable = state.orderLineCanEditPrice(line_);
        p.onSubmit = [self](qint64 price) {
            if (self) self->onPriceEntered(price);
        };
        cells << new GlobalEditableAmountTableCellWidget(std::move(p));
    }
    const Qt::Alignment right = Qt::AlignRight;
    if (displayGrossProfit_) {
        const QColor pc = item.itemGrossProfitPercentage < 0 ? profitRed : profitGreen;
        const QColor ac = item.itemGrossProfitAmount < 0 ? profitRed : profitGreen;
        cells << focusable(text(amount(item.itemCost), right), {}, right);
        cells << focusable(text(QString::number(double(item.itemGrossProfitPercentage) / 100.0, 'f', 2) + u'%', right, pc),
                           {}, right);
        cells << focusable(text(amount(item.itemGrossProfitAmount), right, ac), {}, right);
    } else {
        cells << focusable(text(discountText(line_), right), {}, right);
        cells << focusable(new QWidget);
        cells << focusable(text(amount(item.totalPrice), right), {}, right);
    }
    return cells;
}

void OrderTableRowWidget::update(const OrderLine &line, bool displayGrossProfit) {
    if (!scope_) return;
    const SaleState &state = scope_->saleCubit().state();
    const QList<bool> rules{state.orderItemCanDelete(line.orderItem), state.orderLineCanEditQuantity(line),
                            state.orderLineQuantityLimitedToOne(line), state.orderLineCanEditPrice(line)};
    if (line == line_ && displayGrossProfit == displayGrossProfit_ && rules == rules_) {
        // The selection is read by the boxes when they paint.
        row_->QWidget::update();
        return;
    }
    rebuild(line, displayGrossProfit);
}

void OrderTableRowWidget::rebuild(const OrderLine &line, bool displayGrossProfit) {
    const SaleState &state = scope_->saleCubit().state();
    const QList<bool> rules{state.orderItemCanDelete(line.orderItem), state.orderLineCanEditQuantity(line),
                            state.orderLineQuantityLimitedToOne(line), state.orderLineCanEditPrice(line)};
    line_ = line;
    displayGrossProfit_ = displayGrossProfit;
    rules_ = rules;
    const OrderTableDimensions d = OrderTableDimensions::current();
    const QList<QWidget *> c = buildCells();
    row_->setCells({
        GlobalTableCell::ofWidth(d.select, c[0]),
        GlobalTableCell::ofWidth(d.remove, c[1]),
        GlobalTableCell::ofWidth(d.quantity, c[2]),
        GlobalTableCell::ofWidth(d.image, c[3]),
        GlobalTableCell::ofFlex(OrderTableDimensions::descriptionFlex, c[4]),
        GlobalTableCell::ofFlex(OrderTableDimensions::skuFlex, c[5]),
        GlobalTableCell::ofFlex(OrderTableDimensions::priceFlex, c[6]),
        GlobalTableCell::ofFlex(OrderTableDimensions::discountFlex, c[7]),
        GlobalTableCell::ofFlex(OrderTableDimensions::itemFlowFlex, c[8]),
        GlobalTableCell::ofFlex(OrderTableDimensions::totalFlex, c[9]),
    });
}

QWidget *OrderTableRowWidget::cell(int column) const {
    const auto &cells = row_->cells();
    return column >= 0 && column < cells.size() ? cells[column].content : nullptr;
}

void OrderTableRowWidget::onPriceEntered(qint64 price) {
    if (!scope_) return;
    const OrderItem item = line_.orderItem;
    // A price below the original asks for the reason of the reduction instead.
    if (scope_->deviceManager().hasDiscountReasons() && item.originalItemPrice != 0 && price < item.originalItemPrice) {
        QVariantMap args;
        args.insert(QStringLiteral("orderItemUid"), item.orderItemUid);
        args.insert(QStringLiteral("price"), price);
        startUnawaited(AppViewRegistry::instance().openDialog(this, QStringLiteral("PriceReductionDialog"),
                                                              AppLocalizations::current().price(), std::move(args)),
                       this);
        return;
    }
    startUnawaited(scope_->saleCubit().onOrderItemPriceChanged(item, price), this);
}

} // namespace palvik

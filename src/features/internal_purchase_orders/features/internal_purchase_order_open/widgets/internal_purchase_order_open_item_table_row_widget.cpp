// One line of the internal purchase order items table: its cells by status, the whole-piece
// checks of the quantity cells, and the calls into the holder.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_item_table_row_widget.h"

#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_cubit.h"
#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>

namespace palvik {

double InternalPurchaseOrderOpenItemsTableDimensions::quantity() { return AppSizes::scaled(70); }

std::optional<qint64> wholePiecesOf(const QString &text) {
    QString normal = text;
    normal.remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
    normal.replace(u',', u'.');
    if (normal.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    return qint64(value);
}

QString internalPurchaseQuantityText(qint64 hundredths) {
    if (hundredths % 100 == 0) return QString::number(hundredths / 100);
    return QString::number(double(hundredths) / 100.0, 'f', 2).replace(u'.', u',');
}

namespace {

using Status = InternalPurchaseOrderStatusENUM;

// Only whole pieces go to the backend: a part of a piece is refused, not cut off.
std::optional<QString> wholeQuantityError(const QString &text, bool allowZero, std::optional<qint64> max) {
    QuantityValidation options;
    options.allowNegative = false;
    options.maxQuantity = max;
    if (std::optional<QString> error = FormValidator::ensureQuantity(text, allowZero, options)) return error;
    if (!wholePiecesOf(text)) return AppLocalizations::current().invalidNumber();
    return std::nullopt;
}

} // namespace

std::optional<QString> internalPurchaseWholeQuantityError(const QString &text, bool allowZero,
                                                          std::optional<qint64> max) {
    return wholeQuantityError(text, allowZero, max);
}

namespace {

QWidget *textCell(const QString &text, Qt::Alignment alignment, const QString &name = {}) {
    auto *label = new GlobalCellTextWidget(text, std::nullopt, 1);
    label->setAlignment(alignment);
    if (!name.isEmpty()) label->setObjectName(name);
    return new GlobalTableCellWidget({.alignment = alignment, .padding = QMargins(8, 0, 8, 0), .content = label});
}

constexpr Qt::Alignment centred = Qt::AlignCenter;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

Status statusOf(const InternalPurchaseOrderOpenFormCubit &cubit) {
    const auto &order = cubit.state().order;
    return order.data ? order.data->status : Status::unknown;
}

} // namespace

QList<InternalPurchaseOrderOpenItemsTableColumn>
InternalPurchaseOrderOpenItemTableRowWidget::columns(const InternalPurchaseOrderOpenFormCubit &cubit) {
    const AppLocalizations &t = AppLocalizations::current();
    const auto &s = cubit.state();
    const double narrow = InternalPurchaseOrderOpenItemsTableDimensions::quantity();
    using Column = InternalPurchaseOrderOpenItemsTableColumn;
    const auto fixed = [](QString header, double width, Qt::Alignment alignment = centred) {
        return Column{std::move(header), std::nullopt, width, alignment};
    };
    const auto flex = [](QString header, int share, Qt::Alignment alignment = centred) {
        return Column{std::move(header), share, std::nullopt, alignment};
    };
    QList<Column> out;
    if (s.canDeleteOrderItem()) out << fixed(QString(), narrow);
    out << fixed(t.ordered(), narrow);
    if (s.canEditItemSendQuantity())
        out << fixed(t.isSentFrom(), InternalPurchaseOrderOpenItemsTableDimensions::sentFrom, left)
            << fixed(t.quantity(), narrow);
    if (s.canShowItemSendDetails()) out << fixed(t.sent(), narrow);
    out << flex(t.name(), 7, left) << flex(t.sku(), 2);
    if (s.canShowItemSendDetails()) out << flex(t.sentFromWarehouse(), 2);
    if (s.canShowItemReceiveDetails()) out << flex(t.receivedAtWarehouse(), 2);
    if (s.canShowItemSendDetails()) out << flex(t.costPrice(), 2) << flex(t.total(), 2);
    return out;
}

InternalPurchaseOrderOpenItemTableRowWidget::InternalPurchaseOrderOpenItemTableRowWidget(
    InternalPurchaseOrderOpenFormCubit &cubit, InternalPurchaseOrderOpenItemTableRowArgs args, QWidget *parent)
    : QWidget(parent), cubit_(cubit), args_(std::move(args)) {
    setObjectName(QStringLiteral("ipoRow_") + args_.item.internalPurchaseOrderItemUid);
    const AppLocalizations &t = AppLocalizations::current();
    const InternalPurchaseOrderOpenFormState &s = cubit_.state();
    const InternalPurchaseOrderItem &item = args_.item;
    const QString uid = item.internalPurchaseOrderItemUid;
    const Status status = statusOf(cubit_);
    canFocus_ = status == Status::new_ || status == Status::preparingForShipment;
    const double narrow = InternalPurchaseOrderOpenItemsTableDimensions::quantity();
    QPointer<InternalPurchaseOrderOpenItemTableRowWidget> self(this);
    InternalPurchaseOrderOpenFormCubit *holder = &cubit_;

    QList<GlobalTableCell> cells;
    if (s.canDeleteOrderItem()) {
        delete_ = new GlobalDeleteButtonCellWidget({.onDelete = [holder, uid] { holder->onDeleteItem(uid); }});
        delete_->setObjectName(QStringLiteral("ipoDeleteCell"));
        cells << GlobalTableCell::ofWidth(narrow, delete_);
    }
    if (status == Status::new_) {
        GlobalEditableTableCellArgs ordered;
        ordered.value = internalPurchaseQuantityText(item.quantityOrdered);
        ordered.alignment = centred;
        ordered.textAlign = Qt::AlignHCenter;
        ordered.keyboardType = KeyboardType::number;
        ordered.validator = [](const QString &text) { return wholeQuantityError(text, false, std::nullopt); };
        ordered.onCommit = [self, holder, uid](const QString &text) {
            const std::optional<qint64> pieces = wholePiecesOf(text);
            if (!pieces) return;
            if (self && self->args_.nextFocus) self->args_.nextFocus();
            holder->updateItem(uid, *pieces * 100);
        };
        ordered_ = new GlobalEditableTableCellWidget(std::move(ordered));
        ordered_->setObjectName(QStringLiteral("ipoOrderedCell"));
        cells << GlobalTableCell::ofWidth(narrow, ordered_);
    } else {
        orderedDisplay_ = textCell(internalPurchaseQuantityText(item.quantityOrdered), centred,
                                   QStringLiteral("ipoOrderedText"));
        cells << GlobalTableCell::ofWidth(narrow, orderedDisplay_);
    }
    if (s.canEditItemSendQuantity()) {
        const QString shipFrom = s.getItemShipFromWarehouseUid(item);
        WarehouseDropdownArgs w;
        w.items = s.fromStoreWarehouses.data.value_or(QList<Warehouse>());
        w.selectedWarehouseUid = shipFrom;
        w.overlayColor = DropdownOverlayColor{Qt::transparent, Qt::transparent};
        const QString productUid = item.product.productUid;
        const QString inStock = t.inStock().toLower();
        w.itemTrailingBuilder = [holder, productUid, inStock](const Warehouse &warehouse) -> QWidget * {
            const qint64 available = holder->state().getQuantityAvailable(warehouse.warehouseUid, productUid);
            auto *label = new QLabel(QString::number(available) + u' ' + inStock);
            label->setTextFormat(Qt::PlainText);
            label->setObjectName(QStringLiteral("ipoWarehouseStock"));
            return label;
        };
        w.onChanged = [self, holder, uid](const std::optional<Warehouse> &chosen) {
            if (chosen) holder->onUpdateItemSendQuantity(uid, std::nullopt, std::nullopt, chosen->warehouseUid);
            // After the menu has closed and given the focus back to the drop-down.
            if (self)
                QMetaObject::invokeMethod(
                    self, [self] { if (self) self->focusSendQuantity(); }, Qt::QueuedConnection);
        };
        warehouse_ = new WarehouseDropdownWidget(std::move(w));
        warehouse_->setObjectName(QStringLiteral("ipoWarehouseDropdown"));
        cells << GlobalTableCell::ofWidth(InternalPurchaseOrderOpenItemsTableDimensions::sentFrom,
                                          new GlobalTableCellWidget({.alignment = Qt::AlignVCenter, .padding = QMargins(4, 0, 4, 0), .content = warehouse_}));
        if (item.product.serialNoRequired == SerialNoRequiredENUM::onReceive) {
            MultiSerialnumberInputTableCellArgs serial;
            serial.productUid = productUid;
            serial.productName = item.product.productName;
            serial.storeUid = s.fromStore.data ? s.fromStore.data->storeUid : QString();
            serial.warehouseUid = shipFrom;
            serial.availabilityType = AvailabilityTypeENUM::deliver;
            serial.serialnumbers = item.serialnumbers;
            serial.onChanged = [holder, uid](QStringList numbers) {
                const qint64 count = numbers.size();
                holder->onUpdateItemSendQuantity(uid, count * 100, numbers);
            };
            serials_ = new MultiSerialnumberInputTableCellWidget(std::move(serial));
            serials_->setObjectName(QStringLiteral("ipoSerialCell"));
            cells << GlobalTableCell::ofWidth(narrow, new GlobalTableCellWidget({.alignment = centred, .content = serials_}));
        } else {
            sendQuantityNode_ = new FocusNode(this);
            GlobalEditableTableCellArgs send;
            send.cellFocusNode = sendQuantityNode_;
            send.value = internalPurchaseQuantityText(item.quantitySent);
            send.alignment = centred;
            send.textAlign = Qt::AlignHCenter;
            send.keyboardType = KeyboardType::number;
            const qint64 max = s.getMaxQuantityToSend(item);
            send.validator = [max](const QString &text) { return wholeQuantityError(text, true, max); };
            send.onCommit = [self, holder, uid](const QString &text) {
                const std::optional<qint64> pieces = wholePiecesOf(text);
                if (!pieces) return;
                holder->onUpdateItemSendQuantity(uid, *pieces * 100);
                if (self && self->args_.nextFocus) self->args_.nextFocus();
            };
            sendQuantity_ = new GlobalEditableTableCellWidget(std::move(send));
            sendQuantity_->setObjectName(QStringLiteral("ipoSendQuantityCell"));
            cells << GlobalTableCell::ofWidth(narrow, sendQuantity_);
        }
    }
    if (s.canShowItemSendDetails())
        cells << GlobalTableCell::ofWidth(narrow, textCell(QString::number(item.quantitySent / 100), centred,
                                                           QStringLiteral("ipoSentText")));
    cells << GlobalTableCell::ofFlex(7, textCell(item.product.productName, left, QStringLiteral("ipoNameText")));
    cells << GlobalTableCell::ofFlex(2, textCell(item.product.productSku, centred));
    if (s.canShowItemSendDetails()) {
        const std::optional<Warehouse> from = s.itemShipFromWarehouse(item);
        cells << GlobalTableCell::ofFlex(2, textCell(from ? from->name : QString(), centred,
                                                     QStringLiteral("ipoSentFromWarehouseText")));
    }
    if (s.canShowItemReceiveDetails()) {
        const std::optional<Warehouse> to = s.itemReceiveToWarehouse(item);
        cells << GlobalTableCell::ofFlex(2, textCell(to ? to->name : QString(), centred,
                                                     QStringLiteral("ipoReceivedToWarehouseText")));
    }
    if (s.canShowItemSendDetails()) {
        cells << GlobalTableCell::ofFlex(2, textCell(Price::fromInt(item.costPrice).displayable(), centred));
        const qint64 total = item.costPrice * (item.quantityOrdered / 100);
        cells << GlobalTableCell::ofFlex(2, textCell(Price::fromInt(total).displayable(), centred));
    }

    GlobalTableRowArgs row;
    row.canRequestFocus = canFocus_;
    row.cells = std::move(cells);
    if (canFocus_) {
        KeypressArgs keys;
        keys.arrowUpDown = [self] {
            if (self && self->args_.onArrowUp) self->args_.onArrowUp();
            return KeyResult::handled;
        };
        keys.arrowDownDown = [self] {
            if (self && self->args_.onArrowDown) self->args_.onArrowDown();
        };
        row.keypressArgs = keys;
    }
    row_ = new GlobalTableRowWidget(std::move(row));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row_);
    if (s.canDeleteOrderItem())
        KeyRouter::instance().bindAction(this, ShortcutsHelper::defined().remove.activator(),
                                         [holder, uid] { holder->onDeleteItem(uid); });
}

FocusNode *InternalPurchaseOrderOpenItemTableRowWidget::rowFocusNode() const {
    return canFocus_ ? row_->focusNode() : nullptr;
}

bool InternalPurchaseOrderOpenItemTableRowWidget::hasFocusWithin() const {
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

void InternalPurchaseOrderOpenItemTableRowWidget::setHighlighted(bool highlighted) {
    row_->setBackgroundColor(highlighted ? std::optional<QColor>(ColorUtils::withOpacity(currentColorTheme().primary, 0.2))
                                         : std::nullopt);
}

void InternalPurchaseOrderOpenItemTableRowWidget::focusSendQuantity() {
    if (sendQuantityNode_) sendQuantityNode_->requestFocus();
    else if (serials_) serials_->setFocus(Qt::OtherFocusReason);
}

} // namespace palvik

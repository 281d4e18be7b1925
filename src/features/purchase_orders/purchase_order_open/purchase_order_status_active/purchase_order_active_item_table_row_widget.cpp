// The row of one line of the active purchase order's items table.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_item_table_row_widget.h"

#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"
#include "features/purchase_orders/receivement/history/purchase_order_receivement_history_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

using Column = PurchaseOrderActiveColumn;

// Icons of the icon font.
constexpr char32_t iconDragHandle = 0xE945;   // drag indicator
constexpr char32_t iconComponent = 0xE5DA;    // subdirectory arrow
constexpr char32_t iconNote = 0xE3C9;         // edit
constexpr char32_t iconHistory = 0xE889;      // history

const QColor movedGreen = QColor::fromRgba(PurchaseOrderActiveItemsTableWidget::allowedDropColor);

QLabel *text(const QString &value, Qt::Alignment alignment = Qt::AlignHCenter, std::optional<QColor> color = {}) {
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (color) label->setStyleSheet(QStringLiteral("color: %1").arg(color->name()));
    return label;
}

QLabel *icon(char32_t symbol, const QColor &color, double size = 20) {
    auto *label = new QLabel;
    setIcon(label, symbol, size, color);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A cell that is a focus stop unless the table is moving a line.
QWidget *focusable(QWidget *content, bool canFocus, std::function<void()> onTap = {},
                   Qt::Alignment alignment = Qt::AlignHCenter, FocusNode *node = nullptr) {
    GlobalFocusableTableCellArgs a;
    a.alignment = alignment | Qt::AlignVCenter;
    a.canRequestFocus = canFocus;
    a.content = content;
    a.focusNode = node;
    if (canFocus) a.onTap = std::move(onTap);
    return new GlobalFocusableTableCellWidget(std::move(a));
}

QString amount(qint64 minor) { return Price::fromInt(minor).displayable(); }
QString quantity(qint64 hundredths) { return Price::fromInt(hundredths).displayableRaw(); }

// The colour a fraction of the way from the surface to tint.
QColor over(const QColor &tint, double fraction) {
    QColor c = tint;
    c.setAlphaF(fraction);
    return ColorUtils::applyOverlayColor(currentColorTheme().surface, c);
}

// The widget of a cell that takes the focus: the cell itself or the first inside it.
QWidget *focusTarget(QWidget *cell) {
    if (!cell || !cell->isVisible() || !cell->isEnabled()) return nullptr;
    if (cell->focusPolicy() & Qt::TabFocus) return cell;
    for (QWidget *w : cell->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

bool editingNow() {
    QWidget *focused = QApplication::focusWidget();
    return qobject_cast<QLineEdit *>(focused) || qobject_cast<QPlainTextEdit *>(focused);
}

QCoro::Task<> askAndDelete(QPointer<QWidget> from, QPointer<PurchaseOrderOpenCubit> cubit, QString uid) {
    if (!from) co_return;
    GlobalConfirmDialogOpenArgs args;
    args.title = AppLocalizations::current().purchaseOrderItemDeleteConfirmDialogText();
    const std::optional<bool> confirmed = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::delete_, args);
    if (!cubit || !confirmed || !*confirmed) co_return;
    co_await cubit->onDeleteItem(uid);
}

QCoro::Task<> editNote(QPointer<QWidget> from, QPointer<PurchaseOrderOpenCubit> cubit, QString orderUid, QString uid,
                       QString note) {
    if (!from) co_return;
    GlobalTextareaDialogArgs args;
    args.initialValue = note;
    const std::optional<TextareaDialogResult> result =
        co_await GlobalTextareaDialog::open(from, AppLocalizations::current().note(), args);
    if (!cubit || !result || !result->hasChanged) co_return;
    // The same order must still be shown.
    const auto &order = cubit->state().purchaseOrder.data;
    if (!order || order->purchaseOrderUid != orderUid) co_return;
    co_await cubit->onNewUpdateItemNote(uid, result->text);
}

} // namespace

QList<PurchaseOrderActiveColumn> purchaseOrderActiveColumns(const PurchaseOrderActiveRowContext &context) {
    QList<Column> out{Column::handle, Column::remove, Column::ordered, Column::name, Column::ourSku,
                      Column::supplierSku, Column::price};
    if (context.showDetailedAmounts) out << Column::totalBefore << Column::discount << Column::freight;
    out << Column::total << Column::note << Column::date;
    if (context.showReceived) out << Column::received << Column::history;
    return out;
}

GlobalTableCell purchaseOrderActiveColumnCell(PurchaseOrderActiveColumn column, QWidget *content) {
    const double s = AppSizesScaler::instance().scale();
    switch (column) {
    case Column::handle: return GlobalTableCell::ofWidth(56 * s, content);
    case Column::remove:
    case Column::ordered:
    case Column::note:
    case Column::received:
    case Column::history: return GlobalTableCell::ofWidth(70 * s, content);
    case Column::name: return GlobalTableCell::ofFlex(7, content);
    case Column::discount: return GlobalTableCell::ofWidth(70, content);
    case Column::date: return GlobalTableCell::ofWidth(120, content);
    default: return GlobalTableCell::ofFlex(2, content);
    }
}

PurchaseOrderActiveItemTableRowWidget::PurchaseOrderActiveItemTableRowWidget(PurchaseOrderActiveItemsTableWidget &table,
                                                                             PurchaseOrderOpenCubit &cubit,
                                                                             PurchaseOrderItem line,
                                                                             PurchaseOrderActiveRowContext context,
                                                                             FocusNode *rowFocusNode, QWidget *parent)
    : QWidget(parent), table_(&table), cubit_(&cubit), line_(std::move(line)), context_(context),
      rowFocusNode_(rowFocusNode) {
    setObjectName(QStringLiteral("purchaseOrderActiveItemRow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlobalTableRowArgs args;
    args.canRequestFocus = false;
    row_ = new GlobalTableRowWidget(std::move(args), this);
    layout->addWidget(row_);
    rebuild();
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *e) {
        if (e->type() == QEvent::KeyPress && e->modifiers() == Qt::NoModifier && !editingNow() &&
            (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right))
            return moveAcross(e->key() == Qt::Key_Left ? -1 : 1) ? KeyResult::handled : KeyResult::ignored;
        return onShortcut(e);
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusWithin(now && isAncestorOf(now)); });
}

PurchaseOrderActiveItemTableRowWidget::~PurchaseOrderActiveItemTableRowWidget() {
    disconnect(qApp, nullptr, this, nullptr);
}

bool PurchaseOrderActiveItemTableRowWidget::update(const PurchaseOrderItem &line,
                                                   const PurchaseOrderActiveRowContext &context) {
    if (line == line_ && context == context_) return false;
    line_ = line;
    context_ = context;
    // The focus waits on the row itself while its cells are made anew, then goes back to its column.
    QWidget *focused = QApplication::focusWidget();
    int column = -1;
    if (focused && isAncestorOf(focused)) {
        const auto &cells = row_->cells();
        for (int i = 0; i < cells.size() && column < 0; ++i)
            if (cells[i].content && (cells[i].content == focused || cells[i].content->isAncestorOf(focused))) column = i;
        setFocus(Qt::OtherFocusReason);
    }
    rebuild();
    if (column >= 0 && QApplication::focusWidget() == this) {
        const auto &cells = row_->cells();
        QWidget *target = column < cells.size() ? focusTarget(cells[column].content) : nullptr;
        if (target) target->setFocus(Qt::OtherFocusReason);
        else if (rowFocusNode_) rowFocusNode_->requestFocus();
    }
    return true;
}

void PurchaseOrderActiveItemTableRowWidget::rebuild() {
    ++builds_;
    handle_ = nullptr;
    const QList<Column> columns = purchaseOrderActiveColumns(context_);
    const QList<QWidget *> contents = buildCells();
    QList<GlobalTableCell> cells;
    shownColumns_.clear();
    for (int i = 0; i < 15; ++i) shownColumns_ << std::nullopt;
    for (int i = 0; i < columns.size(); ++i) {
        shownColumns_[int(columns[i])] = i;
        cells << purchaseOrderActiveColumnCell(columns[i], contents[i]);
    }
    row_->setCells(std::move(cells));
    if (rowFocusNode_) {
        QWidget *name = cell(Column::name);
        if (rowFocusNode_->widget() != name) rowFocusNode_->attach(name);
    }
    const ColorTheme &colors = currentColorTheme();
    std::optional<QColor> background;
    if (context_.movedLine) background = over(movedGreen, 0.2);
    else if (focused_) background = over(palette().color(QPalette::Highlight), 0.2);
    else if (isPackageComponent()) background = colors.backgroundLight;
    row_->setBackgroundColor(background);
}

QList<QWidget *> PurchaseOrderActiveItemTableRowWidget::buildCells() {
    const ColorTheme &colors = currentColorTheme();
    const bool moving = context_.moving;
    const bool editable = isEditable() && !moving;
    const bool component = isPackageComponent();
    const bool package = isPackageProduct();
    const QString uid = line_.purchaseOrderItemUid;
    QPointer<PurchaseOrderActiveItemTableRowWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = cubit_;
    QPointer<PurchaseOrderActiveItemsTableWidget> table = table_;
    QList<QWidget *> out;
    for (Column column : purchaseOrderActiveColumns(context_)) {
        switch (column) {
        case Column::handle: out << handleCell(); break;
        case Column::remove:
            if (component) {
                out << new QWidget;
            } else {
                GlobalDeleteButtonCellArgs del;
                del.disabled = !editable;
                del.onDelete = [self, cubit, uid] {
                    if (self) startUnawaited(askAndDelete(QPointer<QWidget>(self.data()), cubit, uid), self);
                };
                auto *button = new GlobalDeleteButtonCellWidget(std::move(del));
                button->setObjectName(QStringLiteral("purchaseOrderItemDelete"));
                if (moving) button->setFocusPolicy(Qt::NoFocus);
                out << button;
            }
            break;
        case Column::ordered:
            if (editable && !component) {
                GlobalEditableAmountTableCellArgs q;
                q.type = GlobalEditableAmountTableCellWidgetType::quantity;
                q.value = line_.quantityOrdered;
                q.allowNegative = false;
                q.allowZero = false;
                q.required = true;
                q.alignment = Qt::AlignCenter;
                q.textAlign = Qt::AlignHCenter;
                q.minQuantity = line_.quantityReceived / 100;
                q.onSubmit = [self, cubit, uid](qint64 value) {
                    if (self && cubit) startUnawaited(cubit->onNewUpdateItemQuantityOrdered(uid, value), self);
                };
                q.afterCommit = [table, uid] {
                    if (table) table->onNext(uid);
                };
                out << new GlobalEditableAmountTableCellWidget(std::move(q));
            } else {
                out << focusable(text(quantity(line_.quantityOrdered)), !moving);
            }
            break;
        case Column::name: out << focusable(nameCell(), true, {}, Qt::AlignLeft, rowFocusNode_); break;
        case Column::ourSku:
            if (moving) {
                out << focusable(text(line_.productSku), false);
            } else {
                GlobalFocusableCopyableTableCellArgs c;
                c.alignment = Qt::AlignCenter;
                c.copyText = line_.productSku;
                c.content = text(line_.productSku);
                out << new GlobalFocusableCopyableTableCellWidget(std::move(c));
            }
            break;
        case Column::supplierSku:
            if (editable) {
                GlobalEditableTableCellArgs c;
                c.value = line_.supplierSku;
                c.required = true;
                c.alignment = Qt::AlignCenter;
                c.textAlign = Qt::AlignHCenter;
                c.onCommit = [self, cubit, uid](const QString &sku) {
                    if (self && cubit) startUnawaited(cubit->onNewUpdateItemSupplierSku(uid, sku), self);
                };
                c.afterCommit = [self] {
                    if (self) self->moveAcross(1);
                };
                out << new GlobalEditableTableCellWidget(std::move(c));
            } else {
                out << focusable(text(line_.supplierSku), !moving);
            }
            break;
        case Column::price:
            if (package) {
                out << new QWidget;
            } else if (editable) {
                GlobalEditableAmountTableCellArgs p;
                p.value = line_.unitPrice;
                p.allowNegative = false;
                p.allowZero = false;
                p.required = true;
                p.allowPercentage = true;
                p.onSubmit = [self, cubit, uid](qint64 value) {
                    if (self && cubit) startUnawaited(cubit->onNewUpdateItemUnitPrice(uid, value), self);
                };
                p.afterCommit = [self] {
                    if (self) self->moveAcross(1);
                };
                out << new GlobalEditableAmountTableCellWidget(std::move(p));
            } else {
                out << focusable(text(amount(line_.unitPrice), Qt::AlignRight), !moving, {}, Qt::AlignRight);
            }
            break;
        case Column::totalBefore:
            out << (package ? new QWidget
                            : focusable(text(line_.totalCostBeforeFreightAndDiscount().displayable(), Qt::AlignRight),
                                        !moving, {}, Qt::AlignRight));
            break;
        case Column::discount:
            out << (package ? new QWidget
                            : focusable(text(Price::fromInt(context_.discountRate).displayableRawNoDecicmasIfZero() +
                                                 QStringLiteral("%"),
                                             Qt::AlignHCenter, colors.green),
                                        !moving));
            break;
        case Column::freight:
            out << (package ? new QWidget
                            : focusable(text(line_.totalFreightAmount().displayable(), Qt::AlignRight), !moving, {},
                                        Qt::AlignRight));
            break;
        case Column::total:
            out << (package ? new QWidget
                            : focusable(text(amount(line_.totalLinePrice), Qt::AlignRight), !moving, {}, Qt::AlignRight));
            break;
        case Column::note: out << noteCell(); break;
        case Column::date:
            if (package) {
                out << new QWidget;
            } else {
                const QString shown = line_.expectedDeliveryDate ? formatDate(*line_.expectedDeliveryDate) : QString();
                std::function<void()> open;
                if (editable)
                    open = [self] {
                        if (self) self->openDateDialog();
                    };
                auto *cell = focusable(text(shown), !moving, std::move(open));
                cell->setObjectName(QStringLiteral("purchaseOrderItemDate"));
                out << cell;
            }
            break;
        case Column::received: out << focusable(text(QString::number(line_.quantityReceived / 100)), !moving); break;
        case Column::history: out << historyCell(); break;
        }
    }
    return out;
}

QWidget *PurchaseOrderActiveItemTableRowWidget::handleCell() {
    if (!canDrag() || context_.moving) return new QWidget;
    handle_ = icon(iconDragHandle, currentColorTheme().secondaryText);
    handle_->setObjectName(QStringLiteral("purchaseOrderItemDragHandle"));
    handle_->setProperty("purchaseOrderItemUid", line_.purchaseOrderItemUid);
    handle_->setCursor(handlePressed_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    if (table_) handle_->installEventFilter(table_);
    return handle_;
}

void PurchaseOrderActiveItemTableRowWidget::setHandlePressed(bool pressed) {
    handlePressed_ = pressed;
    if (handle_) handle_->setCursor(pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

QWidget *PurchaseOrderActiveItemTableRowWidget::nameCell() {
    const ColorTheme &colors = currentColorTheme();
    auto *box = new QWidget;
    box->setAccessibleName(line_.productName);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    if (isPackageComponent()) {
        QLabel *arrow = icon(iconComponent, colors.secondaryText, 16);
        arrow->setObjectName(QStringLiteral("componentArrow"));
        row->addWidget(arrow, 0, Qt::AlignTop);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(new GlobalElidedLabel(line_.productName, 2));
    if (line_.hasInterStoreReservationDetails()) {
        auto *chip = new GlobalChipWidget({.backgroundColor = colors.backgroundHighlight,
                                           .foregroundColor = colors.mainText,
                                           .child = GlobalChipWidget::textChild(line_.interStoreSalesOrder->reservationDetailsText()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("interStoreReservationChip"));
        auto *chips = new QHBoxLayout;
        chips->addWidget(chip);
        chips->addStretch(1);
        column->addLayout(chips);
    }
    row->addLayout(column, 1);
    if (isPackageProduct()) {
        auto *chip = new GlobalChipWidget({.backgroundColor = colors.backgroundHighlight,
                                           .foregroundColor = colors.mainText,
                                           .child = GlobalChipWidget::textChild(AppLocalizations::current().packageProduct()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("packageProductChip"));
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    return box;
}

QWidget *PurchaseOrderActiveItemTableRowWidget::noteCell() {
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(icon(iconNote, currentColorTheme().secondaryText));
    if (!line_.note.isEmpty()) {
        QLabel *badge = text(QStringLiteral("!"), Qt::AlignCenter, currentColorTheme().error);
        badge->setObjectName(QStringLiteral("noteBadge"));
        layout->addWidget(badge, 0, Qt::AlignTop);
    }
    layout->addStretch(1);
    QPointer<PurchaseOrderActiveItemTableRowWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = cubit_;
    const QString orderUid = cubit_ && cubit_->state().purchaseOrder.data ? cubit_->state().purchaseOrder.data->purchaseOrderUid
                                                                          : QString();
    const QString uid = line_.purchaseOrderItemUid;
    const QString note = line_.note;
    auto *cell = focusable(box, !context_.moving, [self, cubit, orderUid, uid, note] {
        if (self) startUnawaited(editNote(QPointer<QWidget>(self.data()), cubit, orderUid, uid, note), self);
    });
    cell->setObjectName(QStringLiteral("purchaseOrderItemNote"));
    return cell;
}

QWidget *PurchaseOrderActiveItemTableRowWidget::historyCell() {
    const int count = int(line_.receivedReceivementUids().size());
    const bool active = count > 0 && !context_.moving;
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch(1);
    QLabel *symbol = icon(iconHistory, currentColorTheme().secondaryText);
    layout->addWidget(symbol);
    if (count > 0) {
        QLabel *badge = text(QString::number(count), Qt::AlignCenter);
        badge->setObjectName(QStringLiteral("historyCount"));
        layout->addWidget(badge, 0, Qt::AlignTop);
    }
    layout->addStretch(1);
    if (!active) box->setEnabled(false);
    QPointer<PurchaseOrderActiveItemTableRowWidget> self(this);
    QPointer<PurchaseOrderOpenCubit> cubit = cubit_;
    const PurchaseOrderItem line = line_;
    auto *cell = focusable(box, active, [self, cubit, line] {
        if (self && cubit && cubit->state().purchaseOrder.data)
            startUnawaited(PurchaseOrderReceivementHistoryDialog::open(self, *cubit, line), self);
    });
    cell->setObjectName(QStringLiteral("purchaseOrderItemHistory"));
    return cell;
}

QWidget *PurchaseOrderActiveItemTableRowWidget::cell(PurchaseOrderActiveColumn column) const {
    const int at = int(column);
    if (at < 0 || at >= shownColumns_.size() || !shownColumns_[at]) return nullptr;
    const auto &cells = row_->cells();
    return *shownColumns_[at] < cells.size() ? cells[*shownColumns_[at]].content : nullptr;
}

GlobalEditableAmountTableCellWidget *PurchaseOrderActiveItemTableRowWidget::quantityCell() const {
    return qobject_cast<GlobalEditableAmountTableCellWidget *>(cell(Column::ordered));
}

GlobalEditableTableCellWidget *PurchaseOrderActiveItemTableRowWidget::supplierSkuCell() const {
    return qobject_cast<GlobalEditableTableCellWidget *>(cell(Column::supplierSku));
}

GlobalEditableAmountTableCellWidget *PurchaseOrderActiveItemTableRowWidget::priceCell() const {
    return qobject_cast<GlobalEditableAmountTableCellWidget *>(cell(Column::price));
}

void PurchaseOrderActiveItemTableRowWidget::onFocusWithin(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!context_.movedLine)
        row_->setBackgroundColor(focused ? std::optional<QColor>(over(palette().color(QPalette::Highlight), 0.2))
                                 : isPackageComponent() ? std::optional<QColor>(currentColorTheme().backgroundLight)
                                                        : std::nullopt);
    Q_EMIT focusWithinChanged(focused);
    if (table_) table_->onRowFocusChanged(this, focused);
}

bool PurchaseOrderActiveItemTableRowWidget::moveAcross(int step) {
    QWidget *focused = QApplication::focusWidget();
    const auto &cells = row_->cells();
    int from = -1;
    for (int c = 0; c < cells.size() && from < 0; ++c)
        if (QWidget *w = cells[c].content; w && focused && (w == focused || w->isAncestorOf(focused))) from = c;
    if (from < 0) return false;
    for (int c = from + step; c >= 0 && c < cells.size(); c += step)
        if (QWidget *target = focusTarget(cells[c].content)) {
            target->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    // At the row's end the focus stays.
    return true;
}

KeyResult PurchaseOrderActiveItemTableRowWidget::onShortcut(QKeyEvent *event) {
    if (context_.moving || editingNow() || GlobalLoadingOverlayWidget::isBlocking(this)) return KeyResult::ignored;
    if (KeyCombination::of(*event).modifiers != Qt::ControlModifier) return KeyResult::ignored;
    const bool editable = isEditable();
    std::function<void()> action;
    switch (event->key()) {
    case Qt::Key_L:
        if (editable) action = [this] { editSupplierSku(); };
        break;
    case Qt::Key_P:
        if (editable && !isPackageProduct()) action = [this] { editPrice(); };
        break;
    case Qt::Key_E:
        if (editable && !isPackageProduct() && !isPackageComponent()) action = [this] { openDateDialog(); };
        break;
    case Qt::Key_X:
        if (editable && !isPackageComponent()) action = [this] { deleteNow(); };
        break;
    case Qt::Key_M:
        if (canDrag()) action = [this] {
            if (table_) table_->onMoveShortcut();
        };
        break;
    default: break;
    }
    if (!action) return KeyResult::ignored;
    if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) action();
    return KeyResult::handled;
}

void PurchaseOrderActiveItemTableRowWidget::editSupplierSku() {
    if (GlobalEditableTableCellWidget *c = supplierSkuCell()) c->enableEditMode();
}

void PurchaseOrderActiveItemTableRowWidget::editPrice() {
    if (GlobalEditableAmountTableCellWidget *c = priceCell()) c->enableEditMode();
}

void PurchaseOrderActiveItemTableRowWidget::openDateDialog() {
    if (table_) table_->openExpectedDeliveryDateDialog(line_);
}

void PurchaseOrderActiveItemTableRowWidget::deleteNow() {
    if (cubit_) startUnawaited(cubit_->onDeleteItem(line_.purchaseOrderItemUid), this);
}

} // namespace palvik

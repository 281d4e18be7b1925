// One line of the RMA order items table: its cells, their edits and keys, and the error banner of
// a change the backend refused.
#include "features/rma_orders/rma_order_open/items_table/rma_order_item_table_row_widget.h"

#include "core/api_number_helpers.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/rma_orders/rma_order_open/items_table/rma_order_items_table_widget.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {
namespace rma_item_row {

using State = RMAOrderOpenState;

QLabel *plainText(const QString &value, Qt::Alignment alignment) {
    auto *label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QString lineTotal(const RMAOrderItem &line) { return Price::fromInt(line.requestedLinePrice).displayable(); }

// Runs one line change and shows the backend's refusal as an error banner: without it the line
// would quietly fall back to its old values.
template <typename T>
QCoro::Task<> reportFailure(QPointer<RMAOrderOpenCubit> cubit, QCoro::Task<> action, AsyncState<T> State::*status) {
    co_await std::move(action);
    if (!cubit || cubit->isClosed()) co_return;
    const AsyncState<T> &outcome = cubit->state().*status;
    if (!outcome.isError()) co_return;
    const QString text = outcome.error.value_or(QString());
    GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
}

// The note cell's view: the note (dimmed with an edit icon over it while focused), or an edit
// icon for a line without one that may be edited.
class Note final : public QWidget {
public:
    Note(QString note, bool editable, QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("rmaOrderItemNote"));
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(8, 0, 8, 0);
        grid->setSpacing(0);
        if (!note.isEmpty()) {
            text_ = new GlobalCellTextWidget(note, std::nullopt, 2);
            text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            dim_ = new QGraphicsOpacityEffect(text_);
            dim_->setOpacity(0.25);
            dim_->setEnabled(false);
            text_->setGraphicsEffect(dim_);
            grid->addWidget(text_, 0, 0);
        }
        if (!note.isEmpty() || editable) {
            icon_ = new QLabel;
            icon_->setObjectName(QStringLiteral("rmaOrderItemNoteEditIcon"));
            setIcon(icon_, Icons::editOutline, 20, currentColorTheme().mainText);
            grid->addWidget(icon_, 0, 0, Qt::AlignCenter);
            // Over a note only while the cell has the focus.
            icon_->setVisible(!text_);
        }
    }

    // Only shows and hides what was made: the focus also changes while the window goes.
    void setFocused(bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        if (!text_) return;
        dim_->setEnabled(focused);
        if (icon_) icon_->setVisible(focused);
    }
    QLabel *text() const { return text_; }
    QLabel *icon() const { return icon_; }

private:
    bool focused_ = false;
    QLabel *text_ = nullptr;
    QGraphicsOpacityEffect *dim_ = nullptr;
    QLabel *icon_ = nullptr;
};

// The note dialog; a changed text goes to the holder.
QCoro::Task<> askNote(QPointer<QWidget> from, QPointer<RMAOrderOpenCubit> cubit, QString title,
                      GlobalTextareaDialogArgs dialog, QString before, QString uid) {
    QCoro::Task<std::optional<TextareaDialogResult>> asked = GlobalTextareaDialog::open(from, title, dialog);
    const std::optional<TextareaDialogResult> result = co_await std::move(asked);
    if (!from || !cubit || !result || result->text == before) co_return;
    QCoro::Task<> change = cubit->onUpdateRMAOrderItemNote(result->text, uid);
    QCoro::Task<> reported = reportFailure(cubit, std::move(change), &RMAOrderOpenState::updateRMAOrderItemState);
    co_await std::move(reported);
}

} // namespace rma_item_row
} // namespace

RMAOrderItemTableRowWidget::RMAOrderItemTableRowWidget(RMAOrderOpenCubit &cubit, WarehouseRepository &warehouses,
                                                       RMAOrderItemTableRowArgs args, QWidget *parent)
    : QWidget(parent), cubit_(&cubit), warehouses_(warehouses), args_(std::move(args)) {
    setObjectName(QStringLiteral("rmaOrderItemRow"));
    setProperty("rmaOrderItemUid", args_.line.rmaOrderItemUid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlobalTableRowArgs rowArgs;
    rowArgs.canRequestFocus = false;
    row_ = new GlobalTableRowWidget(std::move(rowArgs), this);
    layout->addWidget(row_);
    build();

    // Arrow up and down always belong to the row.
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *e) {
        if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) return KeyResult::ignored;
        if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) return KeyResult::ignored;
        if (e->type() == QEvent::KeyPress && args_.onArrow) args_.onArrow(e->key() == Qt::Key_Up ? -1 : 1);
        return KeyResult::handled;
    });
    ShortcutBindings keys;
    keys.push_back(ShortcutsHelper::defined().remove.bind([this] { deleteLine(); }));
    keys.push_back(ShortcutsHelper::custom(Qt::Key_P, true).bind([this] { editPrice(); }));
    new GlobalCallbackShortcuts(this, std::move(keys));
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusWithin(now && isAncestorOf(now)); });
}

RMAOrderItemTableRowWidget::~RMAOrderItemTableRowWidget() { disconnect(qApp, nullptr, this, nullptr); }

bool RMAOrderItemTableRowWidget::mayEdit() const { return cubit_ && cubit_->state().canEditProducts(); }

void RMAOrderItemTableRowWidget::build() {
    const RMAOrderItem &line = args_.line;
    const bool editable = mayEdit();
    const QString uid = line.rmaOrderItemUid;
    QPointer<RMAOrderItemTableRowWidget> self(this);
    QPointer<RMAOrderOpenCubit> cubit = cubit_;
    const RMAOrderItemsTableDimensions d = RMAOrderItemsTableDimensions::current();

    GlobalDeleteButtonCellArgs del;
    del.disabled = !editable;
    del.onDelete = [self] {
        if (self) self->deleteLine();
    };
    delete_ = new GlobalDeleteButtonCellWidget(std::move(del));

    // Only Enter confirms; a changed value is sent after the focus has moved on.
    auto pendingQuantity = std::make_shared<std::optional<QString>>();
    GlobalEditableTableCellArgs quantity;
    quantity.value = intFromApiDecimalValueToString(line.requestedQuantity);
    quantity.validator = [](const QString &text) {
        return FormValidator::ensureQuantity(text, false, {.allowNegative = false});
    };
    quantity.required = true;
    quantity.keyboardType = KeyboardType::number;
    quantity.alignment = Qt::AlignCenter;
    quantity.textAlign = Qt::AlignHCenter;
    quantity.editable = editable;
    quantity.onCommit = [pendingQuantity](const QString &text) { *pendingQuantity = text; };
    quantity.afterCommit = [self, cubit, uid, pendingQuantity] {
        const std::optional<QString> text = std::exchange(*pendingQuantity, std::nullopt);
        if (self && self->args_.moveFocusOn) self->args_.moveFocusOn();
        if (!text || !cubit || !self) return;
        const qint64 hundredths = parseStringToApiDecimalValueOrNull(*text).value_or(0);
        startUnawaited(rma_item_row::reportFailure(cubit, cubit->onUpdateRMAOrderItemRequestedQuantity(hundredths, uid),
                                     &RMAOrderOpenState::updateRMAOrderItemState),
                       self);
    };
    quantity_ = new GlobalEditableTableCellWidget(std::move(quantity));
    quantity_->setObjectName(QStringLiteral("rmaOrderItemQuantity"));

    auto *nameBox = new QWidget;
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->setContentsMargins(8, 0, 8, 0);
    nameLayout->addWidget(new GlobalCellTextWidget(line.name, std::nullopt, 2), 1);

    GlobalFocusableCopyableTableCellArgs sku;
    sku.alignment = Qt::AlignCenter;
    sku.copyText = line.sku;
    sku.content = new GlobalCellTextWidget(line.sku, std::nullopt, 2);
    auto *skuCell = new GlobalFocusableCopyableTableCellWidget(std::move(sku));

    noteView_ = new rma_item_row::Note(line.note, editable);
    GlobalFocusableTableCellArgs note;
    note.alignment = Qt::AlignCenter;
    note.content = noteView_;
    note.onFocusChange = [self](bool focused) {
        if (self && self->noteView_) static_cast<rma_item_row::Note *>(self->noteView_.data())->setFocused(focused);
    };
    note.onTap = [self] {
        if (self) self->editNote();
    };
    note_ = new GlobalFocusableTableCellWidget(std::move(note));

    FutureWarehouseDropdownArgs warehouse;
    warehouse.storeUid = args_.storeUid;
    warehouse.selectedWarehouseUid = line.warehouseUid;
    warehouse.label = QString();
    // Usable in every status of the order.
    warehouse.onChanged = [self, cubit, uid](const std::optional<Warehouse> &chosen) {
        if (!self || !cubit || !chosen || chosen->warehouseUid == self->args_.line.warehouseUid) return;
        startUnawaited(rma_item_row::reportFailure(cubit, cubit->onUpdateRMAOrderItemWarehouse(uid, chosen->warehouseUid),
                                     &RMAOrderOpenState::updateRMAOrderItemState),
                       self);
    };
    warehouse_ = new FutureWarehouseDropdownWidget(warehouses_, std::move(warehouse));
    auto *warehouseBox = new QWidget;
    auto *warehouseLayout = new QHBoxLayout(warehouseBox);
    warehouseLayout->setContentsMargins(4, 0, 4, 0);
    warehouseLayout->addWidget(warehouse_);

    auto pendingPrice = std::make_shared<std::optional<qint64>>();
    GlobalEditableAmountTableCellArgs price;
    price.value = line.requestedUnitPrice;
    price.alignment = Qt::AlignCenter;
    price.textAlign = Qt::AlignHCenter;
    price.allowZero = false;
    price.allowNegative = false;
    price.editable = editable;
    price.type = GlobalEditableAmountTableCellWidgetType::amount;
    price.onSubmit = [pendingPrice](qint64 value) { *pendingPrice = value; };
    price.afterCommit = [self, cubit, uid, pendingPrice] {
        const std::optional<qint64> value = std::exchange(*pendingPrice, std::nullopt);
        if (QWidget *focused = QApplication::focusWidget()) moveFocusInOrder(focused, true);
        if (!value || !cubit || !self) return;
        startUnawaited(rma_item_row::reportFailure(cubit, cubit->onUpdateRMAOrderItemUnitPrice(uid, *value),
                                     &RMAOrderOpenState::updateRMAOrderItemState),
                       self);
    };
    price_ = new GlobalEditableAmountTableCellWidget(std::move(price));
    price_->setObjectName(QStringLiteral("rmaOrderItemPrice"));

    total_ = rma_item_row::plainText(rma_item_row::lineTotal(line), Qt::AlignHCenter);
    total_->setObjectName(QStringLiteral("rmaOrderItemTotal"));

    row_->setCells({
        GlobalTableCell::ofWidth(d.deleteButton, delete_),
        GlobalTableCell::ofWidth(d.quantityRequested, quantity_),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::nameFlex, nameBox),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::skuFlex, skuCell),
        GlobalTableCell::ofWidth(RMAOrderItemsTableDimensions::note, note_),
        GlobalTableCell::ofWidth(RMAOrderItemsTableDimensions::warehouse, warehouseBox),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::priceFlex, price_),
        GlobalTableCell::ofFlex(RMAOrderItemsTableDimensions::totalFlex, total_),
    });
}

bool RMAOrderItemTableRowWidget::canShow(const RMAOrderItem &line) const {
    const RMAOrderItem &now = args_.line;
    return line.rmaOrderItemUid == now.rmaOrderItemUid && line.productUid == now.productUid && line.name == now.name &&
           line.sku == now.sku;
}

void RMAOrderItemTableRowWidget::setLine(const RMAOrderItem &line) {
    if (line == args_.line) return;
    const RMAOrderItem was = std::exchange(args_.line, line);
    quantity_->setValue(intFromApiDecimalValueToString(line.requestedQuantity));
    price_->setValue(line.requestedUnitPrice);
    total_->setText(rma_item_row::lineTotal(line));
    if (line.note != was.note) {
        QWidget *old = noteView_;
        auto *fresh = new rma_item_row::Note(line.note, mayEdit());
        fresh->setFocused(note_->cellHasFocus());
        if (QLayout *holder = old && old->parentWidget() ? old->parentWidget()->layout() : nullptr)
            delete holder->replaceWidget(old, fresh);
        delete old;
        noteView_ = fresh;
    }
    if (line.warehouseUid != was.warehouseUid) {
        // The drop-down is made anew for the new choice: the focus stays on it.
        const bool hadFocus = focusedColumn() == warehouseColumn;
        warehouse_->setSelectedWarehouseUid(line.warehouseUid);
        if (hadFocus || (QApplication::focusWidget() == nullptr && focused_))
            if (QWidget *target = focusTarget(warehouseColumn)) target->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *RMAOrderItemTableRowWidget::cell(int column) const {
    const auto &cells = row_->cells();
    return column >= 0 && column < cells.size() ? cells[column].content : nullptr;
}

QWidget *RMAOrderItemTableRowWidget::focusTarget(int column) const {
    QWidget *c = cell(column);
    if (!c || !c->isVisibleTo(row_) || !c->isEnabled()) return nullptr;
    if (c->focusPolicy() & Qt::TabFocus) return c;
    for (QWidget *w : c->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(row_) && w->isEnabled()) return w;
    return nullptr;
}

int RMAOrderItemTableRowWidget::focusedColumn() const {
    QWidget *focused = QApplication::focusWidget();
    if (!focused) return -1;
    for (int c = 0; c < columnCount; ++c)
        if (QWidget *w = cell(c); w && (w == focused || w->isAncestorOf(focused))) return c;
    return -1;
}

void RMAOrderItemTableRowWidget::deleteLine() {
    if (!mayEdit() || !cubit_) return;
    startUnawaited(rma_item_row::reportFailure(cubit_, cubit_->onDeleteRMAOrderItem(args_.line.rmaOrderItemUid),
                                 &RMAOrderOpenState::deleteRMAOrderItemState),
                   this);
}

void RMAOrderItemTableRowWidget::editPrice() {
    if (mayEdit()) price_->enableEditMode();
}

void RMAOrderItemTableRowWidget::editNote() {
    if (!mayEdit() || !cubit_) return;
    QPointer<RMAOrderOpenCubit> cubit = cubit_;
    const QString before = args_.line.note;
    const QString uid = args_.line.rmaOrderItemUid;
    const AppLocalizations &t = AppLocalizations::current();
    const QString title = before.isEmpty() ? t.addNote() : t.editNote();
    GlobalTextareaDialogArgs dialog;
    dialog.initialValue = before;
    startUnawaited(rma_item_row::askNote(this, cubit, title, std::move(dialog), before, uid), this);
}

void RMAOrderItemTableRowWidget::onFocusWithin(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // The theme's primary colour at 20 % over the row's surface.
    const ColorTheme &colors = currentColorTheme();
    const QColor surface = colors.surface, primary = colors.primary;
    row_->setBackgroundColor(focused ? std::optional<QColor>(QColor::fromRgbF(
                                           surface.redF() * 0.8f + primary.redF() * 0.2f,
                                           surface.greenF() * 0.8f + primary.greenF() * 0.2f,
                                           surface.blueF() * 0.8f + primary.blueF() * 0.2f))
                                     : std::nullopt);
    if (args_.onFocusChange) args_.onFocusChange(focused);
}

} // namespace palvik

// The internal purchase order's status dialogs: the confirmation before sending for
// confirmation, the dispatch summary with the tracking number, the note and the receiving
// warehouse. Cancel on the left, submit on the right; Ctrl+Enter submits.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/dialogs/internal_purchase_order_status_dialogs.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/focus/global_focus_scope_area.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_info_box_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frame(const QString &title, std::optional<int> width = std::nullopt) {
    GlobalDialogArgs f;
    f.title = title;
    f.width = width;
    f.child = new QWidget;
    return f;
}

QVBoxLayout *columnOf(QWidget *body) {
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

GlobalButtonSecondary *makeCancelButton(std::function<void()> onPressed, bool destructive) {
    GlobalButtonArgs named;
    named.destructive = destructive;
    named.expandWidth = true;
    auto *button = GlobalButtonSecondary::closeOrDismiss(AppLocalizations::current().cancel(), std::move(onPressed), named);
    button->setObjectName(QStringLiteral("ipoDialogCancel"));
    return button;
}

GlobalButtonPrimary *makeSubmitButton(std::function<void()> onPressed, bool autofocus = false,
                                  std::optional<QString> label = std::nullopt) {
    GlobalButtonArgs named;
    named.autofocus = autofocus;
    named.expandWidth = true;
    auto *button = GlobalButtonPrimary::submit(std::move(onPressed), named, label);
    button->setObjectName(QStringLiteral("ipoDialogSubmit"));
    return button;
}

// The two equal buttons; the arrow keys move between them.
QWidget *buttonsRow(QWidget *cancel, QWidget *submit) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(cancel, 1);
    layout->addWidget(submit, 1);
    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowDown = false;
    keys.handleArrowLeft = true;
    keys.handleArrowRight = true;
    return new GlobalKeyboardTraversalWidget(row, keys);
}

void popWith(GlobalDialog *dialog, std::any value) {
    if (Route *r = dialog->route()) r->pop(std::move(value));
}

void dismiss(GlobalDialog *dialog) {
    if (Route *r = dialog->route()) r->dismiss();
}

QWidget *tableText(const QString &text, Qt::Alignment alignment, std::optional<TextStyle> style = {},
                   const QString &name = {}) {
    auto *label = new GlobalCellTextWidget(text, style, 1);
    label->setAlignment(alignment);
    if (!name.isEmpty()) label->setObjectName(name);
    return new GlobalTableCellWidget({.alignment = alignment,
                                      .padding = QMargins(8, 0, 8, 0),
                                      .horizontalBorderColor = QColor(Qt::transparent),
                                      .verticalBorderColor = QColor(Qt::transparent),
                                      .content = label});
}

} // namespace

// Confirm ready for confirmation.

InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog(
    const Store &fromStore, const InternalPurchaseOrder &order, const Store &toStore, QWidget *parent)
    : GlobalDialog(frame(AppLocalizations::current().internalPurchaseOrderConfirmReadyForConfirmationDialogTitle()),
                   parent) {
    setObjectName(QStringLiteral("ipoConfirmReadyForConfirmationDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QVBoxLayout *column = columnOf(body());
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(16, 12, 16, 12);
    linesLayout->setSpacing(8);
    linesLayout->addWidget(new GlobalKeyValueWidget(
        t.internalPurchaseOrderConfirmReadyForConfirmationDialogPurchaseNumberLabel(), order.internalPurchaseOrderNumber));
    linesLayout->addWidget(new GlobalKeyValueWidget(t.fromStore(), fromStore.name));
    linesLayout->addWidget(new GlobalKeyValueWidget(t.toStore(), toStore.name));
    column->addWidget(new GlobalInfoBoxWidget({.children = {lines}}));
    column->addSpacing(20);
    QPointer<InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog> self(this);
    cancel_ = makeCancelButton([self] { if (self) self->closeWith(false); }, true);
    // No fields: the form always passes.
    submit_ = makeSubmitButton([self] { if (self) self->closeWith(true); }, true);
    column->addWidget(buttonsRow(cancel_, submit_));
    new GlobalFormShortcuts(body(), {.submit = [self] { if (self) self->closeWith(true); }});
}

void InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::closeWith(bool confirmed) {
    popWith(this, InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult{confirmed});
}

QCoro::Task<std::optional<InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult>>
InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::open(QWidget *from, Store fromStore,
                                                                 InternalPurchaseOrder order, Store toStore) {
    auto *dialog = new InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog(fromStore, order, toStore);
    const QString name = QString::fromLatin1(routeName);
    co_return co_await GlobalDialog::open<InternalPurchaseOrderOpenConfirmReadyForConfirmationDialogResult>(from, dialog, name);
}

// Set in transit.

qint64 InternalPurchaseOrderConfirmSetInTransitDialog::sumOfSent(const QList<InternalPurchaseOrderItemWithWarehouse> &items) {
    qint64 sum = 0;
    for (const auto &[item, warehouse] : items) sum += item.quantitySent / 100;
    return sum;
}

InternalPurchaseOrderConfirmSetInTransitDialog::InternalPurchaseOrderConfirmSetInTransitDialog(
    QList<InternalPurchaseOrderItemWithWarehouse> items, QWidget *parent)
    : GlobalDialog(frame(AppLocalizations::current().internalPurchaseOrderConfirmSetInTransitDialogTitle(), width), parent) {
    setObjectName(QStringLiteral("ipoConfirmSetInTransitDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QVBoxLayout *column = columnOf(body());
    const double narrow = AppSizes::scaled(70);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const TextStyle headerStyle = TextThemeX::tableHeader(currentTextTheme(), currentColorTheme());
    const auto header = [&](const QString &text, Qt::Alignment alignment) {
        auto *label = new GlobalCellTextWidget(text, headerStyle, 1);
        label->setAlignment(alignment);
        return new GlobalTableHeaderCellWidget({.alignment = alignment, .content = label});
    };
    column->addWidget(new GlobalTableHeaderWidget(
        {.cells = {GlobalTableCell::ofFlex(4, header(t.name(), left)), GlobalTableCell::ofFlex(2, header(t.sku(), left)),
                   GlobalTableCell::ofFlex(2, header(t.fromWarehouse(), left)),
                   GlobalTableCell::ofWidth(narrow, header(t.quantity(), right))}}));

    auto *rowsBox = new QWidget;
    auto *rows = columnOf(rowsBox);
    for (const auto &[item, warehouse] : items) {
        GlobalTableRowArgs row;
        row.canRequestFocus = false;
        row.height = 30;
        row.cells = {GlobalTableCell::ofFlex(4, tableText(item.product.productName, left)),
                     GlobalTableCell::ofFlex(2, tableText(item.product.productSku, left)),
                     GlobalTableCell::ofFlex(2, tableText(warehouse ? warehouse->name : QString(), left)),
                     GlobalTableCell::ofWidth(narrow, tableText(QString::number(item.quantitySent / 100), right))};
        rows->addWidget(new GlobalTableRowWidget(std::move(row)));
    }
    rows->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ipoTransitRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(rowsBox);
    scroll->setMaximumHeight(500);
    scroll->setMinimumHeight(std::min<int>(500, 30 * int(items.size())));
    column->addWidget(scroll);

    const TextStyle weighted = TextThemeX::tableCell(currentTextTheme(), currentColorTheme(), std::nullopt, false, true);
    GlobalTableRowArgs sumRow;
    sumRow.canRequestFocus = false;
    sumRow.height = 30;
    sumRow.textStyle = weighted;
    sumRow.cells = {GlobalTableCell::ofFlex(6, tableText(QString(), left, weighted)),
                    GlobalTableCell::ofFlex(2, tableText(t.internalPurchaseOrderConfirmSetInTransitDialogSumLabel(), left,
                                                         weighted)),
                    GlobalTableCell::ofWidth(narrow, tableText(QString::number(sumOfSent(items)), right, weighted,
                                                               QStringLiteral("ipoTransitSum")))};
    column->addWidget(new GlobalTableRowWidget(std::move(sumRow)));
    column->addSpacing(20);

    QPointer<InternalPurchaseOrderConfirmSetInTransitDialog> self(this);
    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.label = t.trackingNumber();
    field.textInputAction = TextInputAction::next;
    field.onSubmitted = [self](const QString &) {
        if (self) GlobalFocusScopeArea::downRightFocus(self->tracking_->focusNode());
    };
    tracking_ = new GlobalTextFieldWidget(std::move(field));
    tracking_->setObjectName(QStringLiteral("ipoTrackingNumberField"));
    column->addWidget(tracking_);
    column->addSpacing(20);
    auto *cancel = makeCancelButton([self] { if (self) dismiss(self); }, true);
    submit_ = makeSubmitButton([self] { if (self) self->submit(); });
    column->addWidget(buttonsRow(cancel, submit_));
    new GlobalFormShortcuts(body(), {.submit = [self] { if (self) self->submit(); }});
}

void InternalPurchaseOrderConfirmSetInTransitDialog::submit() {
    popWith(this, InternalPurchaseOrderConfirmSetInTransitDialogResult{tracking_->text()});
}

QCoro::Task<std::optional<InternalPurchaseOrderConfirmSetInTransitDialogResult>>
InternalPurchaseOrderConfirmSetInTransitDialog::open(QWidget *from, QList<InternalPurchaseOrderItemWithWarehouse> items) {
    auto *dialog = new InternalPurchaseOrderConfirmSetInTransitDialog(std::move(items));
    const QString name = QString::fromLatin1(routeName);
    co_return co_await GlobalDialog::open<InternalPurchaseOrderConfirmSetInTransitDialogResult>(from, dialog, name);
}

// Note.

InternalPurchaseOrderOpenNoteDialog::InternalPurchaseOrderOpenNoteDialog(QString note, QWidget *parent)
    : GlobalDialog(frame(AppLocalizations::current().editNote()), parent), note_(note), text_(std::move(note)) {
    setObjectName(QStringLiteral("ipoNoteDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QVBoxLayout *column = columnOf(body());
    QPointer<InternalPurchaseOrderOpenNoteDialog> self(this);
    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.label = t.note();
    field.initialValue = note_;
    field.minLines = 5;
    field.maxLines = 5;
    field.textInputAction = TextInputAction::next;
    field.onChanged = [self](const QString &text) { if (self) self->onTextChanged(text); };
    field.onArrowDownAtEnd = [self] {
        if (!self) return;
        if (self->text_ != self->note_) self->save_->setFocus(Qt::OtherFocusReason);
        else GlobalFocusScopeArea::nextFocus(self->field_->focusNode());
    };
    field_ = new GlobalTextFieldWidget(std::move(field));
    field_->setObjectName(QStringLiteral("ipoNoteField"));
    column->addWidget(field_);
    column->addSpacing(20);
    auto *cancel = makeCancelButton([self] { if (self) dismiss(self); }, false);
    save_ = makeSubmitButton([self] { if (self && self->text_ != self->note_) self->closeWithText(); }, false, t.save());
    save_->setButtonDisabled(true);
    column->addWidget(buttonsRow(cancel, save_));
    // Ctrl+Enter saves also an unchanged note.
    new GlobalFormShortcuts(body(), {.submit = [self] { if (self) self->closeWithText(); }});
}

void InternalPurchaseOrderOpenNoteDialog::onTextChanged(const QString &text) {
    text_ = text;
    save_->setButtonDisabled(text_ == note_);
}

void InternalPurchaseOrderOpenNoteDialog::closeWithText() { popWith(this, field_->text()); }

QCoro::Task<std::optional<QString>> InternalPurchaseOrderOpenNoteDialog::open(QWidget *from, QString note) {
    auto *dialog = new InternalPurchaseOrderOpenNoteDialog(std::move(note));
    const QString name = QString::fromLatin1(routeName);
    co_return co_await GlobalDialog::open<QString>(from, dialog, name);
}

// Select the receiving warehouse.

InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::InternalPurchaseOrderOpenSelectReceiveWarehouseDialog(
    QWidget *from, const Store &toStore, QWidget *parent)
    : GlobalDialog(frame(AppLocalizations::current().receiveToWarehouse()), parent),
      selected_(toStore.defaultWarehouseUid) {
    setObjectName(QStringLiteral("ipoSelectReceiveWarehouseDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QVBoxLayout *column = columnOf(body());
    QPointer<InternalPurchaseOrderOpenSelectReceiveWarehouseDialog> self(this);
    // The drop-down shows its own required label.
    AppScope *scope = AppScope::of(from);
    if (scope) {
        Repositories &r = scope->repositories();
        FutureWarehouseAccessDropdownArgs args;
        args.storeUid = toStore.storeUid;
        args.role = WarehouseAccessRoleENUM::receive;
        args.selectedWarehouseUid = toStore.defaultWarehouseUid;
        args.autofocus = true;
        args.variant = DropdownVariant::outlined;
        args.onChanged = [self](const std::optional<WarehouseAccess> &access) {
            if (!self) return;
            self->selected_ = access ? access->warehouseUid : QString();
            self->error_->hide();
            if (access) GlobalFocusScopeArea::downRightFocus(self->dropdown_);
        };
        dropdown_ = new FutureWarehouseAccessDropdownWidget(r.warehouseRepository(), r.stockRepository(), std::move(args));
        dropdown_->setObjectName(QStringLiteral("ipoReceiveWarehouseDropdown"));
        column->addWidget(dropdown_);
    }
    error_ = new QLabel(t.fieldIsRequired());
    error_->setTextFormat(Qt::PlainText);
    error_->setObjectName(QStringLiteral("ipoReceiveWarehouseError"));
    error_->hide();
    column->addWidget(error_);
    column->addSpacing(20);
    auto *cancel = makeCancelButton([self] { if (self) dismiss(self); }, true);
    submit_ = makeSubmitButton([self] { if (self) self->submit(); });
    column->addWidget(buttonsRow(cancel, submit_));
    new GlobalFormShortcuts(body(), {.submit = [self] { if (self) self->submit(); }});
}

void InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::submit() {
    if (selected_.isEmpty()) {
        error_->show();
        return;
    }
    popWith(this, selected_);
}

QCoro::Task<std::optional<QString>> InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::open(QWidget *from,
                                                                                                 Store toStore) {
    auto *dialog = new InternalPurchaseOrderOpenSelectReceiveWarehouseDialog(from, toStore);
    const QString name = QString::fromLatin1(routeName);
    co_return co_await GlobalDialog::open<QString>(from, dialog, name);
}

} // namespace palvik

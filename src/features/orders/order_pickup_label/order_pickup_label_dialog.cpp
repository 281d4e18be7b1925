// The pick-up label dialog with its table.
#include "features/orders/order_pickup_label/order_pickup_label_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_pickup_label/order_pickup_label_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

// Dark on the dialog's light background.
QWidget *headerLabel(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

bool isInside(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

GlobalTouchListItemBodyColumnsWidget *headerColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalTouchListItemBodyColumnsWidget(
        {GlobalListItemBodyColumnWidget::of(OrderPickupLabelTableColumnConfig::name, headerLabel(t.product())),
         GlobalListItemBodyColumnWidget::of(OrderPickupLabelTableColumnConfig::sku, headerLabel(t.warehouse()))});
}

// The line's name above its SKU, then its warehouse.
QWidget *rowCells(const OrderItem &item) {
    const TextTheme text = currentTextTheme();
    auto *name = new QWidget;
    auto *column = new QVBoxLayout(name);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(plainLabel(item.name, text.bodyMedium));
    column->addWidget(plainLabel(item.sku, text.bodySmall));
    return new GlobalTouchListItemBodyColumnsWidget(
        {GlobalListItemBodyColumnWidget::of(OrderPickupLabelTableColumnConfig::name, name),
         GlobalListItemBodyColumnWidget::of(OrderPickupLabelTableColumnConfig::sku,
                                            plainLabel(item.warehouseName, text.bodyMedium))});
}

} // namespace

void OrderPickupLabelFocusManager::setActionFocusNodes(FocusNode *submit, FocusNode *secondary) {
    if (submit_ || secondary_) return;
    submit_ = submit;
    secondary_ = secondary;
}

OrderPickupLabelTableHeaderWidget::OrderPickupLabelTableHeaderWidget(OrderPickupLabelCubit *cubit, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    header_ = new GlobalListHeaderWidget({.showSelectAll = true,
                                          .columns = headerColumns(),
                                          .onSelectAllToggle = [cubit] { cubit->onItemSelectionToggledAll(); },
                                          .allSelected = cubit->state().isAllSelected()});
    column->addWidget(header_);
    cubit->listen(this, [this](const OrderPickupLabelState &, const OrderPickupLabelState &state) {
        header_->setAllSelected(state.isAllSelected());
    });
}

OrderPickupLabelTableRowsWidget::OrderPickupLabelTableRowsWidget(OrderPickupLabelCubit *cubit,
                                                                 OrderPickupLabelFocusManager *focus,
                                                                 QString printerUid, QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus), printerUid_(std::move(printerUid)) {
    submitNode_ = new FocusNode(this);
    submitNode_->setObjectName(QStringLiteral("pickupLabelSubmit"));
    secondaryNode_ = new FocusNode(this);
    secondaryNode_->setObjectName(QStringLiteral("pickupLabelPrintOrder"));
    focus_->setActionFocusNodes(submitNode_, secondaryNode_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    rows_ = new QWidget;
    auto *rowsColumn = new QVBoxLayout(rows_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    column->addWidget(rows_);
    column->addSpacing(12);
    hintsHost_ = new QWidget;
    new QVBoxLayout(hintsHost_);
    hintsHost_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(hintsHost_);
    column->addStretch(1);
    buttons_ = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 12, 0, 12);
    buttonRow->setSpacing(12);
    column->addWidget(buttons_);

    buildRows();
    buildHints();
    buildButtons();
    connect(focus_, &GlobalItemsActionDialogFocusManager::changed, this, [this] { buildHints(); });
    cubit_->listen(this, [this](const OrderPickupLabelState &previous, const OrderPickupLabelState &state) {
        onState(previous, state);
    });
    // Leaving every row: no line has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && isInside(rows_, old) && !isInside(rows_, now)) focus_->onNoneFocused();
    });
}

void OrderPickupLabelTableRowsWidget::onState(const OrderPickupLabelState &previous,
                                              const OrderPickupLabelState &state) {
    if (previous.allItems != state.allItems) buildRows();
    if (previous.isAnySelected() != state.isAnySelected() || previous.selectedCount() != state.selectedCount())
        buildButtons();
    const bool allChanged = previous.isAllSelected() != state.isAllSelected();
    const bool anyChanged = previous.isAnySelected() != state.isAnySelected();
    if (allChanged || anyChanged) {
        if (state.isAllSelected()) submitNode_->requestFocus();
        else if (!state.isAnySelected()) secondaryNode_->requestFocus();
    }
}

void OrderPickupLabelTableRowsWidget::buildRows() {
    FocusNode *focused = nullptr;
    for (const auto &[uid, node] : focus_->itemFocusNodes())
        if (node->hasFocus()) focused = node;
    auto *column = static_cast<QVBoxLayout *>(rows_->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const OrderPickupLabelActionItem &line : cubit_->state().visibleItems()) {
        const QString uid = line.itemUid();
        auto shared = std::make_shared<OrderPickupLabelActionItem>(line);
        const auto toggle = [c = cubit_, uid] { c->onItemSelectionToggled(uid); };
        auto *row = new GlobalItemsActionDialogActionItemWidget(
            {.isSelected = line.isSelected(),
             .focusNode = focus_->getItemFocusNode(uid),
             .onFocused = [f = focus_, shared] { if (f) f->onItemFocused(shared); },
             .onFocusNext = [f = focus_, this] { if (f) f->onFocusNext(this); },
             .onToggle = toggle,
             .onTap = toggle,
             .child = rowCells(line.item)});
        row->setObjectName(uid);
        column->addWidget(row);
        row->show();
    }
    if (focused) focused->requestFocus();
}

void OrderPickupLabelTableRowsWidget::buildHints() {
    QLayout *column = hintsHost_->layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    column->addWidget(new GlobalItemsActionDialogSelectionShortcutHintsWidget(
        focus_ ? focus_->focusedItem().item.get() : nullptr));
}

void OrderPickupLabelTableRowsWidget::buildButtons() {
    const AppLocalizations &t = AppLocalizations::current();
    const bool hadFocus = isInside(buttons_, QApplication::focusWidget());
    auto *row = static_cast<QHBoxLayout *>(buttons_->layout());
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // With lines the focus manager takes the focus to the first one instead.
    const bool first = !printOrder_ && cubit_->state().visibleItems().empty();
    row->addStretch(1);
    auto *printOrder = new GlobalButtonSecondary({.label = t.printPickupLabel(),
                                                  .onPressed = [c = cubit_, uid = printerUid_] {
                                                      c->onPrintPickupLabelForOrder(uid);
                                                  },
                                                  .icon = Icons::print,
                                                  .autofocus = first});
    printOrder->setObjectName(QStringLiteral("printPickupLabelForOrder"));
    secondaryNode_->attach(printOrder);
    row->addWidget(printOrder);
    printOrder->show();
    printOrder_ = printOrder;
    printSelected_ = nullptr;
    const int count = cubit_->state().selectedCount();
    if (count > 0) {
        auto *printSelected = new GlobalButtonPrimary({.label = t.printPickupLabelsCount(count),
                                                       .onPressed = [c = cubit_, uid = printerUid_] {
                                                           c->onPrintPickupLabelsForOrderItems(uid);
                                                       }});
        printSelected->setObjectName(QStringLiteral("printPickupLabelsForOrderItems"));
        submitNode_->attach(printSelected);
        row->addWidget(printSelected);
        printSelected->show();
        printSelected_ = printSelected;
    }
    row->addStretch(1);
    if (hadFocus) (printSelected_ ? submitNode_ : secondaryNode_)->requestFocus();
}

GlobalItemsActionDialog *OrderPickupLabelDialog::create(QWidget *from, Order order, QString printerUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *cubit = new OrderPickupLabelCubit(order, scope->repositories().orderRepository(), scope->deviceManager(),
                                            printerUid);
    auto dialogRef = std::make_shared<QPointer<GlobalItemsActionDialog>>();
    GlobalItemsActionDialogArgs args;
    args.title = AppLocalizations::current().printPickupLabel();
    args.onClose = [cubit, dialogRef] {
        if (cubit->state().printState.isInProgress() || !*dialogRef) return;
        if (Route *route = (*dialogRef)->route()) route->pop(std::any{});
    };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new OrderPickupLabelFocusManager(false);
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    args.topBuilder = [number = order.orderNumber, name = order.customerAddress.displayName](QWidget *) -> QWidget * {
        return GlobalItemsActionDialogTopWidget::saleOrder(name, number);
    };
    args.childBuilder = [cubit, printerUid](QWidget *, GlobalItemsActionDialogFocusManager *focus) -> QWidget * {
        auto *table = new QWidget;
        auto *column = new QVBoxLayout(table);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new OrderPickupLabelTableHeaderWidget(cubit));
        column->addWidget(new OrderPickupLabelTableRowsWidget(cubit, static_cast<OrderPickupLabelFocusManager *>(focus),
                                                              printerUid),
                          1);
        return table;
    };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    *dialogRef = dialog;
    cubit->listen(dialog, [dialog](const OrderPickupLabelState &previous, const OrderPickupLabelState &state) {
        if (previous.printState == state.printState) return;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
        const AppLocalizations &t = AppLocalizations::current();
        if (state.printState.isInProgress()) {
            if (overlay) overlay->show();
        } else if (state.printState.isComplete()) {
            if (overlay) overlay->hide();
            GlobalBanner::showSuccessBanner(t.labelPrintDialogLabelsPrintedBanner());
            if (Route *route = dialog->route()) route->pop(std::any{});
        } else if (state.printState.isError()) {
            if (overlay) overlay->hide();
            const QString error = state.printState.error.value_or(QString());
            GlobalBanner::showErrorBanner(error.isEmpty() ? t.somethingWentWrong() : error);
        }
    });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    return dialog;
}

QCoro::Task<> OrderPickupLabelDialog::open(QWidget *from, Order order, QString printerUid) {
    GlobalItemsActionDialog *dialog = create(from, std::move(order), std::move(printerUid));
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("OrderPickupLabelDialog"), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik

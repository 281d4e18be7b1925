// The reservations dialog on the items action dialog: headings per sales order, the rows, the
// action section, the close question and the completion dialog.
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/warehouse_access_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_services.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <any>
#include <memory>

namespace palvik {

namespace {

using Item = PurchaseOrderReservationActionItem;
using State = PurchaseOrderReservationsState;
using ActionType = PurchaseOrderReservationsActionType;
using Result = PurchaseOrderReservationActionSubmissionResult;

constexpr QRgb handledGreen = 0xFF089F3F;
constexpr char32_t openInNew = 0xE89E;
constexpr char32_t interStoreIcon = 0xE8D1;

QString pieces(qint64 hundredths) { return intFromApiDecimalValueToString(hundredths); }

QWidget *headerText(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

bool isInside(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

QString successText(ActionType type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case ActionType::notifyCustomer: return t.purchaseOrderReservationNotifyCustomerActionSuccessLabel();
    case ActionType::printPickupLabels: return t.purchaseOrderReservationPrintPickupLabelsActionSuccessLabel();
    case ActionType::readyToBeDeliveredOut:
        return t.purchaseOrderReservationSetAsReadyToBeDeliveredOutActionSuccessLabel();
    default: return QString();
    }
}

QString actionName(ActionType type) {
    switch (type) {
    case ActionType::notifyCustomer: return QStringLiteral("notifyCustomer");
    case ActionType::printPickupLabels: return QStringLiteral("printPickupLabels");
    case ActionType::readyToBeDeliveredOut: return QStringLiteral("readyToBeDeliveredOut");
    default: return QStringLiteral("unknown");
    }
}

// A box of the completion dialog: the text with a check or a cross; a failure tinted red with
// its error below.
QWidget *outcomeBox(const QString &name, const QString &text, const std::optional<QString> &error) {
    const ColorTheme &theme = currentColorTheme();
    const TextTheme type = currentTextTheme();
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 6px; }")
                           .arg(name, (error ? theme.errorBackground : theme.backgroundLight).name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(plainLabel(text, type.bodyMedium), 1);
    QLabel *mark = error ? iconLabel(Icons::close, 22, theme.error) : iconLabel(Icons::check, 22, QColor::fromRgba(handledGreen));
    mark->setObjectName(error ? QStringLiteral("failedMark") : QStringLiteral("doneMark"));
    row->addWidget(mark);
    column->addLayout(row);
    if (error) {
        QLabel *e = plainLabel(*error, type.bodySmall.withColor(theme.error));
        e->setObjectName(QStringLiteral("outcomeError"));
        e->setWordWrap(true);
        column->addWidget(e);
    }
    return box;
}

GlobalTouchListItemBodyColumnsWidget *headerColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    namespace C = PurchaseOrderReservationsTableColumnConfig;
    return new GlobalTouchListItemBodyColumnsWidget({
        GlobalListItemBodyColumnWidget::of(C::reserved(), headerText(t.reserved())),
        GlobalListItemBodyColumnWidget::of(C::received(), headerText(t.purchaseOrderReservationReceivedColumnLabel())),
        GlobalListItemBodyColumnWidget::of(C::ready(), headerText(t.purchaseOrderReservationReadyColumnLabel())),
        GlobalListItemBodyColumnWidget::of(C::sku(), headerText(t.sku())),
        GlobalListItemBodyColumnWidget::of(C::description(), headerText(t.description())),
    });
}

bool showsQuantityWarning(const State &s, const Item &item) {
    if (!s.isActionTypeSelected(ActionType::readyToBeDeliveredOut)) return false;
    const QString product = item.purchaseOrderItem().productUid;
    return s.getTotalReceivedQuantity(product) < s.getTotalNeededQuantity(product);
}

QWidget *rowCells(const State &s, const Item &item, bool warning) {
    namespace C = PurchaseOrderReservationsTableColumnConfig;
    const TextTheme text = currentTextTheme();
    auto *ready = new QWidget;
    auto *readyRow = new QHBoxLayout(ready);
    readyRow->setContentsMargins(0, 0, 0, 0);
    if (item.isHandled()) {
        QLabel *mark = iconLabel(Icons::checkCircle, 24, QColor::fromRgba(handledGreen));
        mark->setObjectName(QStringLiteral("handledMark"));
        readyRow->addWidget(mark, 0, Qt::AlignCenter);
    }
    auto *description = new QWidget;
    auto *descriptionColumn = new QVBoxLayout(description);
    descriptionColumn->setContentsMargins(0, 0, 0, 0);
    descriptionColumn->setSpacing(2);
    RichTextBuilder name{.spans = {SimpleRichTextX::normal(item.purchaseOrderItem().productName)},
                         .style = text.bodyMedium,
                         .maxLines = 2};
    descriptionColumn->addWidget(name.build());
    if (warning) {
        const QString product = item.purchaseOrderItem().productUid;
        RichTextBuilder note{.spans = {SimpleRichTextX::normal(
                                 AppLocalizations::current().purchaseOrderReservationItemNotEnoughToSetAsReadyToBeDeliveredOutWarning(
                                     pieces(s.getTotalNeededQuantity(product)), pieces(s.getTotalReceivedQuantity(product))))},
                             .style = text.bodySmall.withColor(currentColorTheme().amber),
                             .maxLines = 2};
        QLabel *label = note.build();
        label->setObjectName(QStringLiteral("notEnoughWarning"));
        descriptionColumn->addWidget(label);
    }
    QLabel *reserved = plainLabel(pieces(item.reservation().quantity), text.bodyMedium);
    reserved->setObjectName(QStringLiteral("reservedQuantity"));
    QLabel *received = plainLabel(pieces(item.purchaseOrderItem().quantityReceived), text.bodyMedium);
    received->setObjectName(QStringLiteral("receivedQuantity"));
    return new GlobalTouchListItemBodyColumnsWidget({
        GlobalListItemBodyColumnWidget::of(C::reserved(), reserved),
        GlobalListItemBodyColumnWidget::of(C::received(), received),
        GlobalListItemBodyColumnWidget::of(C::ready(), ready),
        GlobalListItemBodyColumnWidget::of(C::sku(), plainLabel(item.purchaseOrderItem().productSku, text.bodyMedium)),
        GlobalListItemBodyColumnWidget::of(C::description(), description),
    });
}

// The sales order's details, read-only from the heading's button.
void openOrderDetails(QWidget *from, const Order &order, bool viewMode) {
    OrderDetailsOpenOptions options;
    options.viewMode = viewMode;
    onOpenOrderDetailsDialog(from, order, std::move(options));
}

QWidget *heading(const State &s, const Item &first, bool isFirst) {
    const AppLocalizations &t = AppLocalizations::current();
    const Order &order = first.salesOrder();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("salesOrderHeading"));
    w->setProperty("orderUid", order.orderUid);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, isFirst ? 0 : 16, 0, 4);
    row->setSpacing(8);
    RichTextBuilder number{.spans = {SimpleRichTextX::normal(t.order()), SimpleRichTextX::semiBoldCopyable(order.orderNumber)},
                           .style = currentTextTheme().bodyMedium};
    QLabel *title = number.build();
    title->setObjectName(QStringLiteral("salesOrderNumber"));
    row->addWidget(title);
    if (order.interStorePurchaseOrder) {
        row->addWidget(iconLabel(interStoreIcon, 18, currentColorTheme().mainText));
        row->addWidget(plainLabel(order.customerAddress.displayName, currentTextTheme().bodyMedium));
    }
    auto *open = new GlobalButtonText({.label = t.showMore(), .icon = openInNew, .onPressed = [w, order] {
                                           openOrderDetails(w, order, true);
                                       }});
    open->setObjectName(QStringLiteral("showSalesOrder"));
    row->addWidget(GlobalTooltip::custom(open, t.purchaseOrderReservationOpenSalesOrderHint()));
    if (s.salesOrderHasReservationsOnOtherOrderItems(first)) {
        auto *chip = new GlobalChipWidget({.backgroundColor = currentColorTheme().warningBackground,
                                           .child = GlobalChipWidget::textChild(
                                               t.purchaseOrderReservationSalesOrderHasOtherReservationsWarning()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("otherReservationsChip"));
        row->addWidget(chip);
    }
    row->addStretch(1);
    return w;
}

// The action section: a box per enabled action, the warehouse while ready is selected, and the
// confirm button. The section stays while the focus is in it, so each part follows the holder.
QList<QWidget *> selectedActions(PurchaseOrderReservationsCubit *cubit, std::function<void()> submit) {
    const AppLocalizations &t = AppLocalizations::current();
    const State &s = cubit->state();
    QList<QWidget *> actions;
    for (const ActionType type : s.enabledActions()) {
        auto *box = new GlobalCheckboxListTileWidget({.value = s.isActionTypeSelected(type),
                                                      .dense = true,
                                                      .onChanged = [cubit, type](bool) { cubit->onActionTypeToggled(type); },
                                                      .title = plainLabel(label(type), currentTextTheme().bodyMedium)});
        box->setObjectName(QStringLiteral("action_") + actionName(type));
        cubit->listen(box, [box, type](const State &, const State &now) { box->setValue(now.isActionTypeSelected(type)); });
        actions << box;
    }
    auto *warehouseHolder = new QWidget;
    warehouseHolder->setObjectName(QStringLiteral("reservationsWarehouseHolder"));
    auto *holderRow = new QHBoxLayout(warehouseHolder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    WarehouseAccessDropdownArgs warehouse;
    warehouse.items = s.warehouses;
    if (s.selectedWarehouse) warehouse.selectedWarehouseUid = s.selectedWarehouse->warehouseUid;
    warehouse.width = 240;
    warehouse.onChanged = [cubit](const std::optional<WarehouseAccess> &chosen) {
        if (chosen) cubit->onWarehouseChanged(*chosen);
    };
    auto *dropdown = new WarehouseAccessDropdownWidget(std::move(warehouse));
    dropdown->setObjectName(QStringLiteral("reservationsWarehouse"));
    holderRow->addWidget(dropdown);
    warehouseHolder->setVisible(s.requiresWarehouse());
    cubit->listen(warehouseHolder, [warehouseHolder](const State &, const State &now) {
        warehouseHolder->setVisible(now.requiresWarehouse());
    });
    actions << warehouseHolder;

    GlobalButtonPrimary *button =
        GlobalButtonPrimary::submit(std::move(submit), {.disabled = s.selectedActionTypes.isEmpty()}, t.confirm());
    button->setObjectName(QStringLiteral("reservationsSubmit"));
    cubit->listen(button, [button](const State &, const State &now) {
        button->setButtonDisabled(now.selectedActionTypes.isEmpty());
    });
    actions << button;
    return actions;
}

struct ReservationsSession {
    QPointer<GlobalItemsActionDialog> dialog;
    PurchaseOrderReservationsCubit *cubit = nullptr;
    bool asking = false;
};

void closeWith(const std::shared_ptr<ReservationsSession> &session) {
    if (!session->dialog) return;
    const State &s = session->cubit->state();
    if (Route *route = session->dialog->route())
        route->pop(s.purchaseOrder.data ? std::any(*s.purchaseOrder.data) : std::any());
}

QCoro::Task<> onClose(std::shared_ptr<ReservationsSession> session) {
    if (session->asking || !session->dialog) co_return;
    if (session->cubit->state().isAnySelected()) {
        session->asking = true;
        const AppLocalizations &t = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = t.dialogCloseConfirmationText(t.reservations().toLower());
        const std::optional<bool> answer =
            co_await GlobalConfirmDialog::open(session->dialog, GlobalConfirmDialogType::close, std::move(args));
        if (!session->dialog) co_return;
        session->asking = false;
        if (answer != true) co_return;
    }
    closeWith(session);
}

QCoro::Task<> showOutcomes(std::shared_ptr<ReservationsSession> session, Result result) {
    if (!session->dialog || session->asking) co_return;
    session->asking = true;
    GlobalConfirmDialogOpenArgs args;
    args.bodyContent = purchaseOrderReservationsOutcomeList(result);
    args.includeCancelButton = true;
    const std::optional<bool> answer =
        co_await GlobalConfirmDialog::open(session->dialog, GlobalConfirmDialogType::close, std::move(args));
    if (!session->dialog) co_return;
    session->asking = false;
    if (answer == true) closeWith(session);
}

void react(const std::shared_ptr<ReservationsSession> &session, const State &previous, const State &state) {
    GlobalItemsActionDialog *dialog = session->dialog;
    if (!dialog || previous.actionSubmissionState.status == state.actionSubmissionState.status) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
    const auto &submission = state.actionSubmissionState;
    if (submission.isInProgress()) {
        if (overlay) overlay->show();
        return;
    }
    if (overlay) overlay->hide();
    if (submission.isError()) {
        GlobalBanner::showErrorBanner(submission.error.value_or(AppLocalizations::current().somethingWentWrong()));
    } else if (submission.isComplete()) {
        const Result result = submission.data.value_or(Result{});
        if (result.isEmpty()) closeWith(session);
        else showOutcomes(session, result);
    }
}

QWidget *tableSection(PurchaseOrderReservationsCubit *cubit, GlobalItemsActionDialogFocusManager *focus) {
    auto *rows = new PurchaseOrderReservationsTableRowsWidget(cubit, focus);
    return globalItemsActionDialogTableSection(new PurchaseOrderReservationsTableHeaderWidget(cubit, focus), rows, focus);
}

} // namespace

namespace PurchaseOrderReservationsTableColumnConfig {
ListColumnConfig reserved() { return columnWidth(90).centeredLeft(); }
ListColumnConfig received() { return columnWidth(90).centeredLeft(); }
ListColumnConfig ready() { return columnWidth(80).centered(); }
ListColumnConfig sku() { return columnFlex(1).centeredLeft(); }
ListColumnConfig description() { return columnFlex(4).centeredLeft(); }
} // namespace PurchaseOrderReservationsTableColumnConfig

void PurchaseOrderReservationsFocusManager::remember(const Lines &lines) {
    for (const auto &line : lines)
        if (const auto *item = dynamic_cast<const Item *>(line.get()))
            salesOrderOf_.insert(item->itemUid(), item->salesOrder().orderUid);
}

void PurchaseOrderReservationsFocusManager::init(const Lines &lines) {
    remember(lines);
    GlobalItemsActionDialogFocusManager::init(lines);
}

void PurchaseOrderReservationsFocusManager::updateItems(const Lines &lines) {
    remember(lines);
    GlobalItemsActionDialogFocusManager::updateItems(lines);
}

void PurchaseOrderReservationsFocusManager::onFocusNext(QWidget *context) {
    const auto remembered = focusedItem().item;
    QWidget *before = QApplication::focusWidget();
    GlobalItemsActionDialogFocusManager::onFocusNext(context);
    // The base went to the action section (later) or found nowhere to go.
    if (!remembered || QApplication::focusWidget() == before) return;
    const auto &nodes = itemFocusNodes();
    const QString uid = remembered->itemUid();
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (nodes[i].first != uid) continue;
        const QString &next = nodes[i + 1].first;
        // The heading's button sits between rows of two sales orders.
        if (salesOrderOf_.value(next) != salesOrderOf_.value(uid)) nodes[i + 1].second->requestFocus();
        return;
    }
}

PurchaseOrderReservationsTableHeaderWidget::PurchaseOrderReservationsTableHeaderWidget(
    PurchaseOrderReservationsCubit *cubit, GlobalItemsActionDialogFocusManager *focus, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    header_ = new GlobalListHeaderWidget({.showSelectAll = true,
                                          .columns = headerColumns(),
                                          .onSelectAllToggle = [cubit] { cubit->onItemSelectionToggledAll(); },
                                          .allSelected = cubit->state().isAllSelected()});
    column->addWidget(header_);
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    cubit->listen(this, [this, f](const State &previous, const State &state) {
        if (previous.isAllSelected() == state.isAllSelected()) return;
        header_->setAllSelected(state.isAllSelected());
        if (!f) return;
        if (state.isAllSelected()) f->selectedActionInitialFocusNode()->requestFocusDelayed(20);
        else if (!f->isAnyItemsFocused()) f->focusFirstItem();
    });
}

PurchaseOrderReservationsTableRowsWidget::PurchaseOrderReservationsTableRowsWidget(
    PurchaseOrderReservationsCubit *cubit, GlobalItemsActionDialogFocusManager *focus, QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    column_ = new QWidget;
    auto *rowsColumn = new QVBoxLayout(column_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    layout->addWidget(column_);
    build();
    cubit_->listen(this, [this](const State &previous, const State &state) {
        if (previous.allItems != state.allItems || previous.hideFinishedItems != state.hideFinishedItems ||
            previous.isActionTypeSelected(ActionType::readyToBeDeliveredOut) !=
                state.isActionTypeSelected(ActionType::readyToBeDeliveredOut) ||
            previous.purchaseOrder != state.purchaseOrder)
            build();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && isInside(column_, old) && !isInside(column_, now)) focus_->onNoneFocused();
    });
}

QList<QWidget *> PurchaseOrderReservationsTableRowsWidget::headings() const {
    QList<QWidget *> out;
    for (const auto &h : headings_)
        if (h) out << h;
    return out;
}

void PurchaseOrderReservationsTableRowsWidget::build() {
    FocusNode *focused = nullptr;
    if (focus_)
        for (const auto &[uid, node] : focus_->itemFocusNodes())
            if (node->hasFocus()) focused = node;
    auto *column = static_cast<QVBoxLayout *>(column_->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    rows_.clear();
    headings_.clear();
    const State &s = cubit_->state();
    QString lastOrder;
    bool first = true;
    for (const Item &line : s.visibleItems()) {
        if (first || line.salesOrder().orderUid != lastOrder) {
            QWidget *h = heading(s, line, first);
            column->addWidget(h);
            h->show();
            headings_ << h;
            lastOrder = line.salesOrder().orderUid;
            first = false;
        }
        const QString uid = line.itemUid();
        auto shared = std::make_shared<Item>(line);
        const bool warning = showsQuantityWarning(s, line);
        const auto toggle = [c = cubit_, uid] { c->onItemSelectionToggled(uid); };
        auto *row = new GlobalItemsActionDialogActionItemWidget(
            {.isSelected = line.isSelected(),
             .isAllowed = line.isAllowed(),
             .isFinished = line.isFinished(),
             .isHighlighted = warning,
             .focusNode = focus_ ? focus_->getItemFocusNode(uid) : nullptr,
             .onFocused = [f = focus_, shared] { if (f) f->onItemFocused(shared); },
             .onFocusNext = [f = focus_, this] { if (f) f->onFocusNext(this); },
             .onToggle = toggle,
             .onTap = toggle,
             .child = rowCells(s, line, warning)});
        row->setObjectName(uid);
        const Order order = line.salesOrder();
        KeyRouter::instance().bindAction(row, {Qt::Key_I, Qt::ControlModifier},
                                         [row, order] { openOrderDetails(row, order, false); },
                                         {.includeRepeats = false});
        column->addWidget(row);
        row->show();
        rows_.insert(uid, row);
    }
    if (focused) focused->requestFocus();
}

QWidget *purchaseOrderReservationsOutcomeList(const PurchaseOrderReservationActionSubmissionResult &result) {
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("reservationsOutcomes"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const auto &[type, error] : result.outcomes) {
        column->addWidget(outcomeBox(QStringLiteral("outcome_") + actionName(type), successText(type), error));
        // The moves are made; the purchase order could not be read after them.
        if (type == ActionType::readyToBeDeliveredOut && result.refreshError && !error)
            column->addWidget(outcomeBox(QStringLiteral("outcome_refresh"),
                                         AppLocalizations::current().purchaseOrderReservationRefreshFailedLabel(),
                                         result.refreshError));
    }
    if (result.refreshError && !result.contains(ActionType::readyToBeDeliveredOut))
        column->addWidget(outcomeBox(QStringLiteral("outcome_refresh"),
                                     AppLocalizations::current().purchaseOrderReservationRefreshFailedLabel(),
                                     result.refreshError));
    return list;
}

QCoro::Task<std::optional<PurchaseOrder>>
PurchaseOrderReservationsDialog::open(QWidget *from, PurchaseOrder purchaseOrder,
                                      QList<PurchaseOrderReservationsActionTypeENUM> initialSelectedActionTypes) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto session = std::make_shared<ReservationsSession>();
    auto *cubit = new PurchaseOrderReservationsCubit(std::move(purchaseOrder), std::move(initialSelectedActionTypes),
                                                     r.purchaseRepository(), r.warehouseRepository(), r.orderRepository(),
                                                     r.notificationRepository(), scope->deviceManager());
    session->cubit = cubit;
    const AppLocalizations &t = AppLocalizations::current();

    GlobalItemsActionDialogArgs args;
    args.title = t.reservations();
    args.onClose = [session] { onClose(session); };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new PurchaseOrderReservationsFocusManager;
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    args.topBuilder = [session, cubit](QWidget *) -> QWidget * {
        const State &s = cubit->state();
        GlobalItemsActionDialogFocusManager *focus = session->dialog ? session->dialog->focusManager() : nullptr;
        const GlobalItemsActionDialogHideFinished hide = globalItemsActionDialogHideFinished(
            AppLocalizations::current().hideHandledReservationsCount(s.finishedItemsCount()), cubit, focus);
        const PurchaseOrder po = s.purchaseOrder.data.value_or(PurchaseOrder{});
        GlobalItemsActionDialogPurchaseOrderArgs top;
        if (po.hasUnhandledReservations())
            top.information = AppLocalizations::current().purchaseOrderReservationHasUnhandledReservationsInformation();
        return GlobalItemsActionDialogTopWidget::purchaseOrder(hide, po.purchaseNumber, po.supplierName, top);
    };
    args.childBuilder = [cubit](QWidget *, GlobalItemsActionDialogFocusManager *focus) -> QWidget * {
        return tableSection(cubit, focus);
    };
    args.selectedActionsBuilder = [cubit](QWidget *, std::function<void()> submit) {
        return selectedActions(cubit, std::move(submit));
    };
    // The warehouse drop-down is the form's one field, and only ready needs it: without ready a
    // hidden, empty drop-down must not stop the other actions.
    args.submitSequence = [cubit](QWidget *context) {
        const State &s = cubit->state();
        if (s.isAnySelected() && s.requiresWarehouse()) {
            if (!s.selectedWarehouse) {
                GlobalBanner::showWarningBanner(AppLocalizations::current().purchaseOrderReservationSelectWarehouseWarning());
                return;
            }
            auto *dialog = qobject_cast<GlobalItemsActionDialog *>(context);
            if (dialog && !dialog->validate()) return;
        }
        cubit->onSubmitted();
    };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    dialog->setObjectName(QString::fromLatin1(routeName));
    session->dialog = dialog;
    cubit->listen(dialog, [session](const State &previous, const State &state) { react(session, previous, state); });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });

    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName));
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<PurchaseOrder>(route);
}

} // namespace palvik

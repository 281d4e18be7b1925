// The order details dialog.
#include "features/orders/order_details_open/order_details_open_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_button_primary.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_date_dialog.h"
#include "core/ui/dialog/global_textarea_multiple_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_text_field_widget.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_deviations_section_widget.h"
#include "core/ui/orders/global_order_info_section_widget.h"
#include "core/ui/orders/global_order_items_sections_widget.h"
#include "core/ui/orders/global_order_notes_section_widget.h"
#include "core/ui/orders/global_order_receipts_section_widget.h"
#include "core/ui/orders/global_order_totals_row_widget.h"
#include "core/ui/route_host.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/deliveries/delivery_open/delivery_open_dialog.h"
#include "features/notifications/notification_services.h"
#include "features/orders/order_deliver/order_deliver_dialog.h"
#include "features/orders/order_details_open/order_details_open_cubit.h"
#include "features/orders/order_open_already_open/order_open_already_open_dialog.h"
#include "features/orders/order_pickup_label/order_pickup_label_dialog.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_dialog.h"
#include "features/orders/receipt_details/receipt_details_dialog_args.h"
#include "features/printer/global_print_action_button.h"
#include "features/printer/print_action_functions.h"
#include "features/sale/sale_services.h"
#include "features/sale/start_unawaited.h"
#include "features/service/service_case_services.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

// A lone value handed on: loaded, else idle (a running or failed read is no value).
template <typename T> AsyncData<T> loadedOrIdle(const AsyncData<T> &data) {
    return data.isComplete() ? data : AsyncData<T>::idle();
}

QLabel *plainText(const QString &text, QWidget *parent = nullptr) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A filled box around one line of text.
QLabel *boxedText(const QString &text, const QColor &foreground, const QColor &background, const char *name) {
    QLabel *label = plainText(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, foreground);
    label->setPalette(p);
    label->setContentsMargins(12, 10, 12, 10);
    return label;
}

QLabel *heading(const QString &text) {
    QLabel *label = plainText(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setContentsMargins(0, 12, 0, 0);
    return label;
}

const SaleState *saleState() {
    SaleServices *sale = SaleServices::current();
    return sale ? &sale->saleState() : nullptr;
}

} // namespace

QList<OrderDetailsActionRow> orderDetailsActionRows(const OrderDetailsActionsInput &in) {
    const Order &o = in.order;
    const bool complete = o.orderState == OrderOrderStateENUM::complete;
    const bool deliverShown =
        complete ? o.deliveryState != OrderDeliveryStateENUM::complete : o.hasItemsReadyToBeDeliveredOut();
    const bool typeOrder = o.type == OrderTypeENUM::order;
    const bool returnShown = complete && typeOrder;
    const bool returnFocused = returnShown && !deliverShown && !in.viewMode;
    const bool printFocused = complete && !deliverShown && !returnFocused;
    using A = OrderDetailsAction;
    QList<OrderDetailsActionRow> rows{
        {A::open, !complete, in.isSaleOpenOrder || o.orderState == OrderOrderStateENUM::canceled || in.viewMode, true},
        {A::handOut, deliverShown, false, complete},
        {A::returnOrExchange, returnShown, in.viewMode, returnFocused},
        {A::printOrDownload, true, false, printFocused},
        {A::sendHeading, true, false, false},
        {A::sms, in.tenantHasSmsExtension, false, false},
        {A::giftcard, in.showGiftcardButton, false, false},
        {A::messageHistory, true, false, false},
        {A::printHeading, typeOrder, false, false},
        {A::pickupLabel, typeOrder, !in.hasPickupLabelPrinter || o.hasNoUndeliveredItems(), false},
        {A::exchangeNote, typeOrder && complete, !in.hasExchangeNotePrinter, false},
    };
    // Only a shown, enabled button can take the focus, and only the first such.
    bool taken = false;
    for (OrderDetailsActionRow &r : rows) {
        r.firstFocus = r.firstFocus && r.shown && !r.disabled && !taken;
        taken = taken || r.firstFocus;
    }
    return rows;
}

// ---- header ----

OrderDialogHeaderWidget::OrderDialogHeaderWidget(const Order &order, const QString &deviceStoreUid,
                                                 QWidget *serviceCases, QWidget *parent)
    : QWidget(parent), deviceStoreUid_(deviceStoreUid), serviceCases_(serviceCases) {
    setObjectName(QStringLiteral("OrderDialogHeaderWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (serviceCases) {
        serviceCases->setParent(this);
        layout->addWidget(serviceCases);
    }
    build(order);
}

void OrderDialogHeaderWidget::setOrder(const Order &order) {
    if (shown_ == order) return;
    build(order);
}

void OrderDialogHeaderWidget::build(const Order &order) {
    shown_ = order;
    if (row_) row_->deleteLater();
    storeChip_ = nullptr;
    row_ = new QWidget(this);
    auto *row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(plainText(label(order.type)));

    const QString orderNumber = order.orderNumber;
    GlobalButtonTextArgs copy;
    copy.label = orderNumber;
    copy.compact = true;
    copy.onPressed = [orderNumber] {
        const AppLocalizations &t = AppLocalizations::current();
        GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(orderNumber, t.copiedFeedbackText(t.orderNumber()));
    };
    auto *number = new GlobalButtonText(copy);
    number->setObjectName(QStringLiteral("orderNumberCopy"));
    GlobalTooltip::pressToCopy(number);
    number_ = number;
    row->addWidget(number);
    row->addWidget(new GlobalTouchOrderStateChipWidget(order.orderState, order.orderNumber, order.isSoldNotDelivered()));

    if (!order.storeUid.isEmpty() && order.storeUid != deviceStoreUid_) {
        const ColorTheme &theme = currentColorTheme();
        GlobalChipArgs chip;
        chip.backgroundColor = theme.blue;
        chip.foregroundColor = theme.white;
        chip.child = GlobalChipWidget::textChild(order.storeName);
        storeChip_ = new GlobalChipWidget(chip);
        storeChip_->setObjectName(QStringLiteral("otherStoreChip"));
        row->addWidget(storeChip_);
    }
    row->addStretch(1);
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, row_, 1);
}

QStringList OrderDialogHeaderWidget::texts() const {
    QStringList out;
    if (!row_) return out;
    for (QLabel *l : row_->findChildren<QLabel *>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

// ---- dialog ----

namespace {
GlobalDialogArgs frameArgs(OrderDialogHeaderWidget *header, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = header;
    args.fullWidth = true;
    args.expanded = true;
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

QWidget *serviceCasesFor(const Order &order, const DeviceInfo &device) {
    // Only with the extension: the strip reads the cases as it is made.
    if (!device.tenantHasServiceExtension()) return nullptr;
    return ServiceCaseServices::current()->createServiceOrderSaleCasesWidget(nullptr, order.orderUid, Qt::Horizontal,
                                                                           nullptr);
}
} // namespace

OrderDetailsOpenDialog::OrderDetailsOpenDialog(Order order, OrderDetailsOpenOptions options,
                                               Repositories &repositories, DeviceManager &device, QWidget *parent)
    : GlobalDialog(frameArgs(header_ = new OrderDialogHeaderWidget(order, device.deviceInfo().storeInfo.storeUid,
                                                                   serviceCasesFor(order, device.deviceInfo())),
                             [this] { closeWithResult(); }),
                   parent),
      initialOrder_(std::move(order)), options_(std::move(options)), repositories_(repositories), device_(device),
      overlay_(this) {
    setObjectName(QStringLiteral("OrderDetailsOpenDialog"));
    cubit_ = new OrderDetailsOpenCubit(initialOrder_.orderUid, initialOrder_.storeUid, repositories.orderRepository(),
                                       repositories.deliveryRepository(), repositories.customerRepository(),
                                       repositories.stockRepository(), repositories.receiptRepository(), this);
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    QPointer<OrderDetailsOpenCubit> c(cubit_);
    grossProfitHold_ = new GlobalHoldShortcut(ShortcutsHelper::defined().showContributionMargin,
                                              [c](bool held) {
                                                  if (c) c->onSetShowGrossProfit(held);
                                              },
                                              this);
    cubit_->listen(this, [this](const OrderDetailsOpenState &previous, const OrderDetailsOpenState &s) {
        onState(previous, s);
    });
    if (SaleServices *sale = SaleServices::current())
        sale->saleStateHolder().listen(this, [this](const SaleState &, const SaleState &) { rebuildActions(); });
    rebuildBody(cubit_->state());
}

OrderDetailsOpenDialog::~OrderDetailsOpenDialog() { cubit_->close(); }

QString OrderDetailsOpenDialog::routeName() { return QStringLiteral("OrderDetailsOpenDialog"); }

QCoro::Task<std::optional<bool>> OrderDetailsOpenDialog::open(QWidget *from, Order order, OrderDetailsOpenOptions options) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new OrderDetailsOpenDialog(std::move(order), std::move(options), scope->repositories(),
                                              scope->deviceManager());
    Route *route = GlobalDialog::push(from, dialog, routeName(), false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<bool>(route);
}

const DeviceInfo &OrderDetailsOpenDialog::deviceInfo() const { return device_.deviceInfo(); }

std::optional<Order> OrderDetailsOpenDialog::loadedOrder() const {
    const auto &data = cubit_->state().orderData;
    if (!data.isComplete()) return std::nullopt;
    return data.data->order;
}

bool OrderDetailsOpenDialog::stillShown() const { return !closing_ && route(); }

bool OrderDetailsOpenDialog::editingAllowed() const {
    const std::optional<Order> order = loadedOrder();
    return !options_.viewMode && order && order->orderState != OrderOrderStateENUM::open;
}

void OrderDetailsOpenDialog::closeWithResult() {
    Route *r = route();
    if (!r || closing_) return;
    // The overlay goes first, so that nothing is left blocking the screen below.
    overlay_.set(false);
    closing_ = true;
    const std::optional<Order> order = loadedOrder();
    r->pop(order.has_value() && *order != initialOrder_);
}

void OrderDetailsOpenDialog::onState(const OrderDetailsOpenState &previous, const OrderDetailsOpenState &s) {
    if (s.orderData.isComplete()) header_->setOrder(s.orderData.data->order);
    rebuildBody(s);
    react(previous, s);
}

void OrderDetailsOpenDialog::react(const OrderDetailsOpenState &previous, const OrderDetailsOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    const auto errorText = [&t](const std::optional<QString> &text) {
        return text && !text->isEmpty() ? *text : t.somethingWentWrong();
    };
    if (previous.updateOrderNoteState != s.updateOrderNoteState) {
        const AsyncState<> &note = s.updateOrderNoteState;
        if (note.isInProgress()) overlay_.set(true);
        if (note.isError()) {
            overlay_.set(false);
            GlobalBanner::showErrorBanner(errorText(note.error));
        } else if (note.isComplete()) {
            overlay_.set(false);
            GlobalBanner::showSuccessBanner(t.noteWasUpdatedSuccessBannerText());
        }
    }
    if (previous.updateAgreedDateState != s.updateAgreedDateState) {
        const AsyncState<DateTime> &date = s.updateAgreedDateState;
        overlay_.set(date.isInProgress());
        if (date.isError()) GlobalBanner::showErrorBanner(errorText(date.error));
        else if (date.isComplete() && date.data)
            GlobalBanner::showSuccessBanner(
                t.agreedDateWasChangedSuccessText(DateTimeX::toUserFacedTime(std::optional<DateTime>(*date.data), true)));
    }
    if (previous.stockInfo != s.stockInfo && s.stockInfo.isError()) GlobalBanner::showErrorBanner(errorText(s.stockInfo.error));
    if (previous.deliveries != s.deliveries && s.deliveries.isError())
        GlobalBanner::showErrorBanner(errorText(s.deliveries.error));
    if (previous.orderReceipts != s.orderReceipts && s.orderReceipts.isError())
        GlobalBanner::showErrorBanner(errorText(s.orderReceipts.error));
}

void OrderDetailsOpenDialog::rebuildBody(const OrderDetailsOpenState &s) {
    // Idle and in progress look the same; an error is shown with its text.
    const int look = s.orderData.isComplete() ? 2 : s.orderData.isError() ? 1 : 0;
    const std::pair<int, QString> key{look, look == 1 ? s.orderData.error.value_or(QString()) : QString()};
    if (bodyLook_ != key) {
        bodyLook_ = key;
        if (content_) content_->deleteLater();
        left_ = nullptr;
        leftScroll_ = nullptr;
        actions_ = nullptr;
        actionsLayout_ = nullptr;
        buttons_.clear();
        leftLook_.reset();
        actionsLook_.reset();
        auto *content = new QWidget;
        auto *layout = new QHBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (look == 1) {
            const AppLocalizations &t = AppLocalizations::current();
            QPointer<OrderDetailsOpenCubit> c(cubit_);
            GlobalErrorArgs error;
            error.message = t.somethingWentWrong();
            error.subtitle = s.orderData.error;
            error.actions << GlobalErrorActionItem{t.retry(), [c] {
                                                       if (c) startUnawaited(c->onInit());
                                                   }};
            auto *view = new GlobalErrorWidget(std::move(error));
            view->setObjectName(QStringLiteral("orderDetailsError"));
            layout->addWidget(view, 1);
        } else if (look == 0) {
            layout->addWidget(new GlobalWorkingIndicatorWidget(50), 1, Qt::AlignCenter);
        } else {
            auto *scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("orderDetailsLeftColumn"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->viewport()->setAutoFillBackground(false);
            // The blocks inside are the focus stops, not the scroll area.
            scroll->setFocusPolicy(Qt::NoFocus);
            leftScroll_ = scroll;
            layout->addWidget(scroll, 3);
            if (!options_.hideActions) {
                layout->addSpacing(16);
                layout->addWidget(new GlobalVDividerWidget);
                layout->addSpacing(16);
                auto *actionsScroll = new QScrollArea;
                actionsScroll->setWidgetResizable(true);
                actionsScroll->setFrameShape(QFrame::NoFrame);
                actionsScroll->viewport()->setAutoFillBackground(false);
                actionsScroll->setFocusPolicy(Qt::NoFocus);
                auto *actions = new QWidget;
                actions->setObjectName(QStringLiteral("OrderDetailsActionsColumnWidget"));
                actionsLayout_ = new QVBoxLayout(actions);
                actionsLayout_->setContentsMargins(0, 0, 0, 0);
                actionsLayout_->setSpacing(8);
                actionsScroll->setWidget(actions);
                actions_ = actions;
                layout->addWidget(actionsScroll, 1);
            }
        }
        content_ = content;
        column_->addWidget(content, 1);
        if (look == 2 && !options_.hideActions) {
            // After a retry the pressed retry is gone: the focus goes to the column's first stop.
            QPointer<OrderDetailsOpenDialog> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->focusFirstAction();
            });
        }
    }
    if (look != 2) return;
    rebuildLeft(s);
    rebuildActions();
}

void OrderDetailsOpenDialog::focusFirstAction() {
    RouteHost *host = RouteHost::of(this);
    if (!host || !route() || host->topRoute() != route()) return;
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && !(headerBar() && headerBar()->isAncestorOf(focused))) return;
    QWidget *target = nullptr;
    for (const OrderDetailsActionRow &row : actionRows()) {
        QWidget *w = buttons_.value(int(row.action));
        if (!w || !row.shown || row.disabled || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (row.firstFocus) {
            target = w;
            break;
        }
        if (!target) target = w;
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void OrderDetailsOpenDialog::rebuildLeft(const OrderDetailsOpenState &s) {
    const OrderDetailsOpenState look = s.next();
    if (leftLook_ == look || !leftScroll_) return;
    leftLook_ = look;
    // The focus stays on the same stop of the column while its blocks are made again.
    const auto stops = [](QWidget *in) {
        QList<QWidget *> out;
        if (in)
            for (QWidget *w : in->findChildren<QWidget *>())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) out << w;
        return out;
    };
    QWidget *focused = QApplication::focusWidget();
    const qsizetype stop = left_ && left_->isAncestorOf(focused) ? stops(left_).indexOf(focused) : -1;
    const int scrolled = leftScroll_->verticalScrollBar()->value();
    QWidget *content = buildLeftContent(s);
    leftScroll_->setWidget(content); // deletes the former content
    left_ = content;
    leftScroll_->verticalScrollBar()->setValue(scrolled);
    if (stop >= 0) {
        const QList<QWidget *> again = stops(content);
        if (!again.isEmpty()) again.value(stop, again.first())->setFocus(Qt::OtherFocusReason);
    }
    if (options_.hideActions && !firstFocusDone_) {
        firstFocusDone_ = true;
        QPointer<OrderDetailsOpenDialog> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->focusFirstInLeftColumn();
        });
    }
}

void OrderDetailsOpenDialog::focusFirstInLeftColumn() {
    RouteHost *host = RouteHost::of(this);
    if (!left_ || !host || !route() || host->topRoute() != route()) return;
    // The frame's own controls and the dialog itself do not count as a focus stop taken.
    QWidget *focused = QApplication::focusWidget();
    const bool frame = focused == this || (headerBar() && (focused == headerBar() || headerBar()->isAncestorOf(focused)));
    if (focused && isAncestorOf(focused) && !frame) return;
    for (QWidget *w : left_->findChildren<QWidget *>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QWidget *OrderDetailsOpenDialog::buildLeftContent(const OrderDetailsOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &theme = currentColorTheme();
    const Order &order = s.orderData.data->order;
    const std::optional<Customer> &customer = s.orderData.data->customer;
    const bool editing = editingAllowed();
    QPointer<OrderDetailsOpenDialog> self(this);
    QPointer<OrderDetailsOpenCubit> c(cubit_);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(16);

    if (options_.viewMode)
        layout->addWidget(boxedText(t.orderDetailsDialogViewModeInfo(), theme.blue, theme.infoBackground, "viewModeInfo"));
    if (s.hasOrderReceiptsWithFailedTasks())
        layout->addWidget(boxedText(t.orderDetailsDialogHasReceiptWithFailedTaskWarning(), theme.white, theme.error,
                                    "failedTaskWarning"));
    if (order.hasDeviations()) layout->addWidget(new GlobalOrderDeviationsSectionWidget(order));
    if (order.interStorePurchaseOrder)
        layout->addWidget(new GlobalInterStoreConnectionInfoWidget(GlobalInterStoreConnectionInfoShownOnENUM::purchaseOrder,
                                                                   order.interStorePurchaseOrder->purchaseNumber,
                                                                   order.interStorePurchaseOrder->storeName));

    auto *sideBySide = new QHBoxLayout;
    sideBySide->setSpacing(16);
    using R = GlobalOrderInfoRow;
    sideBySide->addWidget(new GlobalOrderInfoSectionWidget(
                              order, {R::paymentState, R::deliveryState, R::total, R::prePaid, R::seller, R::created,
                                      R::store, R::validUntil, R::externalIds}),
                          1);
    sideBySide->addWidget(new GlobalOrderCustomerSectionWidget(
                              order.customerUid, order.customerAddress, order.customerContact,
                              customer ? std::optional<QString>(customer->internalNote) : std::nullopt),
                          1);
    layout->addLayout(sideBySide);

    std::function<void(int)> onEditNote;
    if (editing)
        onEditNote = [self](int tab) {
            if (self) startUnawaited(self->onOpenOrderNoteDialog(tab), self);
        };
    auto *notes = new GlobalOrderNotesSectionWidget(order.note, order.internalNote,
                                                    s.additionalNotes.data.value_or(QList<OrderAdditionalNote>{}),
                                                    onEditNote);
    notes->setObjectName(QStringLiteral("orderDetailsNotes"));
    layout->addWidget(notes);
    layout->addWidget(new GlobalOrderHandlingsSectionWidget(order.orderhandlings));

    GlobalOrderTotalsRowArgs totals;
    totals.values = GlobalOrderTotalsValues::fromOrder(order);
    totals.showGrossProfit = s.showGrossProfit;
    totals.onShowGrossProfit = [c](bool on) {
        if (c) c->onSetShowGrossProfit(on);
    };
    totals.onShowSellerName = [c](bool on) {
        if (c) c->onSetShowSellerName(on);
    };
    totals.paid = order.settlementTotals.totals;
    totals.outstanding = order.outstandingInvoiceAmount();
    if (!order.isSettled()) totals.remaining = order.remainingAfterPrePayment();
    layout->addWidget(new GlobalSectionWidget(t.totals(), new GlobalOrderTotalsRowWidget(std::move(totals))));

    GlobalOrderItemsSectionsArgs items;
    items.order = order;
    items.lines = order.items;
    items.groupingMode = order.isSettled() ? OrderItemGroupingMode::settled : OrderItemGroupingMode::open;
    items.deliveries = s.deliveries;
    items.stockInfo = s.stockInfo;
    items.creditedOrders = s.alreadyCreditedOrders.data.value_or(QList<Order>{});
    items.showGrossProfit = s.showGrossProfit;
    items.showSellerName = s.showSellerName;
    items.onOpenDelivery = [self](const OrderDeliveryWithDetails &d) {
        if (self) startUnawaited(self->onOpenDelivery(d), self);
    };
    if (editing)
        items.onEditDeliveryDate = [self](const OrderDeliveryWithDetails &d) {
            if (self) startUnawaited(self->onEditAgreedDate(d.delivery), self);
        };
    items.onOpenOrder = [self](const Order &linked) {
        if (self) startUnawaited(self->onOpenLinkedOrder(linked), self);
    };
    auto *lines = new GlobalOrderItemsSectionsWidget(std::move(items));
    lines->setObjectName(QStringLiteral("orderDetailsLines"));
    layout->addWidget(lines);

    GlobalOrderReceiptsSectionArgs receipts;
    receipts.receipts = s.orderReceipts;
    receipts.onReceipt = [self](const ReceiptResponse &r) {
        if (self) startUnawaited(self->onOpenReceipt(r), self);
    };
    auto *receiptsSection = new GlobalOrderReceiptsSectionWidget(std::move(receipts));
    receiptsSection->setObjectName(QStringLiteral("orderDetailsReceipts"));
    layout->addWidget(receiptsSection);
    layout->addStretch(1);
    return content;
}

QList<OrderDetailsActionRow> OrderDetailsOpenDialog::actionRows() const {
    const std::optional<Order> order = loadedOrder();
    if (!order) return {};
    const DeviceInfo &device = deviceInfo();
    const SaleState *sale = saleState();
    OrderDetailsActionsInput in;
    in.order = *order;
    in.viewMode = options_.viewMode;
    in.isSaleOpenOrder = sale && sale->getIsThisOrderOpen(order->orderUid);
    in.tenantHasSmsExtension = device.tenantHasSMSExtension();
    in.showGiftcardButton = cubit_->state().showGiftcardButton();
    in.hasPickupLabelPrinter = !printersForAction(device, AvailablePrintActionENUM::pickupLabel).isEmpty();
    in.hasExchangeNotePrinter = !printersForAction(device, AvailablePrintActionENUM::exchangenote).isEmpty();
    return orderDetailsActionRows(in);
}

void OrderDetailsOpenDialog::rebuildActions() {
    if (!actionsLayout_) return;
    const QList<OrderDetailsActionRow> rows = actionRows();
    if (actionsLook_ == rows) return;
    const bool first = !actionsLook_.has_value();
    actionsLook_ = rows;
    QWidget *focused = QApplication::focusWidget();
    std::optional<OrderDetailsAction> hadFocus;
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        if (it.value() && (it.value() == focused || it.value()->isAncestorOf(focused))) hadFocus = OrderDetailsAction(it.key());
    while (QLayoutItem *item = actionsLayout_->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    buttons_.clear();

    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderDetailsOpenDialog> self(this);
    const auto run = [self](QCoro::Task<> (OrderDetailsOpenDialog::*action)()) {
        return [self, action] {
            if (self) startUnawaited((self->*action)(), self);
        };
    };
    const auto button = [&](const OrderDetailsActionRow &row, const QString &label, std::function<void()> onPressed) {
        GlobalButtonArgs b;
        b.label = label;
        b.onPressed = std::move(onPressed);
        b.leftAligned = true;
        b.expandWidth = true;
        b.disabled = row.disabled;
        return new GlobalButtonSecondary(b);
    };
    for (const OrderDetailsActionRow &row : rows) {
        if (!row.shown) continue;
        QWidget *w = nullptr;
        using A = OrderDetailsAction;
        switch (row.action) {
        case A::open: w = button(row, t.openAsVerb(), run(&OrderDetailsOpenDialog::onOpenInSale)); break;
        case A::handOut: w = button(row, t.extradition(), run(&OrderDetailsOpenDialog::onHandOut)); break;
        case A::returnOrExchange:
            w = button(row, t.returnOrExchange(), run(&OrderDetailsOpenDialog::onOpenOrderCreditDialog));
            break;
        case A::printOrDownload:
            w = button(row, t.printOrDownload(), [self] {
                if (self) startUnawaited(self->onPrintOrDownload(false), self);
            });
            break;
        case A::sendHeading: w = heading(t.send()); break;
        case A::sms: w = button(row, t.sendSms(), run(&OrderDetailsOpenDialog::onSendSms)); break;
        case A::giftcard:
            w = button(row, t.giftcard(), [self] {
                if (self) startUnawaited(self->onPrintOrDownload(true), self);
            });
            break;
        case A::messageHistory: w = button(row, t.messageHistory(), run(&OrderDetailsOpenDialog::onMessageHistory)); break;
        case A::printHeading: w = heading(t.print()); break;
        case A::pickupLabel:
        case A::exchangeNote: {
            const bool pickup = row.action == A::pickupLabel;
            GlobalPrintActionButtonArgs p;
            p.action = pickup ? AvailablePrintActionENUM::pickupLabel : AvailablePrintActionENUM::exchangenote;
            p.label = pickup ? t.pickupLabel() : t.printActionExchangeNote();
            p.disabled = row.disabled;
            p.leftAligned = true;
            p.expandWidth = true;
            p.moreOptions = true;
            p.onPrint = [self, pickup](const QString &uid) {
                if (!self) return;
                startUnawaited(pickup ? self->onPickupLabel(uid) : self->onExchangeNote(uid), self);
            };
            w = new GlobalPrintActionButton(deviceInfo(), std::move(p));
            break;
        }
        }
        if (!w) continue;
        w->setObjectName(QStringLiteral("orderDetailsAction%1").arg(int(row.action)));
        if (auto *pressable = qobject_cast<GlobalPressable *>(w); pressable && first && row.firstFocus)
            pressable->setAutofocus(true);
        buttons_.insert(int(row.action), w);
        actionsLayout_->addWidget(w);
    }
    actionsLayout_->addStretch(1);
    if (hadFocus)
        if (QWidget *again = buttons_.value(int(*hadFocus))) again->setFocus();
}

// ---- actions ----

QCoro::Task<> OrderDetailsOpenDialog::onOpenInSale() {
    const std::optional<Order> order = loadedOrder();
    if (!order) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    if (order->orderState == OrderOrderStateENUM::open) {
        // Open on a till: the user takes it over or leaves it.
        const std::optional<bool> takeOver = co_await OrderOpenAlreadyOpenDialog::open(this, *order);
        if (!self || !stillShown() || takeOver != true) co_return;
    }
    if (SaleServices *sale = SaleServices::current()) co_await sale->onOpenOrder(this, *order, std::nullopt, false);
}

QCoro::Task<> OrderDetailsOpenDialog::onHandOut() {
    const std::optional<Order> order = loadedOrder();
    if (!order) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    const std::optional<Order> updated = co_await OrderDeliverDialog::open(this, *order);
    if (!self || !stillShown() || !updated) co_return;
    co_await cubit_->onOrderUpdated(*updated);
}

QCoro::Task<> OrderDetailsOpenDialog::onOpenOrderCreditDialog() {
    const std::optional<Order> order = loadedOrder();
    SaleServices *sale = SaleServices::current();
    if (!order) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    if (sale && sale->saleState().hasOpenOrder()) {
        // The sale's open order makes room first: parked or confirmed, or deleted.
        const SaleState state = sale->saleState();
        const AppLocalizations &t = AppLocalizations::current();
        auto deleteConfirmed = std::make_shared<bool>(false);
        auto question = std::make_shared<QPointer<GlobalConfirmDialog>>();
        const auto closeWith = [question](std::optional<bool> answer) {
            Route *route = *question ? (*question)->route() : nullptr;
            if (!route) return;
            if (answer) route->pop(*answer);
            else route->dismiss();
        };
        GlobalConfirmDialogArgs args;
        args.type = state.orderShouldBeConfirmedNotParked() ? GlobalConfirmDialogType::confirmOrder
                                                            : GlobalConfirmDialogType::parkOrder;
        args.bodyText = t.openOrderOnCreditDialogText();
        args.extraOption = GlobalConfirmDialogExtraOption::delete_;
        args.onConfirm = [closeWith] { closeWith(true); };
        args.onCancel = [closeWith] { closeWith(false); };
        const QString openNumber = state.order.data ? state.order.data->orderNumber : QString();
        args.onExtraOption = [question, deleteConfirmed, closeWith, openNumber] {
            QPointer<GlobalConfirmDialog> first = *question;
            if (!first) return;
            const auto ask = [](QPointer<GlobalConfirmDialog> first, std::shared_ptr<bool> confirmed,
                                std::function<void(std::optional<bool>)> closeWith, QString number) -> QCoro::Task<> {
                GlobalConfirmDialogOpenArgs del;
                del.bodyText = AppLocalizations::current().deleteOrderDialogText(number);
                const std::optional<bool> yes =
                    co_await GlobalConfirmDialog::open(first, GlobalConfirmDialogType::delete_, del);
                if (!first || yes != true) co_return;
                *confirmed = true;
                closeWith(std::nullopt);
            };
            startUnawaited(ask(first, deleteConfirmed, closeWith, openNumber), first);
        };
        auto *dialog = new GlobalConfirmDialog(std::move(args));
        *question = dialog;
        Route *route = GlobalDialog::push(this, dialog, QStringLiteral("GlobalConfirmDialog"));
        if (!route) co_return;
        const std::optional<bool> answer = co_await RouteHost::awaitResult<bool>(route);
        if (!self || !stillShown()) co_return;
        sale = SaleServices::current();
        if (!sale) co_return;
        if (*deleteConfirmed) co_await sale->onOrderDeleted();
        else if (answer == true) co_await sale->onParkOrConfirmOrder(this);
        else co_return;
        if (!self || !stillShown()) co_return;
    }
    const std::optional<Order> credit = co_await OrderServices::get().openOrderCreditDialog(this, *order);
    if (!self || !stillShown() || !credit) co_return;
    // The credit dialog asked for the PIN under the tenant's credit setting already.
    if (SaleServices *s = SaleServices::current()) co_await s->onOpenOrder(this, *credit, true, true);
}

QCoro::Task<> OrderDetailsOpenDialog::onPrintOrDownload(bool giftcard) {
    const auto &data = cubit_->state().orderData;
    if (!data.isComplete()) co_return;
    co_await OrderReceiptCopyDialog::open(this, data.data->customer, data.data->order,
                                          giftcard ? OrderEmailTypeENUM::giftcard : OrderEmailTypeENUM::receipt);
}

QCoro::Task<> OrderDetailsOpenDialog::onSendSms() {
    const std::optional<Order> order = loadedOrder();
    if (!order) co_return;
    CreateSmsNotificationArgs sms;
    sms.orderUid = order->orderUid;
    if (order->hasCustomer()) sms.customerUid = order->customerUid;
    sms.recipientName = order->customerAddress.displayName;
    sms.recipientMobileNumber = order->customerAddress.mobile;
    co_await NotificationServices::current()->openCreateSmsNotificationDialog(this, std::move(sms));
}

QCoro::Task<> OrderDetailsOpenDialog::onMessageHistory() {
    const std::optional<Order> order = loadedOrder();
    if (!order) co_return;
    QVariantMap filter;
    filter.insert(QStringLiteral("filter"), QStringLiteral("order"));
    filter.insert(QStringLiteral("orderUid"), order->orderUid);
    co_await AppViewRegistry::instance().openDialog(
        this, QStringLiteral("NotificationSearchDialog"),
        AppLocalizations::current().orderMessageHistoryDialogTitle(order->orderNumber), std::move(filter));
}

QCoro::Task<> OrderDetailsOpenDialog::onPickupLabel(QString printerUid) {
    const std::optional<Order> order = loadedOrder();
    if (!order || !stillShown()) co_return;
    co_await OrderPickupLabelDialog::open(this, *order, std::move(printerUid));
}

QCoro::Task<> OrderDetailsOpenDialog::onExchangeNote(QString printerUid) {
    const std::optional<Order> order = loadedOrder();
    if (!order || !stillShown()) co_return;
    co_await onOpenExchangeNotePrintDialog(this, *order, std::move(printerUid), QString());
}

QCoro::Task<> OrderDetailsOpenDialog::onOpenReceipt(ReceiptResponse receipt) {
    const OrderDetailsOpenState s = cubit_->state();
    if (!s.orderData.isComplete()) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    ReceiptDetailsDialogArgs args;
    args.order = s.orderData.data->order;
    args.customer = s.orderData.data->customer;
    args.receipt = std::move(receipt);
    args.deliveries = loadedOrIdle(s.deliveries);
    args.stockInfo = loadedOrIdle(s.stockInfo);
    args.creditedOrders = s.alreadyCreditedOrders.data.value_or(QList<Order>{});
    args.readOnly = options_.hideActions || options_.showReadOnlyReceipts;
    const std::optional<ReceiptDetailsDialogResult> result =
        co_await OrderServices::get().openReceiptDetailsDialog(this, std::move(args));
    if (!self || !stillShown() || !result || !result->wasUpdated) co_return;
    co_await cubit_->onRefresh();
}

QCoro::Task<> OrderDetailsOpenDialog::onOpenDelivery(OrderDeliveryWithDetails delivery) {
    const std::optional<Order> order = loadedOrder();
    if (!order) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    const std::optional<OrderDelivery> returned =
        co_await DeliveryOpenDialog::open(this, delivery.delivery.deliveryUid, order->orderUid, order->storeUid);
    if (!self || !stillShown()) co_return;
    if (returned && !OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(*returned, delivery.delivery)) co_return;
    co_await cubit_->onRefresh();
}

QCoro::Task<> OrderDetailsOpenDialog::onEditAgreedDate(OrderDelivery delivery) {
    if (!editingAllowed()) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    const DateTime today = TimeSource::current().now().toLocal();
    GlobalDateDialogArgs args;
    args.firstDate = today;
    if (delivery.storePickup) {
        const OrderDeliveryStorePickup &pickup = *delivery.storePickup;
        args.title = t.changeDeliveryAgreedPickupDate();
        if (pickup.earliestPickupDate)
            args.description = t.earliestPickupDateText(DateTimeX::toUserFacedTime(pickup.earliestPickupDate, true));
        args.initialDate = pickup.agreedPickupDate;
        args.lastDate = pickup.agreedPickupLastDate(today);
    } else {
        args.title = t.agreedDeliveryDate();
        if (delivery.shipping.expectedDeliveryDate)
            args.description =
                t.expectedDeliveryDateText(DateTimeX::toUserFacedTime(delivery.shipping.expectedDeliveryDate, true));
        args.initialDate = delivery.shipping.agreedDeliveryDate;
    }
    const std::optional<DateTime> date = co_await GlobalDateDialog::open(this, std::move(args));
    if (!self || !stillShown() || !date) co_return;
    co_await cubit_->onAgreedDateChanged(*date, std::move(delivery));
}

QCoro::Task<> OrderDetailsOpenDialog::onOpenOrderNoteDialog(int tabIndex) {
    const std::optional<Order> order = loadedOrder();
    if (!order || !editingAllowed()) co_return;
    QPointer<OrderDetailsOpenDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    const QList<TextareaMultipleDialogTab> tabs{{t.visible(), order->note}, {t.internalNeuter(), order->internalNote, true}};
    GlobalTextareaMultipleDialogArgs args;
    args.dialogSubtitle = order->orderNumber;
    args.initialTabIndex = tabIndex;
    const std::optional<QList<TextareaMultipleDialogResult>> results =
        co_await GlobalTextareaMultipleDialog::open(this, t.note(), tabs, std::move(args));
    if (!self || !stillShown() || !results || results->size() != 2) co_return;
    std::optional<QString> note, internalNote;
    if ((*results)[0].hasChanged) note = (*results)[0].text;
    if ((*results)[1].hasChanged) internalNote = (*results)[1].text;
    if (!note && !internalNote) co_return;
    co_await cubit_->onOrderNoteUpdated(note, internalNote);
}

QCoro::Task<> OrderDetailsOpenDialog::onOpenLinkedOrder(Order order) {
    OrderDetailsOpenOptions options;
    options.viewMode = true;
    co_await palvik::onOpenOrderDetailsDialog(this, std::move(order), std::move(options));
}

} // namespace palvik

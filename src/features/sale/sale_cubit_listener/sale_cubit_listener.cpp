// The sale state listeners: each new state is compared with the one before, in a fixed order.
#include "features/sale/sale_cubit_listener/sale_cubit_listener.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/kit_animations.h"
#include "data/models/order/order_product_line_property.h"
#include "features/payment/payment_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_addon_to_order_item.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "l10n/app_localizations.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString orEmptyText(const std::optional<QString> &text) {
    const QString t = text.value_or(QString());
    return t.isEmpty() ? AppLocalizations::current().somethingWentWrong() : t;
}

template <typename S>
bool changed(const S &previous, const S &current) {
    return current.status != AsyncStatus::idle && !(previous == current);
}

bool anySettlementInProgress(const Order &order) {
    if (order.settleState == OrderSettleStateENUM::inProgress) return true;
    for (const Settlement &s : order.settlements)
        if (s.state == SettlementStateENUM::inProgress) return true;
    return false;
}

qint64 consentCount(const Order &order) {
    qint64 n = 0;
    for (const OrderItem &item : order.items)
        for (const auto &p : item.properties)
            if (isCustomerConsentForRecurringPayment(p.key)) ++n;
    return n;
}

// Asks whether the remaining deliverable lines are to be ordered later too; stays open until
// the batch write completes or the cashier says no.
void openRequestPurchaseForRemainingItemsDialog(QWidget *from, SaleCubit &sale) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<SaleCubit> holder(&sale);
    auto dialogRef = std::make_shared<QPointer<GlobalConfirmDialog>>();
    GlobalConfirmDialogArgs args;
    args.type = GlobalConfirmDialogType::requestPurchaseAll;
    args.bodyText = l10n.saleMarkRestOfProductsToBeOrderedLaterDialogPrompt();
    args.onConfirm = [holder] {
        if (holder) startUnawaited(holder->onBatchUpdateReservationTypeOnItemsToRequestPurchase());
    };
    args.onCancel = [dialogRef] {
        if (*dialogRef && (*dialogRef)->route()) (*dialogRef)->route()->pop(false);
    };
    auto *dialog = new GlobalConfirmDialog(std::move(args));
    *dialogRef = dialog;
    if (!GlobalDialog::push(from, dialog, QStringLiteral("RequestPurchaseOrderForRemainingOrderItemsDialog"))) return;
    sale.listen(dialog, [dialogRef](const SaleState &previous, const SaleState &current) {
        const auto &status = current.batchUpdateReservationTypeOnItemsToRequestPurchaseState;
        if (!*dialogRef || !changed(previous.batchUpdateReservationTypeOnItemsToRequestPurchaseState, status)) return;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(*dialogRef);
        if (status.status == AsyncStatus::inProgress) {
            if (overlay) overlay->show();
            return;
        }
        if (overlay) overlay->hide();
        if (status.status == AsyncStatus::complete) {
            if (Route *route = (*dialogRef)->route()) route->pop(true);
            GlobalBanner::showSuccessBanner(
                AppLocalizations::current().saleProductsRegisteredToBeOrderedLaterSuccessBannerText());
        } else if (status.status == AsyncStatus::error) {
            GlobalBanner::showErrorBanner(orEmptyText(status.error));
        }
    });
}

} // namespace

SaleCubitListener::SaleCubitListener(SaleCubit &sale, SaleCubitListenerArgs args, QWidget *parent)
    : QWidget(parent), sale_(&sale), args_(std::move(args)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (args_.child) layout->addWidget(args_.child);
    sale.listen(this, [this](const SaleState &previous, const SaleState &current) { onState(previous, current); });
    if (sale.state().order.isComplete()) {
        // Taken up after the constructor, so that the screen is in place first.
        QPointer<SaleCubitListener> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->sale_ && self->sale_->state().order.isComplete()) self->onOrderLoaded(self->sale_->state());
        });
    }
}

SaleCubitListener::~SaleCubitListener() = default;

bool SaleCubitListener::paymentMethodsNeeded(const SaleState &previous, const SaleState &current) {
    if (!current.order.data) return false;
    if (!previous.order.data) return true;
    const Order &before = *previous.order.data;
    const Order &now = *current.order.data;
    if (before == now) return false;
    const qint64 a = before.orderTotals.grandTotal;
    const qint64 b = now.orderTotals.grandTotal;
    if ((a < 1 && b > 0) || (a >= 0 && b < 0)) return true;
    if (b == 0) return true;
    return consentCount(before) != consentCount(now);
}

void SaleCubitListener::showOverlay() {
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->show();
}

void SaleCubitListener::hideOverlay() {
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

void SaleCubitListener::onState(const SaleState &previous, const SaleState &current) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<SaleCubitListener> self(this);

    // Parked, confirmed, deleted, changed to an order: overlay while in progress.
    const auto orderEnd = [&](const auto &before, const auto &now, const std::function<void()> &onComplete) {
        if (!changed(before, now)) return;
        if (now.status == AsyncStatus::inProgress) {
            showOverlay();
            return;
        }
        hideOverlay();
        if (now.status == AsyncStatus::complete) onComplete();
        else if (now.status == AsyncStatus::error) GlobalBanner::showErrorBanner(orEmptyText(now.error));
    };
    orderEnd(previous.orderParkState, current.orderParkState, [&] {
        const std::optional<Order> &parked = current.orderParkState.data;
        if (parked && parked->type == OrderTypeENUM::order)
            GlobalBanner::showSuccessBanner(l10n.orderParked(parked->orderNumber));
        if (args_.onOrderEnded) args_.onOrderEnded();
    });
    if (!self) return;
    orderEnd(previous.orderConfirmState, current.orderConfirmState, [&] {
        const std::optional<Order> &confirmed = current.orderConfirmState.data;
        if (confirmed && confirmed->type == OrderTypeENUM::order)
            GlobalBanner::showSuccessBanner(l10n.orderConfirmed(confirmed->orderNumber));
        if (args_.onOrderEnded) args_.onOrderEnded();
    });
    if (!self) return;
    orderEnd(previous.orderDeleteState, current.orderDeleteState, [&] {
        GlobalBanner::showSuccessBanner(l10n.orderDeleted(current.orderDeleteState.data.value_or(QString())));
        if (args_.onOrderEnded) args_.onOrderEnded();
    });
    if (!self) return;
    orderEnd(previous.orderChangeTypeToOrderState, current.orderChangeTypeToOrderState, [&] {
        GlobalBanner::showSuccessBanner(current.orderChangeTypeToOrderState.data.value_or(QString()));
    });

    if (changed(previous.productAddState, current.productAddState)) {
        const auto &added = current.productAddState;
        if (added.status == AsyncStatus::complete && added.data && !added.data->addon)
            startUnawaited(followUpAddedProduct(*added.data), this);
        else if (added.status == AsyncStatus::error)
            GlobalBanner::showErrorBanner(orEmptyText(added.error ? std::optional(added.error->message) : std::nullopt));
    }
    if (changed(previous.customerAddState, current.customerAddState) &&
        current.customerAddState.status == AsyncStatus::error)
        GlobalBanner::showErrorBanner(orEmptyText(current.customerAddState.error));
    if (changed(previous.orderItemUpdateState, current.orderItemUpdateState)) {
        const auto &updated = current.orderItemUpdateState;
        if (updated.status == AsyncStatus::complete && updated.data) onOrderItemUpdated(*updated.data);
        else if (updated.status == AsyncStatus::error) GlobalBanner::showErrorBanner(orEmptyText(updated.error));
    }
    if (changed(previous.orderItemRemoveState, current.orderItemRemoveState) &&
        current.orderItemRemoveState.status == AsyncStatus::error)
        GlobalBanner::showErrorBanner(orEmptyText(current.orderItemRemoveState.error));
    if (changed(previous.orderNoteUpdateState, current.orderNoteUpdateState) &&
        current.orderNoteUpdateState.status == AsyncStatus::error)
        GlobalBanner::showErrorBanner(orEmptyText(current.orderNoteUpdateState.error));

    // The order value keeps its status from state to state: it acts on a change of status, or
    // on another order becoming the complete one.
    const AsyncData<Order> &order = current.order;
    const bool orderStatusChanged = previous.order.status != order.status;
    const bool otherOrder = order.isComplete() && previous.order.isComplete() &&
                            previous.order.data->orderUid != order.data->orderUid;
    if (orderStatusChanged || otherOrder) {
        if (order.isInProgress()) {
            showOverlay();
        } else if (order.isComplete()) {
            hideOverlay();
            onOrderLoaded(current);
            if (!self) return;
        } else if (order.isError()) {
            hideOverlay();
            GlobalBanner::showErrorBanner(orEmptyText(order.error));
        }
    }

    if (current.orderWasSettled && !previous.orderWasSettled && args_.onOrderEnded) {
        args_.onOrderEnded();
        if (!self) return;
    }

    // These hide the overlay in every status but in progress; the print status keeps its value,
    // so they act on a change of status only (one banner per failed print).
    for (const auto &[before, now] : {std::pair{&previous.printOrderAsPdfState, &current.printOrderAsPdfState},
                                      std::pair{&previous.orderItemAddonsFetchState, &current.orderItemAddonsFetchState}}) {
        if (before->status == now->status) continue;
        if (now->isInProgress()) {
            showOverlay();
            continue;
        }
        hideOverlay();
        if (now->status == AsyncStatus::error) GlobalBanner::showErrorBanner(orEmptyText(now->error));
    }

    if (paymentMethodsNeeded(previous, current) && sale_) startUnawaited(sale_->onGetPaymentMethods(), this);
    if (previous.paymentMethods.status != current.paymentMethods.status && current.paymentMethods.isError())
        GlobalBanner::showErrorBanner(orEmptyText(current.paymentMethods.error));

    if (current.productAddState.status == AsyncStatus::complete && changed(previous.productAddState, current.productAddState))
        scrollToEndAfterFrame();
}

void SaleCubitListener::onOrderLoaded(const SaleState &state) {
    if (args_.onOrderLoaded) args_.onOrderLoaded();
    if (paymentOpen_ || !state.order.data) return;
    std::optional<ReceiptResponse> receipt;
    std::optional<QList<OrderItem>> items;
    if (state.receiptWithSettlementsInProgress) {
        receipt = *state.receiptWithSettlementsInProgress;
        items = state.getOrderItemsOnReceipt(receipt->orderReceiptUid);
    } else if (!anySettlementInProgress(*state.order.data)) {
        return;
    }
    // Marked now, so that states arriving before the next frame open nothing more.
    paymentOpen_ = true;
    QPointer<SaleCubitListener> self(this);
    QTimer::singleShot(0, this, [self, receipt, items] {
        if (self) startUnawaited(self->openPayment(receipt, items), self);
    });
}

QCoro::Task<> SaleCubitListener::openPayment(std::optional<ReceiptResponse> receipt,
                                             std::optional<QList<OrderItem>> orderItems) {
    QPointer<SaleCubitListener> self(this);
    PaymentServices *payment = PaymentServices::current();
    if (!payment) {
        paymentOpen_ = false;
        co_return;
    }
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::openOrder;
    options.onAddCustomer = args_.onAddCustomer;
    options.receipt = std::move(receipt);
    options.orderItems = std::move(orderItems);
    co_await payment->onOpenPaymentDialog(this, std::move(options));
    if (self) self->paymentOpen_ = false;
}

QCoro::Task<> SaleCubitListener::followUpAddedProduct(ProductAddResultData result) {
    QPointer<SaleCubitListener> self(this);
    const OrderItem line = result.orderItem;
    if (line.itemPrice == 0) {
        co_await openOrderItemChangePriceDialog(this, line);
        if (!self) co_return;
    }
    if (line.hasDigitalActivationCode() && line.digitalActivationCode().value_or(QString()).isEmpty()) {
        co_await onRequestDigitalProductActivationCode(this, line);
        if (!self) co_return;
    }
    if (!line.isAddonAllowed() || !sale_) co_return;
    const QList<OrderItemAddon> addons = co_await sale_->onFetchAddons(line.orderItemUid);
    if (!self) co_return;
    const bool offered = std::any_of(addons.cbegin(), addons.cend(), [](const OrderItemAddon &a) {
        return a.productLinkType == ProductLinkTypeENUM::insurance ||
               a.productLinkType == ProductLinkTypeENUM::accessory || a.productLinkType == ProductLinkTypeENUM::service;
    });
    if (offered) co_await onAddAddons(this, line);
}

void SaleCubitListener::onOrderItemUpdated(const OrderLineUpdateResultData &result) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (result.changedToRequestPurchase) {
        GlobalBanner::showSuccessBanner(l10n.saleOrderItemReservationTypeChangedToRequestPurchaseOrderBannerText());
        if (sale_ && !sale_->state().deliverableItemsNotRequestedPurchaseOrder().isEmpty())
            openRequestPurchaseForRemainingItemsDialog(this, *sale_);
    }
    if (result.changedToPurchaseOrder)
        GlobalBanner::showSuccessBanner(l10n.saleOrderItemReservationTypeChangedToPurchaseOrderBannerText());
}

void SaleCubitListener::scrollToEndAfterFrame() {
    QPointer<SaleCubitListener> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->args_.scrollArea) return;
        QScrollBar *bar = self->args_.scrollArea->verticalScrollBar();
        if (!bar || bar->maximum() - bar->value() <= 2) return;
        if (self->scroll_) self->scroll_->stop();
        const int from = bar->value();
        QPointer<QScrollBar> target(bar);
        self->scroll_ = new KitAnimation(
            scrollDurationMs,
            [target, from](double t) {
                if (target) target->setValue(from + qRound((target->maximum() - from) * KitCurves::easeInOut(t)));
            },
            self);
        QObject::connect(self->scroll_, &KitAnimation::finished, self->scroll_, &QObject::deleteLater);
        self->scroll_->start();
    });
}

} // namespace palvik

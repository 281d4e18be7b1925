// The purchase order dialog's feedback on the holder's results.
#include "features/purchase_orders/purchase_order_open/purchase_order_open_cubit_listener.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/purchase_price/update_supplier_product_purchase_price_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_focus_manager.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

using State = PurchaseOrderOpenState;

QString errorText(const std::optional<QString> &error) {
    return error && !error->isEmpty() ? *error : AppLocalizations::current().somethingWentWrong();
}

template <typename S>
bool changed(const S &before, const S &now) {
    return !(before == now);
}

} // namespace

PurchaseOrderOpenCubitListener::PurchaseOrderOpenCubitListener(PurchaseOrderOpenCubit *cubit,
                                                               PurchaseOrderItemsScrollController *scroll,
                                                               QWidget *child, QWidget *parent)
    : QWidget(parent), cubit_(cubit), scroll_(scroll) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child) layout->addWidget(child);
    listenId_ = cubit_->listen(this, [this](const State &previous, const State &state) { onState(previous, state); });
}

PurchaseOrderOpenCubitListener::~PurchaseOrderOpenCubitListener() { stop(); }

void PurchaseOrderOpenCubitListener::stop() {
    if (!listenId_) return;
    cubit_->unlisten(listenId_);
    listenId_ = 0;
    if (overlayShown_) {
        overlayShown_ = false;
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
    }
}

// The order-level actions only: the line actions leave the dialog usable.
void PurchaseOrderOpenCubitListener::applyOverlay(const State &s) {
    const bool busy = s.updateGeneralDataState.isInProgress() || s.addPastedTableItemsState.isInProgress() ||
                      s.updateStatusState.isInProgress() || s.sendOrderToEmailState.isInProgress() ||
                      s.downloadOrderAsPdfState.isInProgress() || s.printOrderAsPdfState.isInProgress() ||
                      s.deleteOrderState.isInProgress() || s.archiveOrderState.isInProgress() ||
                      s.setToInTransitState.isInProgress() || s.setToPartiallyReceivedState.isInProgress() ||
                      s.recalculateFreightCostState.isInProgress() ||
                      s.updateSupplierProductPurchasePriceState.isInProgress();
    if (busy == overlayShown_) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (!overlay) return;
    overlayShown_ = busy;
    busy ? overlay->show() : overlay->hide();
}

void PurchaseOrderOpenCubitListener::onState(const State &previous, const State &s) {
    const AppLocalizations &t = AppLocalizations::current();
    // 1. Every new state: the first failed action, the overlay, then each action's outcome.
    if (const std::optional<QString> error = s.actionError()) GlobalBanner::showErrorBanner(*error);
    applyOverlay(s);
    const std::optional<PurchaseOrder> &po = s.purchaseOrder.data ? s.purchaseOrder.data : previous.purchaseOrder.data;
    const QString number = po ? po->purchaseNumber : QString();
    const auto failedOrDone = [&](const auto &before, const auto &now, const std::function<void()> &onComplete) {
        if (!changed(before, now)) return;
        if (now.isError()) GlobalBanner::showErrorBanner(errorText(now.error));
        else if (now.isComplete() && onComplete) onComplete();
    };
    bool close = false;
    failedOrDone(previous.updateGeneralDataState, s.updateGeneralDataState,
                 [&] { GlobalBanner::showSuccessBanner(t.purchaseOrderWasUpdated(number)); });
    failedOrDone(previous.addPastedTableItemsState, s.addPastedTableItemsState, nullptr);
    failedOrDone(previous.updateStatusState, s.updateStatusState, [&] {
        if (!po || po->status != PurchaseOrderStatusENUM::sentToSupplier) return;
        GlobalBanner::showSuccessBanner(t.purchaseOrderStatusUpdated(number, label(po->status)));
        close = true;
    });
    failedOrDone(previous.sendOrderToEmailState, s.sendOrderToEmailState, nullptr);
    failedOrDone(previous.downloadOrderAsPdfState, s.downloadOrderAsPdfState, [&] {
        GlobalBanner::showSuccessBanner(t.fileWasDownloaded(s.downloadOrderAsPdfState.data.value_or(QString())));
    });
    failedOrDone(previous.printOrderAsPdfState, s.printOrderAsPdfState, nullptr);
    failedOrDone(previous.deleteOrderState, s.deleteOrderState, [&] {
        GlobalBanner::showSuccessBanner(t.purchaseOrderWasDeleted(number));
        close = true;
    });
    failedOrDone(previous.archiveOrderState, s.archiveOrderState, [&] {
        GlobalBanner::showSuccessBanner(t.purchaseOrderWasArchived(number));
        close = true;
    });
    failedOrDone(previous.setToInTransitState, s.setToInTransitState, [&] {
        GlobalBanner::showSuccessBanner(t.purchaseOrderWasSetToInTransit(number));
        close = true;
    });
    failedOrDone(previous.setToPartiallyReceivedState, s.setToPartiallyReceivedState, [&] {
        if (po) GlobalBanner::showSuccessBanner(t.purchaseOrderStatusUpdated(number, label(po->status)));
    });
    failedOrDone(previous.deleteItemState, s.deleteItemState, [&] {
        if (s.purchaseOrder.data && s.items().isEmpty())
            if (PurchaseOrderFocusManager *focus = PurchaseOrderFocusManager::of(this)) focus->requestMainActionFocus();
    });
    failedOrDone(previous.recalculateFreightCostState, s.recalculateFreightCostState, [&] {
        if (s.purchaseOrder.data)
            GlobalBanner::showSuccessBanner(
                t.purchaseOrderFreightCostRecalculatedSuccessBannerText(toPrice(s.purchaseOrder.data->freight).displayable()));
    });
    if (close) closeDialog(s);

    // 2. The supplier's purchase price written.
    failedOrDone(previous.updateSupplierProductPurchasePriceState, s.updateSupplierProductPurchasePriceState,
                 [&] { GlobalBanner::showSuccessBanner(t.purchaseOrderSupplierProductPurchasePriceUpdatedBannerText()); });

    // 3. The question whether the supplier's purchase price follows the line.
    failedOrDone(previous.promptUpdateSupplierProductPurchasePriceState, s.promptUpdateSupplierProductPurchasePriceState,
                 [&] {
                     const auto &prompt = s.promptUpdateSupplierProductPurchasePriceState.data;
                     if (prompt && s.supplier.data && !closing_) askPurchasePrice(*prompt);
                 });

    // 4. Lines were added: to the top of the list.
    if (previous.purchaseOrder.data && s.purchaseOrder.data && scroll_ &&
        s.purchaseOrder.data->items.size() > previous.purchaseOrder.data->items.size())
        scroll_->animateTo(0);
}

void PurchaseOrderOpenCubitListener::closeDialog(const State &state) {
    if (closing_) return;
    Route *route = Route::of(this);
    if (!route || !route->isPending()) return;
    closing_ = true;
    route->pop(std::any(PurchaseOrderDialogResult{true, state.purchaseOrder.data}));
}

QCoro::Task<> PurchaseOrderOpenCubitListener::askPurchasePrice(SupplierProductPurchasePriceUpdatePrompt prompt) {
    QPointer<PurchaseOrderOpenCubitListener> self(this);
    const State &s = cubit_->state();
    if (!s.supplier.data) co_return;
    const QString currency = s.currencyCode();
    Supplier supplier = *s.supplier.data;
    const bool yes = co_await openUpdateSupplierProductPurchasePriceDialog(this, currency, prompt.unitPrice,
                                                                           prompt.currentPurchasePrice, std::move(supplier));
    // The dialog may have been swapped or closed meanwhile: then nothing is written.
    if (!self || !listenId_ || closing_ || !yes) co_return;
    co_await cubit_->onUpdateSupplierProductPurchasePrice(prompt.unitPrice, prompt.supplierProductUid,
                                                          prompt.supplierSku.value_or(QString()));
}

} // namespace palvik

// The purchase order page of the product information dialog.
#include "features/products/product_info_dialog/tabs/product_info_purchase_orders_tab_view.h"

#include "api/device_context.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_view.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/sale/start_unawaited.h"

#include <QVBoxLayout>

namespace palvik {

ProductInfoPurchaseOrdersTabView::ProductInfoPurchaseOrdersTabView(ProductInfoCubit *cubit,
                                                                   PurchaseRepository *repository,
                                                                   std::function<void()> onRefocusTabBar,
                                                                   QWidget *parent)
    : ProductInfoTabPage(cubit, std::move(onRefocusTabBar), parent), storeUid_(cubit->user().storeUid) {
    setObjectName(QStringLiteral("ProductInfoPurchaseOrdersTabView"));
    if (DeviceContext *device = DeviceContext::current()) {
        try {
            storeUid_ = device->storeUid();
        } catch (...) {
        }
    }
    const StoreProduct &product = cubit_->state().product.value();
    QPointer<ProductInfoPurchaseOrdersTabView> self(this);
    PurchaseOrderItemsForProductViewArgs args;
    args.storeUid = storeUid_;
    args.repository = repository;
    args.products = {PurchaseOrderItemsForProductEntry{product.name, product.productUid, std::nullopt}};
    args.onSelected = [self](QWidget *context, PurchaseOrderItemsForProductResult result) {
        if (!self || !result.purchaseOrderItem || result.purchaseOrderItem->purchaseOrderUid.isEmpty()) return;
        startUnawaited(self->openPurchaseOrder(context, result.purchaseOrderItem->purchaseOrderUid), self);
    };
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(20, 20, 20, 20);
    view_ = new PurchaseOrderItemsForProductView(std::move(args), inner);
    innerColumn->addWidget(view_);
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (self) self->refocusTabBar();
        return KeyResult::handled;
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalKeyboardHandlerWidget(inner, std::move(keys)));
}

PurchaseOrderItemsForProductView *ProductInfoPurchaseOrdersTabView::itemsView() const { return view_; }

bool ProductInfoPurchaseOrdersTabView::enterFocus() {
    if (!view_) return false;
    for (QWidget *w = view_->nextInFocusChain(); w && w != view_; w = w->nextInFocusChain()) {
        if (!view_->isAncestorOf(w)) break;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

QCoro::Task<> ProductInfoPurchaseOrdersTabView::openPurchaseOrder(QWidget *context, QString purchaseOrderUid) {
    QPointer<ProductInfoPurchaseOrdersTabView> self(this);
    const QString storeUid = storeUid_;
    auto edit = PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(context, purchaseOrderUid, storeUid);
    const auto result = co_await std::move(edit);
    if (!result || !self || !self->view_ || !self->view_->cubit()) co_return;
    self->view_->cubit()->onRefresh();
}

} // namespace palvik

// The add-on buttons of the product information dialog, in the sale.
#include "features/sale/ui_functions/add_product_addon_from_info.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/ui_functions/add_addon_to_order_item.h"
#include "features/sale/ui_functions/add_product_to_order.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

QCoro::Task<> onAddProductAddonFromInfo(QWidget *from, ProductLinkTypeENUM linkType,
                                        std::optional<OrderItem> orderItem, QString productUid) {
    QPointer<QWidget> screen(from);
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const bool onLine =
        orderItem && (linkType == ProductLinkTypeENUM::insurance || linkType == ProductLinkTypeENUM::service);
    std::optional<StoreProduct> product;
    std::optional<OrderItemAddon> addon;
    std::exception_ptr error;
    try {
        if (onLine) addon = co_await sale->onFetchAddonByProductUid(linkType, orderItem->orderItemUid, productUid);
        else product = co_await sale->onFetchProductByUid(productUid);
    } catch (...) {
        error = std::current_exception();
    }
    if (!screen) co_return;
    if (error) {
        GlobalBanner::showErrorBanner(exceptionMessage(error));
        co_return;
    }
    if (product) {
        co_await onAddProductToOrder(screen, nullptr, std::move(*product));
        co_return;
    }
    if (!addon) co_return;
    if (linkType == ProductLinkTypeENUM::insurance) co_await onAddInsuranceAddon(screen, std::move(*addon), *orderItem);
    else co_await onAddAccessoryOrServiceAddon(screen, std::move(*addon), *orderItem);
}

} // namespace palvik

// The scan dialog's lookup.
#include "features/products/scan_product/scan_product_cubit.h"

#include "api/device_context.h"
#include "data/repository/product_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

ScanProductCubit::ScanProductCubit(ProductRepository &products, QObject *parent)
    : Cubit<ScanProductState>(ScanProductState::idle(), parent), products_(products) {}

QCoro::Task<> ScanProductCubit::onProductScanned(QString text) {
    QPointer<ScanProductCubit> self(this);
    emit(ScanProductState::inProgress());
    StoreProductSearch search;
    search.query = text.trimmed();
    search.exactMatch = true;
    search.hideVariants = false;
    std::optional<StoreProductListResponse> page;
    std::exception_ptr failure;
    try {
        DeviceContext &device = requireDeviceContext();
        page = co_await products_.searchProductsForStore(search, 1, device.storeUid(), device.tenantUid(), 1);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        emit(ScanProductState::failed(exceptionMessage(failure)));
        co_return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    // One a page, so the total tells whether the code names exactly one product.
    if (page->items.isEmpty() || page->paging.totalCount != 1) {
        emit(ScanProductState::failed(t.noProductsFound()));
        co_return;
    }
    const StoreProduct &product = page->items.first();
    emit(product.allowPurchase ? ScanProductState::complete(product)
                               : ScanProductState::failed(t.purchaseOrderAddProductDialogPurchaseNotAllowedChip()));
}

} // namespace palvik

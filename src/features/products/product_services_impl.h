// ProductServicesImpl: the products area's own services, installed at start-up; what is not
// built yet stays with the defaults. And the registration of the area's views by name.
#pragma once

#include "features/products/product_services.h"

namespace palvik {

class ProductServicesImpl final : public ProductServices {
public:
    ~ProductServicesImpl() override;

    // The preset's filter, Add (Ctrl+Enter) taking the product with the list's filter and
    // View (Ctrl+I) opening its information.
    QCoro::Task<std::optional<StoreProductSearchPick>>
    openStoreProductSearchDialog(QWidget *from, StoreProductSearchDialogArgs args) override;
    QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *from, ProductSearchDialogArgs args) override;
    QCoro::Task<std::optional<SerialnumberInputDialogResult>>
    openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args) override;
    QCoro::Task<std::optional<SelectWarehouseResult>>
    openSelectWarehouseWithAccessDialog(QWidget *from, SelectWarehouseWithAccessDialogArgs args) override;
    QCoro::Task<std::optional<bool>> openProductPackageSlotsDialog(QWidget *from, StoreProduct product) override;
    QCoro::Task<> openProductInfoDialog(QWidget *from, QString productUid) override;
    QCoro::Task<> openProductInfoDialog(QWidget *from, QString productUid, bool inSaleContext,
                                        std::optional<OrderItem> parentOrderItem) override;
};

// "ProductsPage", "StoreProductSearchDialog" (args "title", "initialSearchText"),
// "ProductSearchDialog" (args "title", "productUids"), "SelectWarehouseWithAccessDialog" (args
// "productUid", "storeUid"), "ProductPackageSlotsDialog" (args "productUid", "name") and
// "ScanProductDialog" and "ProductInfoDialog" (args "productUid"); once at start.
void registerProductViews();

} // namespace palvik

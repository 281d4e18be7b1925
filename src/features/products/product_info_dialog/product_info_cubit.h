// ProductInfoCubit: reads one product for the product information dialog: the product and the
// data of its visible tabs in one pass, one read after the other, then on demand the serial
// numbers and the supply forecast; re-reads the reservation count after an order changed.
#pragma once

#include "core/cubit.h"
#include "core/teskal_user.h"
#include "features/products/product_info_dialog/product_info_state.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class ProductPackageRepository;
class ProductRepository;
class StockRepository;
class SupplierRepository;
class WarehouseRepository;

struct ProductInfoRepositories {
    ProductRepository &products;
    WarehouseRepository &warehouses;
    StockRepository &stock;
    OrderRepository &orders;
    ProductPackageRepository &packages;
    SupplierRepository &suppliers;
};

class ProductInfoCubit : public Cubit<ProductInfoState> {
    Q_OBJECT
public:
    // Does not start reading: the dialog starts onFetchProductInfo.
    ProductInfoCubit(TeskalUser user, QString productUid, ProductInfoRepositories repositories,
                     QObject *parent = nullptr);

    const QString &productUid() const { return productUid_; }
    const TeskalUser &user() const { return user_; }
    const ProductInfoRepositories &repositories() const { return repositories_; }

    // The full load; a failure of the product or of a tab's read sets product to error.
    QCoro::Task<> onFetchProductInfo();
    // Once, with the Brenmark-direct extension; again after a failure or when no item was found.
    QCoro::Task<> onWarehouseTabSelected();
    // Once; again after a failure.
    QCoro::Task<> onSerialNumbersTabSelected();
    // Emits reservations in progress; throws what the search throws.
    QCoro::Task<OrderListResponse> fetchReservations();
    QCoro::Task<> updateReservationData();
    // The package slots alone, for the components page's retry.
    QCoro::Task<> onRetryPackageSlots();
    // The user's store first, the others by name.
    QCoro::Task<QList<StoreStockInfo>> fetchStoreStockInfo();

private:
    TeskalUser user_;
    QString productUid_;
    ProductInfoRepositories repositories_;
};

} // namespace palvik

// ProductPackageSlotsCubit: the slots of one package product, read when the dialog opens and on
// retry.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/product/store_product.h"
#include "data/models/product_package/product_package_slot.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class ProductPackageRepository;

struct ProductPackageSlotsState {
    AsyncData<QList<ProductPackageSlot>> slots;
    bool operator==(const ProductPackageSlotsState &) const = default;
};

class ProductPackageSlotsCubit : public Cubit<ProductPackageSlotsState> {
    Q_OBJECT
public:
    // Starts onInit at once.
    ProductPackageSlotsCubit(StoreProduct product, ProductPackageRepository &packages, QObject *parent = nullptr);

    const StoreProduct &product() const { return product_; }
    QCoro::Task<> onInit();

private:
    StoreProduct product_;
    ProductPackageRepository &packages_;
};

} // namespace palvik

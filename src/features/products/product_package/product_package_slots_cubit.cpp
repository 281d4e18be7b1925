// The package slots' state holder.
#include "features/products/product_package/product_package_slots_cubit.h"

#include "api/device_context.h"
#include "data/repository/product_package_repository.h"

#include <QPointer>

namespace palvik {

ProductPackageSlotsCubit::ProductPackageSlotsCubit(StoreProduct product, ProductPackageRepository &packages,
                                                   QObject *parent)
    : Cubit<ProductPackageSlotsState>(ProductPackageSlotsState{}, parent), product_(std::move(product)),
      packages_(packages) {
    onInit();
}

QCoro::Task<> ProductPackageSlotsCubit::onInit() {
    QPointer<ProductPackageSlotsCubit> self(this);
    emit({AsyncData<QList<ProductPackageSlot>>::inProgress()});
    const QString productUid = product_.productUid;
    ProductPackageRepository &packages = packages_;
    // A named action: g++ 12 destroys a lambda's captures twice when the lambda is made inside a
    // co_await expression and passed to a template.
    auto read = [&packages, productUid]() -> QCoro::Task<QList<ProductPackageSlot>> {
        const ProductPackageSlotListResponse page =
            co_await packages.listProductPackageSlots(productUid, requireDeviceContext().tenantUid());
        co_return page.items;
    };
    AsyncData<QList<ProductPackageSlot>> slots = co_await AsyncData<QList<ProductPackageSlot>>::guard(read);
    if (!self) co_return;
    emit({std::move(slots)});
}

} // namespace palvik

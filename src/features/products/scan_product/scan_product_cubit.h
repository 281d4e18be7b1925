// ScanProductCubit: looks a scanned or typed code up among the device store's products; exactly
// one match that may be purchased is the result, anything else an error text.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/product/store_product.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class ProductRepository;

using ScanProductState = AsyncState<StoreProduct>;

class ScanProductCubit : public Cubit<ScanProductState> {
    Q_OBJECT
public:
    explicit ScanProductCubit(ProductRepository &products, QObject *parent = nullptr);

    QCoro::Task<> onProductScanned(QString text);

private:
    ProductRepository &products_;
};

} // namespace palvik

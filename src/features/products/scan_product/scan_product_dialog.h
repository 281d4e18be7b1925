// ScanProductDialog: codes scanned one after another, each product found handed to the opener
// while the dialog stays open for the next scan.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/product/store_product.h"

#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalTextFieldWidget;
class ProductRepository;
class ScanProductCubit;

using OnProductScanned = std::function<void(QWidget *context, const StoreProduct &product)>;

class ScanProductDialog : public GlobalDialog {
    Q_OBJECT
public:
    ScanProductDialog(ProductRepository &products, QWidget *parent = nullptr);
    ~ScanProductDialog() override;

    // Completes when the dialog closes; onProductScanned gets from and each product found.
    static QCoro::Task<> open(QWidget *from, OnProductScanned onProductScanned);

    ScanProductCubit &cubit() const { return *cubit_; }
    GlobalTextFieldWidget *barcodeField() const { return field_; }

private:
    void onScanSubmitted();

    ScanProductCubit *cubit_ = nullptr;
    GlobalTextFieldWidget *field_ = nullptr;
};

} // namespace palvik

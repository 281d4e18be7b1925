// ProductPackageSlotsDialog: shows what a package product holds before it is added; answers
// true when the user chooses Add, none otherwise.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/product/store_product.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ProductPackageRepository;
class ProductPackageSlotsCubit;
class ProductPackageSlotsView;

class ProductPackageSlotsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 600;
    static constexpr int maxBodyHeight = 560;

    ProductPackageSlotsDialog(StoreProduct product, ProductPackageRepository &packages, QWidget *parent = nullptr);
    ~ProductPackageSlotsDialog() override;

    static QCoro::Task<std::optional<bool>> open(QWidget *from, StoreProduct product);

    ProductPackageSlotsCubit &cubit() const { return *cubit_; }
    // The view of the loaded slots; nullptr while loading or after a failure.
    ProductPackageSlotsView *slotsView() const;

private:
    void render();

    ProductPackageSlotsCubit *cubit_ = nullptr;
    QWidget *content_ = nullptr;
};

} // namespace palvik

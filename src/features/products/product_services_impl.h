// ProductServicesImpl: the products area's own services, installed at start-up; what is not
// built yet stays with the defaults.
#pragma once

#include "features/products/product_services.h"

namespace palvik {

class ProductServicesImpl final : public ProductServices {
public:
    ~ProductServicesImpl() override;

    QCoro::Task<std::optional<SerialnumberInputDialogResult>>
    openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args) override;
};

} // namespace palvik

// The products area's services.
#include "features/products/product_services_impl.h"

#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_dialog.h"

namespace palvik {

ProductServicesImpl::~ProductServicesImpl() {
    if (ProductServices::current() == this) ProductServices::install(nullptr);
}

QCoro::Task<std::optional<SerialnumberInputDialogResult>>
ProductServicesImpl::openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args) {
    co_return co_await SerialnumberInputDialog::open(from, std::move(args));
}

} // namespace palvik

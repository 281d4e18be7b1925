// The sale's type-ahead search services.
#include "features/sale/sale_type_ahead_search_services.h"

#include "features/customers/customer_services.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "features/sale/ui_functions/open_product_search_dialog.h"

namespace palvik {

QCoro::Task<bool> SaleTypeAheadSearchServices::onHandleCustomerScan(QWidget *from, QString text) {
    co_return co_await palvik::onHandleCustomerScan(from, std::move(text));
}

QCoro::Task<std::optional<StoreProductSearchPick>>
SaleTypeAheadSearchServices::openStoreProductSearchDialog(QWidget *from, QString, QString initialSearchText) {
    // The sale's search has its own title and preset.
    co_return co_await onOpenProductSearchDialog(from, std::move(initialSearchText));
}

QCoro::Task<std::optional<Customer>> SaleTypeAheadSearchServices::onOpenSelectCustomerDialog(QWidget *from, QString) {
    CustomerServices *customers = CustomerServices::current();
    if (!customers) co_return std::nullopt;
    co_return co_await customers->onOpenSelectCustomerDialog(from);
}

} // namespace palvik

// SaleTypeAheadSearchServices: what the type-ahead fields get of the sale: the sale's product
// search, the customers area's customer search and the customer card check.
#pragma once

#include "core/ui/search/type_ahead_search_services.h"

namespace palvik {

class SaleTypeAheadSearchServices final : public TypeAheadSearchServices {
public:
    // The sale's customer card check.
    QCoro::Task<bool> onHandleCustomerScan(QWidget *from, QString text) override;
    QCoro::Task<std::optional<StoreProductSearchPick>>
    openStoreProductSearchDialog(QWidget *from, QString title, QString initialSearchText) override;
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from, QString initialSearchText) override;
};

} // namespace palvik

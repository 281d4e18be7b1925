// TypeAheadSearchServices: what the type-ahead fields use of the sale, the customer search and
// the product search, installed at start-up by the screens that own them (tests install fakes).
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/product/store_product.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The store product search dialog's filter; owned by the product search screens.
struct StoreProductSearchFilter;

// A product taken in the store product search dialog, with the filter its list used when the
// add action took it (none when the dialog closed with it otherwise).
struct StoreProductSearchPick {
    StoreProduct product;
    std::shared_ptr<const StoreProductSearchFilter> filter;
};

class TypeAheadSearchServices {
public:
    virtual ~TypeAheadSearchServices() = default;

    // True when the text was a customer card and the sale dealt with it (banners included).
    virtual QCoro::Task<bool> onHandleCustomerScan(QWidget *from, QString text) = 0;
    // The sale's store product search with its add and show actions, the filter button and the
    // item hints, opened with this title and text.
    virtual QCoro::Task<std::optional<StoreProductSearchPick>>
    openStoreProductSearchDialog(QWidget *from, QString title, QString initialSearchText) = 0;
    virtual QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from,
                                                                           QString initialSearchText) = 0;

    // The installed services, or nullptr. The caller keeps ownership.
    static TypeAheadSearchServices *current();
    static void install(TypeAheadSearchServices *services);
};

} // namespace palvik

// SelectCustomerAddressDialog: a customer's stored addresses to choose from, with the entries
// to type an address, to look up another customer and to remove the address in use.
#pragma once

#include "data/models/customer/customer_address.h"
#include "features/address/select_customer_address_result.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct SelectCustomerAddressDialogArgs {
    QList<CustomerAddress> addresses;
    // Shown above the entries when no address is offered.
    std::optional<QString> noAddressesText;
    bool showClear = false;
    bool showSearchForCustomer = false;
};

class SelectCustomerAddressDialog {
public:
    static constexpr const char *routeName = "SelectCustomerAddressDialog";
    // The list scrolls beyond this height.
    static constexpr int maxListHeight = 400;

    // None when dismissed; the remove entry answers only once its confirmation said yes.
    static QCoro::Task<std::optional<SelectCustomerAddressResult>> open(QWidget *from,
                                                                        SelectCustomerAddressDialogArgs args);
};

} // namespace palvik

// OrderCustomerEditCubit: the edits of the order customer dialog (the contact and the order's
// customer and invoice addresses) compared with the order as it was when the dialog opened.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/accounting/accounting_configs.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/order/order.h"
#include "features/address/address_form_data.h"

#include <QPointer>
#include <optional>

namespace palvik {

class AccountingRepository;
class SaleCubit;

struct OrderCustomerEditState {
    Customer customer;
    std::optional<CustomerContact> customerContact;
    // The order's customer address when the dialog opened; never changes.
    AddressFormData initialCustomerAddress;
    AddressFormData customerAddress;
    AddressFormData invoiceAddress;
    // Only its ledger number is shown.
    AsyncData<AccountingConfigs> accountingConfig;
    // Saving would change the contact or an address of the order.
    bool hasChanges = false;

    bool operator==(const OrderCustomerEditState &) const = default;
};

class OrderCustomerEditCubit : public Cubit<OrderCustomerEditState> {
    Q_OBJECT
public:
    // The sale must have an open order and a selected customer.
    OrderCustomerEditCubit(SaleCubit &sale, AccountingRepository &accounting, QObject *parent = nullptr);
    ~OrderCustomerEditCubit() override;

    void onCustomerUpdated(Customer customer);
    void onCustomerContactChanged(std::optional<CustomerContact> contact);
    // Without manual changes the address comes from the order, so nothing is left to save.
    void onCustomerAddressChanged(AddressFormData address, bool hasManualChanges = false);
    void onInvoiceAddressChanged(AddressFormData address);
    // Ends the sale subscription, then closes.
    void closeHolder();

    bool isCustomerContactChanged(const OrderCustomerEditState &state) const;
    bool isAddressesChanged(const OrderCustomerEditState &state) const;
    // The open order as it was when the dialog opened.
    const Order &order() const { return order_; }
    SaleCubit *sale() const { return sale_; }

private:
    QCoro::Task<> fetchAccountingConfig();
    void emitWithHasChanges(OrderCustomerEditState state);

    QPointer<SaleCubit> sale_;
    AccountingRepository &accounting_;
    Order order_;
    int saleSubscription_ = 0;
    QCoro::Task<> fetch_;
};

} // namespace palvik

// CustomerAddressFormCubit: the save of one stored delivery or invoice address of a customer,
// a create or an update, one at a time. CustomerAddressFormState is its state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/customer/customer_address.h"
#include "data/models/customer/customer_address_create.h"
#include "data/models/enums/customers_enums.h"
#include "features/address/address_form_data.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerRepository;

struct CustomerAddressFormState {
    AsyncData<CustomerAddress> saveState;
    // Shown while the save runs.
    QString saveMessage;

    bool operator==(const CustomerAddressFormState &) const = default;
};

class CustomerAddressFormCubit : public Cubit<CustomerAddressFormState> {
    Q_OBJECT
public:
    // Without an address uid it creates one of the type; with one it updates that address.
    CustomerAddressFormCubit(CustomerRepository &customerRepository, QString customerUid,
                             CustomerAddressTypeENUM addressType,
                             std::optional<QString> customerAddressUid = std::nullopt, QObject *parent = nullptr);

    bool isCreate() const { return !addressUid_; }
    // Ends when the save has ended; a submit while one runs is dropped.
    QCoro::Task<> onFormSubmitted(AddressFormData addressFormData);

private:
    // The customer's stored address that the write made, read back after its answer was lost.
    QCoro::Task<std::optional<CustomerAddress>> findWritten(QString tenantUid);

    CustomerRepository &customers_;
    QString customerUid_;
    CustomerAddressTypeENUM addressType_;
    std::optional<QString> addressUid_;
    // The create whose answer was lost and that no read back has found yet: looked for before
    // another is sent, so that the address is not made twice.
    std::optional<CustomerAddressCreate> lostCreate_;
    // What the write in flight (or the last one) sent.
    std::optional<CustomerAddressCreate> sentCreate_;
    std::optional<CustomerAddressUpdate> sentUpdate_;
};

} // namespace palvik

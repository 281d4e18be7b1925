// The save of a customer's stored address.
#include "features/customers/address/customer_address_form_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/models/customer/customer.h"
#include "data/repository/customer_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

// The parts a stored address shares with the requests.
auto parts(const CustomerAddress &a) {
    return std::tie(a.address, a.city, a.companyName, a.firstname, a.lastname, a.countryCode, a.email, a.phone,
                    a.postalCode);
}
template <typename Request> auto requestParts(const Request &r) {
    return std::tie(r.address, r.city, r.companyName, r.firstname, r.lastname, r.countryCode, r.email, r.phone,
                    r.postalCode);
}

} // namespace

CustomerAddressFormCubit::CustomerAddressFormCubit(CustomerRepository &customerRepository, QString customerUid,
                                                   CustomerAddressTypeENUM addressType,
                                                   std::optional<QString> customerAddressUid, QObject *parent)
    : Cubit(CustomerAddressFormState{}, parent), customers_(customerRepository), customerUid_(std::move(customerUid)),
      addressType_(addressType), addressUid_(std::move(customerAddressUid)) {}

QCoro::Task<std::optional<CustomerAddress>> CustomerAddressFormCubit::findWritten(QString tenantUid) {
    const Customer customer = co_await customers_.getCustomer(customerUid_, tenantUid);
    for (const CustomerAddress &a : customer.addresses) {
        if (sentCreate_ && a.type == sentCreate_->type && parts(a) == requestParts(*sentCreate_)) co_return a;
        if (sentUpdate_ && addressUid_ && a.customerAddressUid == *addressUid_ && parts(a) == requestParts(*sentUpdate_))
            co_return a;
    }
    co_return std::nullopt;
}

QCoro::Task<> CustomerAddressFormCubit::onFormSubmitted(AddressFormData addressFormData) {
    if (state().saveState.isInProgress()) co_return;
    QPointer self(this);
    const AppLocalizations &t = AppLocalizations::current();
    CustomerAddressFormState working;
    working.saveState = AsyncData<CustomerAddress>::inProgress();
    working.saveMessage = isCreate() ? t.creatingContact() : t.updatingContact();
    emit(std::move(working));

    std::optional<CustomerAddress> saved;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        if (isCreate()) {
            // A create whose answer was lost may have been made: look before sending another.
            if (lostCreate_) {
                sentCreate_ = lostCreate_;
                saved = co_await findWritten(tenantUid);
                if (!self) co_return;
                lostCreate_.reset();
            }
            const CustomerAddressCreate create = addressFormData.toCustomerAddressCreate(addressType_);
            if (!saved) {
                sentCreate_ = create;
                saved = co_await customers_.createCustomerAddress(create, customerUid_, tenantUid);
            }
        } else {
            const CustomerAddressUpdate update = addressFormData.toCustomerAddressUpdate();
            sentUpdate_ = update;
            saved = co_await customers_.updateCustomerAddress(update, *addressUid_, customerUid_, tenantUid);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!saved && failure && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty() && (sentCreate_ || sentUpdate_)) {
        // The answer was lost: the customer's addresses tell whether the write was made.
        bool read = false;
        try {
            saved = co_await findWritten(tenantUid);
            read = true;
        } catch (...) {
        }
        if (!self) co_return;
        if (!saved && !read && isCreate()) lostCreate_ = sentCreate_;
    }
    CustomerAddressFormState done;
    done.saveState = saved ? AsyncData<CustomerAddress>::complete(*saved)
                           : AsyncData<CustomerAddress>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

} // namespace palvik

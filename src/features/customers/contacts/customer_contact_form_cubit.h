// CustomerContactFormCubit: the one contact form's state holder: the form's texts, the check
// that no other contact uses the e-mail address, and the create (alone or directly on a
// customer), update and delete of the contact, one at a time. CustomerContactFormState is its
// state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "features/customers/contacts/customer_contact_action.h"
#include "features/customers/contacts/customer_contact_form_data.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerContactRepository;

struct CustomerContactFormState {
    CustomerContactFormData formData;
    // What the form was opened with: the e-mail check compares with it.
    CustomerContactFormData initialFormData;
    // A new contact is created on this customer.
    std::optional<QString> customerUid;
    AsyncData<CustomerContactAction> busyState;

    bool isNew() const { return !formData.hasUid(); }
    bool showDelete() const { return !customerUid && formData.hasUid(); }
    // Only a contact known to belong to no customer may be deleted for all of them.
    bool enableDelete() const { return showDelete() && formData.customers && formData.customers->isEmpty(); }

    CustomerContactFormState copyWith(std::optional<CustomerContactFormData> data,
                                      std::optional<AsyncData<CustomerContactAction>> busy) const;

    bool operator==(const CustomerContactFormState &) const = default;
};

class CustomerContactFormCubit : public Cubit<CustomerContactFormState> {
    Q_OBJECT
public:
    // emailDuplicateCheck: the tenant asks that no two contacts share an e-mail address.
    CustomerContactFormCubit(CustomerContactRepository &repository, CustomerContactFormData formData,
                             std::optional<QString> customerUid, bool emailDuplicateCheck, QObject *parent = nullptr);

    void onFirstnameChanged(const QString &text);
    void onLastnameChanged(const QString &text);
    void onMobileChanged(const QString &text);
    void onEmailChanged(const QString &text);
    void onAddressChanged(const QString &text);
    void onPostalCodeChanged(const QString &text);
    void onCityChanged(const QString &text);

    // The e-mail check, then the create or the update; ignored while a save or delete runs.
    QCoro::Task<> onFormSubmitted();
    // Only for a stand-alone form; ignored while a save or delete runs.
    QCoro::Task<> onDeleteCustomerContact();

private:
    void change(const CustomerContactFormData::Changes &changes);
    QCoro::Task<std::optional<CustomerContactWithCustomers>> searchForContactWithSameEmail();
    QCoro::Task<> onCreateCustomerContact();
    QCoro::Task<> onUpdateCustomerContact();
    // The contact that the create whose answer was lost made, when it was made.
    QCoro::Task<std::optional<CustomerContactAction>> findCreated(CustomerContactFormData sent);

    CustomerContactRepository &repository_;
    bool emailDuplicateCheck_;
    // A create whose answer was lost and that no read has settled yet: looked for before another
    // is sent, so that the contact is not made twice.
    std::optional<CustomerContactFormData> lostCreate_;
    // A delete whose answer was lost: a refusal as not found then means it was made.
    bool lostDelete_ = false;
};

} // namespace palvik

// The contact form's state holder.
#include "features/customers/contacts/customer_contact_form_cubit.h"

#include "core/user_manager.h"
#include "core/write_outcome.h"
#include "data/repository/customer_contact_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

QString userTenantUid() { return UserManager::instance().user().tenantUid; }

QString trimmed(const std::optional<QString> &text) { return text.value_or(QString()).trimmed(); }

// The seven texts as a stored contact has them (a text not sent is stored empty).
template <typename Contact> bool sameTexts(const Contact &c, const CustomerContactFormData &d) {
    return c.firstname == d.firstname.value_or(QString()) && c.lastname == d.lastname.value_or(QString()) &&
           c.email == d.email.value_or(QString()) && c.mobile == d.mobile.value_or(QString()) &&
           c.address == d.address.value_or(QString()) && c.postalCode == d.postalCode.value_or(QString()) &&
           c.city == d.city.value_or(QString());
}

} // namespace

CustomerContactFormState CustomerContactFormState::copyWith(std::optional<CustomerContactFormData> data,
                                                            std::optional<AsyncData<CustomerContactAction>> busy) const {
    CustomerContactFormState s = *this;
    if (data) s.formData = std::move(*data);
    if (busy) s.busyState = std::move(*busy);
    return s;
}

CustomerContactFormCubit::CustomerContactFormCubit(CustomerContactRepository &repository,
                                                   CustomerContactFormData formData,
                                                   std::optional<QString> customerUid, bool emailDuplicateCheck,
                                                   QObject *parent)
    : Cubit(CustomerContactFormState{formData, formData, std::move(customerUid), {}}, parent),
      repository_(repository), emailDuplicateCheck_(emailDuplicateCheck) {}

void CustomerContactFormCubit::change(const CustomerContactFormData::Changes &changes) {
    emit(state().copyWith(state().formData.copyWith(changes), std::nullopt));
}

void CustomerContactFormCubit::onFirstnameChanged(const QString &text) { change({.firstname = text}); }
void CustomerContactFormCubit::onLastnameChanged(const QString &text) { change({.lastname = text}); }
void CustomerContactFormCubit::onMobileChanged(const QString &text) { change({.mobile = text}); }
void CustomerContactFormCubit::onEmailChanged(const QString &text) { change({.email = text}); }
void CustomerContactFormCubit::onAddressChanged(const QString &text) { change({.address = text}); }
void CustomerContactFormCubit::onPostalCodeChanged(const QString &text) { change({.postalCode = text}); }
void CustomerContactFormCubit::onCityChanged(const QString &text) { change({.city = text}); }

QCoro::Task<> CustomerContactFormCubit::onFormSubmitted() {
    if (state().busyState.isInProgress()) co_return;
    QPointer self(this);
    emit(state().copyWith(std::nullopt, AsyncData<CustomerContactAction>::inProgress()));
    std::optional<CustomerContactWithCustomers> other;
    try {
        auto search = searchForContactWithSameEmail();
        other = co_await std::move(search);
    } catch (...) {
        const QString text = exceptionMessage(std::current_exception());
        if (self) emit(state().copyWith(std::nullopt, AsyncData<CustomerContactAction>::failed(text)));
        co_return;
    }
    if (!self) co_return;
    if (other) {
        const QString text =
            AppLocalizations::current().customerContactEmailAlreadyInUseError(other->email, other->displayName);
        emit(state().copyWith(std::nullopt, AsyncData<CustomerContactAction>::failed(text)));
        co_return;
    }
    if (state().isNew()) {
        auto create = onCreateCustomerContact();
        co_await std::move(create);
    } else {
        auto update = onUpdateCustomerContact();
        co_await std::move(update);
    }
}

QCoro::Task<std::optional<CustomerContactWithCustomers>> CustomerContactFormCubit::searchForContactWithSameEmail() {
    if (!emailDuplicateCheck_) co_return std::nullopt;
    const CustomerContactFormState s = state();
    const QString email = trimmed(s.formData.email);
    if (email.isEmpty()) co_return std::nullopt;
    if (email.toLower() == trimmed(s.initialFormData.email).toLower()) co_return std::nullopt;
    CustomerContactSearchOptions options;
    options.email = email;
    auto search = repository_.searchCustomerContacts(userTenantUid(), options);
    const CustomerContactSearchListResponse found = co_await std::move(search);
    const QString ownUid = s.formData.customerContactUid.value_or(QString());
    for (const CustomerContactWithCustomers &contact : found.items)
        if (ownUid.isEmpty() || contact.customerContactUid != ownUid) co_return contact;
    co_return std::nullopt;
}

QCoro::Task<std::optional<CustomerContactAction>> CustomerContactFormCubit::findCreated(CustomerContactFormData sent) {
    const QString tenantUid = userTenantUid();
    if (const std::optional<QString> customerUid = state().customerUid) {
        auto read = repository_.listCustomerContacts(*customerUid, tenantUid);
        const CustomerContactListResponse contacts = co_await std::move(read);
        for (const CustomerContact &c : contacts.items)
            if (sameTexts(c, sent)) co_return CustomerContactAction::createdAndAdded(c);
        co_return std::nullopt;
    }
    CustomerContactSearchOptions options;
    options.query = trimmed(sent.firstname).toLower();
    auto search = repository_.searchCustomerContacts(tenantUid, options);
    const CustomerContactSearchListResponse found = co_await std::move(search);
    for (const CustomerContactWithCustomers &c : found.items)
        if (c.customers.isEmpty() && sameTexts(c, sent)) co_return CustomerContactAction::created(c);
    co_return std::nullopt;
}

QCoro::Task<> CustomerContactFormCubit::onCreateCustomerContact() {
    QPointer self(this);
    emit(state().copyWith(std::nullopt, AsyncData<CustomerContactAction>::inProgress()));
    const CustomerContactFormData data = state().formData;
    const std::optional<QString> customerUid = state().customerUid;
    std::optional<CustomerContactAction> done;
    std::exception_ptr failure;
    try {
        // A create whose answer was lost may have been made: look before sending another.
        if (lostCreate_) {
            auto look = findCreated(*lostCreate_);
            done = co_await std::move(look);
            if (!self) co_return;
            lostCreate_.reset();
        }
        if (!done) {
            const QString tenantUid = userTenantUid();
            if (customerUid) {
                const CustomerContactOnCustomerCreate request = data.toCustomerContactOnCustomerCreate();
                auto create = repository_.createCustomerContactAndAddItToACustomer(request, *customerUid, tenantUid);
                const CustomerContact made = co_await std::move(create);
                done = CustomerContactAction::createdAndAdded(made);
            } else {
                const CustomerContactCreate request = data.toCustomerContactCreate();
                auto create = repository_.createCustomerContact(request, tenantUid);
                const CustomerContactWithCustomers made = co_await std::move(create);
                done = CustomerContactAction::created(made);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!done && failure && isWriteOutcomeUnknown(failure)) {
        // The answer was lost: the stored contacts tell whether the create was made.
        bool read = false;
        try {
            auto look = findCreated(data);
            done = co_await std::move(look);
            read = true;
        } catch (...) {
        }
        if (!self) co_return;
        if (!done && !read) lostCreate_ = data;
    }
    emit(state().copyWith(std::nullopt, done ? AsyncData<CustomerContactAction>::complete(*done)
                                             : AsyncData<CustomerContactAction>::failed(exceptionMessage(failure))));
}

QCoro::Task<> CustomerContactFormCubit::onUpdateCustomerContact() {
    QPointer self(this);
    emit(state().copyWith(std::nullopt, AsyncData<CustomerContactAction>::inProgress()));
    const CustomerContactFormData data = state().formData;
    AsyncData<CustomerContactAction> outcome;
    try {
        const CustomerContactUpdate request = data.toCustomerContactUpdate();
        auto update = repository_.updateCustomerContact(request, data.customerContactUid.value_or(QString()),
                                                        userTenantUid());
        const CustomerContactWithCustomers saved = co_await std::move(update);
        outcome = AsyncData<CustomerContactAction>::complete(CustomerContactAction::updated(saved));
    } catch (...) {
        outcome = AsyncData<CustomerContactAction>::failed(exceptionMessage(std::current_exception()));
    }
    if (self) emit(state().copyWith(std::nullopt, std::move(outcome)));
}

QCoro::Task<> CustomerContactFormCubit::onDeleteCustomerContact() {
    if (state().customerUid || state().busyState.isInProgress()) co_return;
    QPointer self(this);
    emit(state().copyWith(std::nullopt, AsyncData<CustomerContactAction>::inProgress()));
    const QString contactUid = state().formData.customerContactUid.value_or(QString());
    AsyncData<CustomerContactAction> outcome;
    try {
        auto remove = repository_.deleteCustomerContact(contactUid, userTenantUid());
        co_await std::move(remove);
        outcome = AsyncData<CustomerContactAction>::complete(CustomerContactAction::deleted());
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (lostDelete_ && isNotFoundAnswer(failure)) {
            // The earlier delete whose answer was lost had been made.
            outcome = AsyncData<CustomerContactAction>::complete(CustomerContactAction::deleted());
        } else {
            if (isWriteOutcomeUnknown(failure)) lostDelete_ = true;
            outcome = AsyncData<CustomerContactAction>::failed(exceptionMessage(failure));
        }
    }
    if (self) emit(state().copyWith(std::nullopt, std::move(outcome)));
}

} // namespace palvik

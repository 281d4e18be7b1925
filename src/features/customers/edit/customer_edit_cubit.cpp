// The customer edit state holder: loading, field changes, duplicates, lookup and save.
#include "features/customers/edit/customer_edit_cubit.h"

#include "app/device_manager.h"
#include "data/models/customer/customer_extension_create.h"
#include "data/models/device/device_info.h"
#include "data/models/notification/notification_create_request.h"
#include "data/repository/accounting_repository.h"
#include "data/repository/consent_repository.h"
#include "data/repository/customer_repository.h"
#include "data/repository/notification_repository.h"
#include "data/repository/template_repository.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

const QString logName = QStringLiteral("CustomerEditCubit");

CustomerFormData withLedgerNumber(CustomerFormData data, const std::optional<AccountingConfigs> &config) {
    if (config) data.ledgerNumber = config->ledgerNumber;
    return data;
}

// The hits that count as duplicates: not the edited customer, no department.
QList<Customer> withoutEditedAndDepartments(const QList<Customer> &hits, const QString &editedUid) {
    QList<Customer> out;
    for (const Customer &c : hits) {
        if (!editedUid.isEmpty() && c.customerUid == editedUid) continue;
        if (!c.customerParentUid.isEmpty()) continue;
        out << c;
    }
    return out;
}

// A register's value wins only where it has one, so nothing typed is wiped by a blank.
void take(QString &field, const QString &value) {
    if (!value.isEmpty()) field = value;
}

} // namespace

CustomerEditState CustomerEditState::next() const {
    CustomerEditState out = *this;
    // A save still running stays in progress; a finished one is seen once.
    if (!newCustomer.isInProgress()) {
        out.newCustomer = AsyncData<Customer>::idle();
        out.newCustomerMessage.clear();
    }
    out.existingCustomersFound.reset();
    return out;
}

bool CustomerEditState::isMissingCompanyRegistryLookup(const DeviceInfo &device) const {
    return formData.isNew() && device.tenantHasCompanyRegistryExtension() && formData.isCompanyOrB2B() &&
           !formData.isDepartment() && !companyRegistryLookup.isComplete();
}

bool CustomerEditState::canSave(const DeviceInfo &device) const {
    if (isMissingCompanyRegistryLookup(device)) return false;
    return hasChanges() || formData.isExternal || formData.isFromOrderAddress;
}

CustomerRequiredFields CustomerEditState::requiredFields(const DeviceInfo &device) const {
    return device.tenantInfo.settings.requiredFieldsForCustomer(formData.customerType, formData.isDepartment());
}

QList<QString> CustomerEditState::preferredLanguageCodes() const {
    QList<QString> codes{QStringLiteral("en"), QStringLiteral("nb"), QStringLiteral("nn"), QStringLiteral("da"),
                         QStringLiteral("sv"), QStringLiteral("fi"), QStringLiteral("de")};
    const QString &initial = initialFormData.preferredLanguage;
    if (!initial.isEmpty() && !codes.contains(initial)) codes << initial;
    return codes;
}

bool CustomerEditState::hasTemplate(const QString &type) const {
    if (!templates.isComplete()) return false;
    for (const TransactionTemplateResponse &t : templates.value())
        if (t.type == type) return true;
    return false;
}

CustomerEditCubit::CustomerEditCubit(AccountingRepository &accountingRepository,
                                     ConsentRepository &consentRepository, CustomerRepository &customerRepository,
                                     CustomerFormData formData, NotificationRepository &notificationRepository,
                                     TemplateRepository &templateRepository, DeviceManager &deviceManager,
                                     CustomerEditOptions options, QObject *parent)
    : Cubit({}, parent), accounting_(accountingRepository), consents_(consentRepository),
      customers_(customerRepository), notifications_(notificationRepository), templates_(templateRepository),
      device_(deviceManager) {
    CustomerEditState initial;
    initial.formData = withLedgerNumber(formData, options.accountingConfig);
    initial.initialFormData = withLedgerNumber(options.initialFormData.value_or(formData), options.accountingConfig);
    if (options.accountingConfig) initial.accountingConfig = AsyncData<AccountingConfigs>::complete(*options.accountingConfig);
    initial.submitButtonText = options.submitButtonText;
    emit(std::move(initial));
    loading_ = SharedTask<void>(loadInitial());
}

const DeviceInfo &CustomerEditCubit::deviceInfo() const { return device_.deviceInfo(); }
bool CustomerEditCubit::canSave() const { return state().canSave(deviceInfo()); }
bool CustomerEditCubit::isMissingCompanyRegistryLookup() const {
    return state().isMissingCompanyRegistryLookup(deviceInfo());
}
CustomerRequiredFields CustomerEditCubit::requiredFields() const { return state().requiredFields(deviceInfo()); }

QCoro::Task<> CustomerEditCubit::loadInitial() {
    QPointer<CustomerEditCubit> self(this);
    const QString tenantUid = device_.tenantUid();
    {
        CustomerEditState s = state().next();
        s.consents = AsyncData<QList<ConsentSchema>>::inProgress();
        emit(std::move(s));
    }
    std::optional<ConsentListResponse> consents;
    std::exception_ptr failure;
    try {
        consents = co_await consents_.listConsents(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    {
        CustomerEditState s = state().next();
        s.consents = failure ? AsyncData<QList<ConsentSchema>>::failed(exceptionMessage(failure))
                             : AsyncData<QList<ConsentSchema>>::complete(consents->items);
        s.templates = AsyncData<QList<TransactionTemplateResponse>>::inProgress();
        emit(std::move(s));
    }
    failure = nullptr;
    std::optional<TransactionTemplateListResponse> templates;
    try {
        templates = co_await templates_.listTransactionTemplates(tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    CustomerEditState s = state().next();
    if (failure) {
        // The flags stay: without a template their check boxes cannot change them anyway.
        s.templates = AsyncData<QList<TransactionTemplateResponse>>::failed(exceptionMessage(failure));
    } else {
        s.templates = AsyncData<QList<TransactionTemplateResponse>>::complete(templates->items);
        if (s.formData.sendWelcomeEmail && !s.hasDefinedEmailTemplate()) s.formData.sendWelcomeEmail = false;
        if (s.formData.sendWelcomeSms && !s.hasDefinedSmsTemplate()) s.formData.sendWelcomeSms = false;
    }
    emit(std::move(s));
}

void CustomerEditCubit::change(const CustomerFormData::Changes &changes) {
    CustomerEditState s = state().next();
    s.formData = s.formData.copyWith(changes);
    emit(std::move(s));
}

void CustomerEditCubit::onCustomerTypeChanged(CustomerTypeENUM type) { change({.customerType = type}); }
void CustomerEditCubit::onFirstnameChanged(const QString &text) { change({.firstname = text}); }
void CustomerEditCubit::onLastnameChanged(const QString &text) { change({.lastname = text}); }
void CustomerEditCubit::onCompanyNameChanged(const QString &text) { change({.companyName = text}); }
void CustomerEditCubit::onVatNumberChanged(const QString &text) { change({.vatNumber = text}); }
void CustomerEditCubit::onEmailChanged(const QString &text) { change({.email = text}); }
void CustomerEditCubit::onMobileChanged(const QString &text) { change({.mobile = text}); }
void CustomerEditCubit::onAddressChanged(const QString &text) { change({.address = text}); }
void CustomerEditCubit::onPostalCodeChanged(const QString &text) { change({.postalCode = text}); }
void CustomerEditCubit::onCityChanged(const QString &text) { change({.city = text}); }
void CustomerEditCubit::onInternalNoteChanged(const QString &text) { change({.internalNote = text}); }
void CustomerEditCubit::onLedgerNumberChanged(const QString &text) { change({.ledgerNumber = text}); }
void CustomerEditCubit::onCountryChanged(const QString &countryCode) { change({.countryCode = countryCode}); }
void CustomerEditCubit::onPaymentTermsChanged(qint64 terms) { change({.paymentTerms = terms}); }
void CustomerEditCubit::onCreditLimitChanged(qint64 limit) { change({.creditLimit = limit}); }

void CustomerEditCubit::onCustomerGroupsChanged(const QList<CustomerGroup> &groups) {
    QList<QString> uids;
    for (const CustomerGroup &g : groups) uids << g.customerGroupUid;
    change({.customerGroupUids = uids});
}

void CustomerEditCubit::onPreferredLanguageChanged(const std::optional<QString> &code) {
    change({.preferredLanguage = code.value_or(QString())});
}

void CustomerEditCubit::onEhfEnabledChanged(bool enabled) {
    change({.ehf = toggled(state().formData.ehf, enabled)});
}

void CustomerEditCubit::onEhfAddressChanged(const QString &text) {
    const std::optional<CustomerEHF> &ehf = state().formData.ehf;
    if (!ehf || !ehf->enabled) return;
    change({.ehf = ehf->copyWith(std::nullopt, text.trimmed())});
}

void CustomerEditCubit::onSendWelcomeEmailChanged(std::optional<bool> value) {
    change({.sendWelcomeEmail = value.value_or(false)});
}
void CustomerEditCubit::onSendWelcomeSmsChanged(std::optional<bool> value) {
    change({.sendWelcomeSms = value.value_or(false)});
}

void CustomerEditCubit::onConsentStatusChanged(const QString &consentUid, const QString &source, bool status) {
    if (state().formData.isNew()) {
        QList<CustomerCreateConsentSchema> consents = state().formData.createConsents.value_or(QList<CustomerCreateConsentSchema>{});
        auto it = std::find_if(consents.begin(), consents.end(),
                               [&](const CustomerCreateConsentSchema &c) { return c.consentUid == consentUid; });
        // The first source stays: that is where the answer was first given.
        if (it != consents.end())
            *it = it->copyWith(status);
        else
            consents << CustomerCreateConsentSchema{consentUid, source, status};
        change({.createConsents = consents});
        return;
    }
    CustomerEditState s = state().next();
    const PendingConsentChange changed{consentUid, status, source};
    auto it = std::find_if(s.pendingConsentChanges.begin(), s.pendingConsentChanges.end(),
                           [&](const PendingConsentChange &c) { return c.consentUid == consentUid; });
    if (it != s.pendingConsentChanges.end())
        *it = changed;
    else
        s.pendingConsentChanges << changed;
    emit(std::move(s));
}

QCoro::Task<std::optional<ExistingCustomersFound>>
CustomerEditCubit::searchField(CustomerDuplicateFieldENUM field, QString value, QString editedUid) {
    const QString tenantUid = device_.tenantUid();
    const CustomerListResponse answer = co_await customers_.searchCustomers(true, value, tenantUid);
    QList<Customer> found = withoutEditedAndDepartments(answer.items, editedUid);
    if (field == CustomerDuplicateFieldENUM::email)
        found.removeIf([&](const Customer &c) { return c.email.compare(value, Qt::CaseInsensitive) != 0; });
    if (found.isEmpty()) co_return std::nullopt;
    co_return ExistingCustomersFound{found, field, value};
}

QCoro::Task<std::optional<ExistingCustomersFound>> CustomerEditCubit::findDuplicates(CustomerFormData form) {
    if (form.isDepartment()) co_return std::nullopt;
    const CustomerFormData initial = state().initialFormData;
    struct Check {
        CustomerDuplicateFieldENUM field;
        QString value;
        QString initialValue;
    };
    QList<Check> checks;
    if (form.isCompanyOrB2B()) {
        checks << Check{CustomerDuplicateFieldENUM::vatNumber, form.vatNumber, initial.vatNumber};
    } else {
        checks << Check{CustomerDuplicateFieldENUM::mobile, form.mobile, initial.mobile}
               << Check{CustomerDuplicateFieldENUM::email, form.email, initial.email};
    }
    for (const Check &check : checks) {
        const QString value = check.value.trimmed();
        if (value.isEmpty()) continue;
        // A stored customer's unchanged value was checked when it was stored.
        if (!form.isNew() && value == check.initialValue.trimmed()) continue;
        const std::optional<ExistingCustomersFound> found = co_await searchField(check.field, value, form.customerUid);
        if (found) co_return found;
    }
    co_return std::nullopt;
}

QCoro::Task<> CustomerEditCubit::onFormSubmitted(bool forceSubmit) {
    QPointer<CustomerEditCubit> self(this);
    co_await loading_.get();
    if (!self || isClosed()) co_return;
    if (state().newCustomer.isInProgress()) co_return;
    const CustomerFormData form = state().formData;
    const AppLocalizations &t = AppLocalizations::current();
    {
        CustomerEditState s = state().next();
        s.newCustomer = AsyncData<Customer>::inProgress();
        s.newCustomerMessage = form.isNew() ? t.creatingCustomer() : t.updatingCustomer();
        emit(std::move(s));
    }
    if (!forceSubmit) {
        std::optional<ExistingCustomersFound> found;
        std::exception_ptr failure;
        try {
            found = co_await findDuplicates(form);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure || found) {
            CustomerEditState s = state();
            s.newCustomerMessage.clear();
            s.existingCustomersFound = found;
            s.newCustomer = failure ? AsyncData<Customer>::failed(exceptionMessage(failure)) : AsyncData<Customer>::idle();
            emit(std::move(s));
            co_return;
        }
    }
    if (form.isNew())
        co_await createCustomer(form);
    else
        co_await updateCustomer(form);
}

void CustomerEditCubit::finishSave(AsyncData<Customer> outcome, bool clearPendingConsents) {
    CustomerEditState s = state().next();
    s.newCustomer = std::move(outcome);
    s.newCustomerMessage.clear();
    if (clearPendingConsents) s.pendingConsentChanges.clear();
    emit(std::move(s));
}

QCoro::Task<> CustomerEditCubit::createCustomer(CustomerFormData form) {
    QPointer<CustomerEditCubit> self(this);
    const QString tenantUid = device_.tenantUid();
    const CustomerCreate create = form.toCustomerCreate();
    std::optional<Customer> stored;
    std::exception_ptr failure;
    try {
        stored = co_await customers_.createCustomer(create, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        finishSave(AsyncData<Customer>::failed(exceptionMessage(failure)));
        co_return;
    }
    co_await sendWelcomeNotifications(*stored, form);
    if (!self) co_return;
    co_await updateLedgerNumber(stored->customerUid, form);
    if (!self) co_return;
    finishSave(AsyncData<Customer>::complete(*stored));
}

QCoro::Task<> CustomerEditCubit::updateCustomer(CustomerFormData form) {
    QPointer<CustomerEditCubit> self(this);
    const QString tenantUid = device_.tenantUid();
    co_await applyPendingConsentChanges(form.customerUid);
    if (!self) co_return;
    if (state().consentUpdateState.isError()) {
        finishSave(AsyncData<Customer>::failed(state().consentUpdateState.error.value_or(QString())));
        co_return;
    }
    const CustomerUpdate update = form.toCustomerUpdate(state().initialFormData.preferredLanguage);
    const QString customerUid = form.customerUid;
    std::optional<Customer> stored;
    std::exception_ptr failure;
    try {
        stored = co_await customers_.updateCustomer(update, customerUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        finishSave(AsyncData<Customer>::failed(exceptionMessage(failure)));
        co_return;
    }
    co_await updateLedgerNumber(stored->customerUid, form);
    if (!self) co_return;
    // Sent before the update: nothing is pending any more.
    finishSave(AsyncData<Customer>::complete(*stored), true);
}

QCoro::Task<> CustomerEditCubit::applyPendingConsentChanges(QString customerUid) {
    QPointer<CustomerEditCubit> self(this);
    const QList<PendingConsentChange> changes = state().pendingConsentChanges;
    if (changes.isEmpty()) co_return;
    const QString tenantUid = device_.tenantUid();
    {
        CustomerEditState s = state().next();
        s.consentUpdateState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::exception_ptr failure;
    // One after the other, in the order they were made.
    for (const PendingConsentChange &change : changes) {
        const CustomerConsentChangeSchema body{change.status, change.source};
        const QString consentUid = change.consentUid;
        try {
            co_await consents_.addConsentChangeForCustomer(body, consentUid, customerUid, tenantUid);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) break;
    }
    CustomerEditState s = state().next();
    s.consentUpdateState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(s));
}

QCoro::Task<> CustomerEditCubit::sendWelcomeNotifications(Customer customer, CustomerFormData form) {
    QPointer<CustomerEditCubit> self(this);
    const QString tenantUid = device_.tenantUid();
    const QString storeUid = device_.storeUid();
    {
        CustomerEditState s = state().next();
        s.sendNotificationsState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    QList<NotificationCreateRequest> requests;
    if (form.sendWelcomeEmail && !customer.email.isEmpty()) {
        NotificationCreateRequest r;
        r.messageType = MessageTypeENUM::email;
        r.recipient = customer.email;
        r.templateType = QStringLiteral("EMAIL_WELCOME_CUSTOMER");
        r.customerUid = customer.customerUid;
        requests << r;
    }
    if (form.sendWelcomeSms && !customer.mobile.isEmpty()) {
        NotificationCreateRequest r;
        r.messageType = MessageTypeENUM::sms;
        r.recipient = customer.mobile;
        r.templateType = QStringLiteral("SMS_WELCOME_CUSTOMER");
        r.customerUid = customer.customerUid;
        requests << r;
    }
    std::exception_ptr failure;
    // A failed e-mail leaves the SMS unsent.
    for (const NotificationCreateRequest &request : requests) {
        try {
            co_await notifications_.sendNotification(request, storeUid, tenantUid);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) break;
    }
    CustomerEditState s = state().next();
    if (failure) {
        const QString text = exceptionMessage(failure);
        developerLog(QStringLiteral("Failed to send welcome notifications: ") + text, logName);
        s.sendNotificationsState = AsyncState<>::failed(text);
    } else {
        s.sendNotificationsState = AsyncState<>::complete();
    }
    emit(std::move(s));
}

QCoro::Task<> CustomerEditCubit::updateLedgerNumber(QString customerUid, CustomerFormData form) {
    QPointer<CustomerEditCubit> self(this);
    // Empty stands for none, so "both empty" is the same as "equal".
    if (form.ledgerNumber == state().initialFormData.ledgerNumber) co_return;
    const QString tenantUid = device_.tenantUid();
    const QString storeUid = device_.storeUid();
    {
        CustomerEditState s = state().next();
        s.ledgerNumberUpdateState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const AccountingConfigs configs{form.ledgerNumber};
    std::exception_ptr failure;
    try {
        co_await accounting_.updateAccountingConfigCustomer(configs, customerUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    CustomerEditState s = state().next();
    if (failure) {
        const QString text = exceptionMessage(failure);
        developerLog(QStringLiteral("Failed to update customer ledger number: ") + text, logName);
        s.ledgerNumberUpdateState = AsyncState<>::failed(text);
    } else {
        s.ledgerNumberUpdateState = AsyncState<>::complete();
    }
    emit(std::move(s));
}

QCoro::Task<> CustomerEditCubit::onCompanyRegistryLookup() {
    QPointer<CustomerEditCubit> self(this);
    if (state().companyRegistryLookup.isInProgress()) co_return;
    const QString tenantUid = device_.tenantUid();
    const CustomerFormData form = state().formData;
    {
        CustomerEditState s = state().next();
        s.companyRegistryLookup = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::optional<ExistingCustomersFound> found;
    std::optional<CustomerListResponse> answer;
    std::exception_ptr failure;
    try {
        if (!form.vatNumber.isEmpty())
            found = co_await searchField(CustomerDuplicateFieldENUM::vatNumber, form.vatNumber, form.customerUid);
        if (!found) {
            // The country the pending form shows: its own, else the tenant's.
            const QString country =
                form.countryCode.isEmpty() ? deviceInfo().tenantInfo.countryCode : form.countryCode;
            const CompanyRegistryLookup lookup{form.vatNumber, country};
            answer = co_await customers_.companyRegistryLookup(lookup, tenantUid);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    CustomerEditState s = state().next();
    if (failure) {
        s.companyRegistryLookup = AsyncState<>::failed(exceptionMessage(failure));
    } else if (found) {
        s.companyRegistryLookup = AsyncState<>::idle();
        s.existingCustomersFound = found;
    } else if (answer->items.size() != 1) {
        s.companyRegistryLookup = AsyncState<>::failed(AppLocalizations::current().companyRegistryLookupNoResult());
    } else {
        // The register fills the company; what the form chose beside it (groups, consents,
        // welcome messages, ledger number, language) stays, and it stays a new customer.
        const Customer &c = answer->items.first();
        CustomerFormData &d = s.formData;
        take(d.companyName, c.companyName);
        take(d.firstname, c.firstname);
        take(d.lastname, c.lastname);
        take(d.vatNumber, c.vatNumber);
        take(d.address, c.address);
        take(d.postalCode, c.postalCode);
        take(d.city, c.city);
        take(d.countryCode, c.countryCode);
        take(d.email, c.email);
        take(d.mobile, c.mobile);
        take(d.externalId, c.externalId);
        s.companyRegistryLookup = AsyncState<>::complete();
    }
    emit(std::move(s));
}

} // namespace palvik

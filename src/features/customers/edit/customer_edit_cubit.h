// CustomerEditCubit: the state holder behind the customer form: the tenant's consents and
// message templates, the form contents beside the ones it started with, consent changes, the
// duplicate search, the company register lookup, the save with its welcome messages and ledger
// number. CustomerEditState is its state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/shared_task.h"
#include "data/models/accounting/accounting_configs.h"
#include "data/models/consent/consent_schema.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_required_fields.h"
#include "data/models/customer_group/customer_group.h"
#include "data/models/template/transaction_template_response.h"
#include "features/customers/form/customer_form_data.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AccountingRepository;
class ConsentRepository;
class CustomerRepository;
class DeviceManager;
class NotificationRepository;
class TemplateRepository;
struct DeviceInfo;

// A consent answer of a stored customer not sent yet.
struct PendingConsentChange {
    QString consentUid;
    bool status = false;
    QString source;

    bool operator==(const PendingConsentChange &) const = default;
};

struct CustomerEditState {
    CustomerFormData formData;
    // Never changes.
    CustomerFormData initialFormData;
    // One-shot: back to idle in every next().
    AsyncData<Customer> newCustomer;
    // The text shown while the save runs.
    QString newCustomerMessage;
    // One-shot: empty in every next().
    std::optional<ExistingCustomersFound> existingCustomersFound;
    AsyncData<AccountingConfigs> accountingConfig;
    AsyncData<QList<ConsentSchema>> consents;
    AsyncState<> consentUpdateState;
    QList<PendingConsentChange> pendingConsentChanges;
    AsyncState<> sendNotificationsState;
    AsyncState<> ledgerNumberUpdateState;
    AsyncData<QList<TransactionTemplateResponse>> templates;
    AsyncState<> companyRegistryLookup;
    std::optional<QString> submitButtonText;

    // A copy with the save and the duplicates back at their start.
    CustomerEditState next() const;

    bool hasChanges() const { return formData != initialFormData || !pendingConsentChanges.isEmpty(); }
    bool canSave(const DeviceInfo &device) const;
    bool isMissingCompanyRegistryLookup(const DeviceInfo &device) const;
    bool isFormReady() const { return formData.isNew() || !accountingConfig.isInProgress(); }
    CustomerRequiredFields requiredFields(const DeviceInfo &device) const;
    QList<QString> preferredLanguageCodes() const;
    bool hasDefinedEmailTemplate() const { return hasTemplate(QStringLiteral("EMAIL_WELCOME_CUSTOMER")); }
    bool hasDefinedSmsTemplate() const { return hasTemplate(QStringLiteral("SMS_WELCOME_CUSTOMER")); }
    bool hasTemplate(const QString &type) const;

    bool operator==(const CustomerEditState &) const = default;
};

struct CustomerEditOptions {
    std::optional<AccountingConfigs> accountingConfig;
    std::optional<CustomerFormData> initialFormData;
    std::optional<QString> submitButtonText;
};

class CustomerEditCubit : public Cubit<CustomerEditState> {
    Q_OBJECT
public:
    // Starts reading the consents and templates at once. The device manager gives the tenant,
    // the store and the tenant's extensions and settings.
    CustomerEditCubit(AccountingRepository &accountingRepository, ConsentRepository &consentRepository,
                      CustomerRepository &customerRepository, CustomerFormData formData,
                      NotificationRepository &notificationRepository, TemplateRepository &templateRepository,
                      DeviceManager &deviceManager, CustomerEditOptions options = {}, QObject *parent = nullptr);

    const DeviceInfo &deviceInfo() const;
    bool canSave() const;
    bool isMissingCompanyRegistryLookup() const;
    CustomerRequiredFields requiredFields() const;

    void onCustomerTypeChanged(CustomerTypeENUM type);
    void onFirstnameChanged(const QString &text);
    void onLastnameChanged(const QString &text);
    void onCompanyNameChanged(const QString &text);
    void onVatNumberChanged(const QString &text);
    void onEmailChanged(const QString &text);
    void onMobileChanged(const QString &text);
    void onAddressChanged(const QString &text);
    void onPostalCodeChanged(const QString &text);
    void onCityChanged(const QString &text);
    void onInternalNoteChanged(const QString &text);
    void onLedgerNumberChanged(const QString &text);
    void onCountryChanged(const QString &countryCode);
    void onPaymentTermsChanged(qint64 terms);
    // Hundredths.
    void onCreditLimitChanged(qint64 limit);
    void onCustomerGroupsChanged(const QList<CustomerGroup> &groups);
    void onPreferredLanguageChanged(const std::optional<QString> &code);
    void onEhfEnabledChanged(bool enabled);
    void onEhfAddressChanged(const QString &text);
    void onSendWelcomeEmailChanged(std::optional<bool> value);
    void onSendWelcomeSmsChanged(std::optional<bool> value);

    void onConsentStatusChanged(const QString &consentUid, const QString &source, bool status);
    QCoro::Task<> onCompanyRegistryLookup();
    // forceSubmit skips the duplicate search (the user saw the duplicates and goes on).
    QCoro::Task<> onFormSubmitted(bool forceSubmit = false);

    // Done once the consents and templates have been read (or failed).
    QCoro::Task<> initialLoading() const { return loading_.get(); }

private:
    void change(const CustomerFormData::Changes &changes);
    QCoro::Task<> loadInitial();
    QCoro::Task<std::optional<ExistingCustomersFound>> findDuplicates(CustomerFormData form);
    QCoro::Task<std::optional<ExistingCustomersFound>> searchField(CustomerDuplicateFieldENUM field, QString value,
                                                                   QString editedUid);
    // The save's end: its outcome seen once.
    void finishSave(AsyncData<Customer> outcome, bool clearPendingConsents = false);
    QCoro::Task<> createCustomer(CustomerFormData form);
    QCoro::Task<> updateCustomer(CustomerFormData form);
    QCoro::Task<> sendWelcomeNotifications(Customer customer, CustomerFormData form);
    QCoro::Task<> updateLedgerNumber(QString customerUid, CustomerFormData form);
    QCoro::Task<> applyPendingConsentChanges(QString customerUid);

    AccountingRepository &accounting_;
    ConsentRepository &consents_;
    CustomerRepository &customers_;
    NotificationRepository &notifications_;
    TemplateRepository &templates_;
    DeviceManager &device_;
    SharedTask<void> loading_;
};

} // namespace palvik

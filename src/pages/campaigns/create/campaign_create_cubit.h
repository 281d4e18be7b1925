// CampaignCreateCubit: a new campaign. The stores and customer groups to choose from are read
// side by side; the form holds what was typed and chosen, and onSubmitted sends one create.
// CampaignCreateFormData is the form, CampaignCreateState the whole state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"
#include "core/time_of_day.h"
#include "data/models/campaign/campaign.h"
#include "data/models/campaign/campaign_create.h"
#include "data/models/customer_group/customer_group.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/price/pricelist.h"
#include "data/models/store/store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CampaignRepository;
class CustomerGroupRepository;
class StoreRepository;

// The bounds a new campaign starts with, as local date-times: 00:00:00 today and 23:59:59 on the
// local day 30 days (of 24 hours) on. Taken from the time source whenever a dialog opens, so a
// till that runs for days offers the current day.
struct CampaignCreateDefaultDates {
    DateTime validFrom;
    DateTime validTo;

    static CampaignCreateDefaultDates now();
    bool operator==(const CampaignCreateDefaultDates &) const = default;
};

struct CampaignCreateFormData {
    // Both as typed, not trimmed.
    QString name;
    QString displayName;
    // Local date-times; none stands for the default bound.
    std::optional<DateTime> validFromDate;
    std::optional<DateTime> validToDate;
    std::optional<CampaignTypeENUM> campaignType;
    // Only chosen for the campaign type; kept when the type changes.
    std::optional<CampaignDiscountTypeENUM> discountType;
    std::optional<QString> pricelistUid;
    // Trimmed; none for a blank input.
    std::optional<QString> campaignCode;
    std::optional<QString> customerGroupUid;
    QList<QString> storeUids;

    // The request: both bounds in UTC, qualified products when no discount type was chosen.
    // Throws NullValueError when a bound or the type is missing.
    CampaignCreate toCampaignCreate() const;

    bool operator==(const CampaignCreateFormData &) const = default;
};

struct CampaignCreateState {
    AsyncData<QList<Store>> storesData;
    AsyncData<QList<CustomerGroup>> customerGroupsData;
    CampaignCreateFormData formData;
    AsyncState<Campaign> createCampaignState;

    // The data and the form kept, the creation back to idle.
    CampaignCreateState next() const { return {storesData, customerGroupsData, formData, {}}; }

    bool operator==(const CampaignCreateState &) const = default;
};

class CampaignCreateCubit : public Cubit<CampaignCreateState> {
    Q_OBJECT
public:
    // The form starts with the device's own store; onInit starts at once.
    CampaignCreateCubit(CampaignRepository &campaigns, StoreRepository &stores, CustomerGroupRepository &groups,
                        QObject *parent = nullptr);

    const CampaignCreateDefaultDates &defaults() const { return defaults_; }

    // Also the retry of the error views; sets nothing in progress first.
    QCoro::Task<> onInit();
    void onNameChanged(const QString &text);
    void onDisplayNameChanged(const QString &text);
    void onCampaignTypeChanged(CampaignTypeENUM type);
    void onDiscountTypeChanged(CampaignDiscountTypeENUM type);
    void onPricelistChanged(const Pricelist &pricelist);
    void onStoreUidsChanged(const QList<QString> &storeUids);
    void onCampaignCodeChanged(const QString &text);
    void onCustomerGroupChanged(const std::optional<CustomerGroup> &group);
    // A local date at 00:00; the time of day of the current bound is kept.
    void onValidFromDateChanged(const DateTime &date);
    void onValidFromTimeOfDayChanged(const TimeOfDay &time);
    void onValidToDateChanged(const DateTime &date);
    void onValidToTimeOfDayChanged(const TimeOfDay &time);
    // Ignored while a creation runs. A creation whose answer was lost is looked for before it
    // counts as failed, so a second press does not make a second campaign.
    QCoro::Task<> onSubmitted();

private:
    void onFormDataChanged(const std::function<void(CampaignCreateFormData &)> &change);

    CampaignRepository &campaigns_;
    StoreRepository &stores_;
    CustomerGroupRepository &groups_;
    CampaignCreateDefaultDates defaults_;
};

} // namespace palvik

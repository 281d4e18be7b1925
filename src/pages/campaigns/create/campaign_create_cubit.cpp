// Creating a campaign.
#include "pages/campaigns/create/campaign_create_cubit.h"

#include "api/device_context.h"
#include "core/app_exception.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "core/write_outcome.h"
#include "data/models/campaign/campaign_search.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/customer_group_repository.h"
#include "data/repository/store_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

constexpr qint64 kDefaultLengthSeconds = 2592000;

// The local date-time on date's local day at the given clock reading; the nearest valid reading
// on a day whose clock skips it.
DateTime localAt(const DateTime &date, int hour, int minute, int second) {
    const DateTime::Fields day = date.toLocal().fields();
    DateTime::Fields f{day.year, day.month, day.day, hour, minute, second, 0};
    if (auto at = DateTime::fromFields(f, false)) return *at;
    return DateTime::fromQDateTime(QDateTime(QDate(day.year, day.month, day.day), QTime(hour, minute, second)));
}

// A created campaign is the one with everything that was sent.
bool isTheCreated(const Campaign &c, const CampaignCreate &sent) {
    return c.name == sent.name && c.displayName == sent.displayName && c.type == sent.type &&
           c.validFrom.isAtSameMomentAs(sent.validFrom) && c.validTo.isAtSameMomentAs(sent.validTo) &&
           c.campaignCode == sent.campaignCode.value_or(QString());
}

} // namespace

CampaignCreateDefaultDates CampaignCreateDefaultDates::now() {
    const DateTime now = TimeSource::current().now();
    return {localAt(now, 0, 0, 0), localAt(now.addSeconds(kDefaultLengthSeconds), 23, 59, 59)};
}

CampaignCreate CampaignCreateFormData::toCampaignCreate() const {
    if (!validFromDate || !validToDate || !campaignType)
        throw NullValueError(QStringLiteral("A campaign needs its type and both bounds"));
    CampaignCreate create;
    create.name = name;
    create.displayName = displayName;
    create.validFrom = validFromDate->toUtc();
    create.validTo = validToDate->toUtc();
    create.type = *campaignType;
    create.discountType = discountType.value_or(CampaignDiscountTypeENUM::qualifiedProduct);
    create.storeUids = storeUids;
    create.pricelistUid = pricelistUid;
    create.campaignCode = campaignCode;
    create.customerGroupUid = customerGroupUid;
    return create;
}

CampaignCreateCubit::CampaignCreateCubit(CampaignRepository &campaigns, StoreRepository &stores,
                                         CustomerGroupRepository &groups, QObject *parent)
    : Cubit(CampaignCreateState{}, parent), campaigns_(campaigns), stores_(stores), groups_(groups),
      defaults_(CampaignCreateDefaultDates::now()) {
    CampaignCreateState first = state();
    try {
        if (const DeviceContext *device = DeviceContext::current()) first.formData.storeUids = {device->storeUid()};
    } catch (...) {
        // No device information yet: no store to start with.
    }
    emit(std::move(first));
    onInit();
}

QCoro::Task<> CampaignCreateCubit::onInit() {
    QPointer self(this);
    std::optional<QList<Store>> stores;
    std::optional<QList<CustomerGroup>> groups;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        const std::optional<QString> byName = QStringLiteral("name");
        // Both run at once; all the stores, so none is missing from the choice.
        QCoro::Task<QList<Store>> storesRead = stores_.listAllStores(tenantUid, byName);
        QCoro::Task<CustomerGroupListResponse> groupsRead =
            groups_.listCustomerGroups(tenantUid, std::nullopt, std::nullopt, byName);
        try {
            stores = co_await std::move(storesRead);
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            const CustomerGroupListResponse answer = co_await std::move(groupsRead);
            groups = answer.items;
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure) {
        CampaignCreateState s = state().next();
        const QString text = exceptionMessage(failure);
        s.storesData = AsyncData<QList<Store>>::failed(text);
        s.customerGroupsData = AsyncData<QList<CustomerGroup>>::failed(text);
        emit(std::move(s));
        co_return;
    }
    CampaignCreateState withStores = state().next();
    withStores.storesData = AsyncData<QList<Store>>::complete(std::move(*stores));
    emit(std::move(withStores));
    CampaignCreateState withGroups = state().next();
    withGroups.customerGroupsData = AsyncData<QList<CustomerGroup>>::complete(std::move(*groups));
    emit(std::move(withGroups));
}

void CampaignCreateCubit::onFormDataChanged(const std::function<void(CampaignCreateFormData &)> &change) {
    CampaignCreateState s = state().next();
    change(s.formData);
    emit(std::move(s));
}

void CampaignCreateCubit::onNameChanged(const QString &text) {
    onFormDataChanged([&](CampaignCreateFormData &f) { f.name = text; });
}

void CampaignCreateCubit::onDisplayNameChanged(const QString &text) {
    onFormDataChanged([&](CampaignCreateFormData &f) { f.displayName = text; });
}

void CampaignCreateCubit::onCampaignTypeChanged(CampaignTypeENUM type) {
    onFormDataChanged([&](CampaignCreateFormData &f) { f.campaignType = type; });
}

void CampaignCreateCubit::onDiscountTypeChanged(CampaignDiscountTypeENUM type) {
    onFormDataChanged([&](CampaignCreateFormData &f) { f.discountType = type; });
}

void CampaignCreateCubit::onPricelistChanged(const Pricelist &pricelist) {
    onFormDataChanged([&](CampaignCreateFormData &f) { f.pricelistUid = pricelist.pricelistUid; });
}

void CampaignCreateCubit::onStoreUidsChanged(const QList<QString> &storeUids) {
    onFormDataChanged([&](CampaignCreateFormData &f) { f.storeUids = storeUids; });
}

void CampaignCreateCubit::onCampaignCodeChanged(const QString &text) {
    onFormDataChanged([&](CampaignCreateFormData &f) {
        const QString code = text.trimmed();
        f.campaignCode = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    });
}

void CampaignCreateCubit::onCustomerGroupChanged(const std::optional<CustomerGroup> &group) {
    onFormDataChanged([&](CampaignCreateFormData &f) {
        f.customerGroupUid = group ? std::optional<QString>(group->customerGroupUid) : std::nullopt;
    });
}

void CampaignCreateCubit::onValidFromDateChanged(const DateTime &date) {
    onFormDataChanged([&](CampaignCreateFormData &f) {
        const DateTime::Fields time = f.validFromDate.value_or(defaults_.validFrom).toLocal().fields();
        f.validFromDate = localAt(date, time.hour, time.minute, 0);
    });
}

void CampaignCreateCubit::onValidFromTimeOfDayChanged(const TimeOfDay &time) {
    onFormDataChanged([&](CampaignCreateFormData &f) {
        f.validFromDate = localAt(f.validFromDate.value_or(defaults_.validFrom), time.hour, time.minute, 0);
    });
}

void CampaignCreateCubit::onValidToDateChanged(const DateTime &date) {
    onFormDataChanged([&](CampaignCreateFormData &f) {
        const DateTime::Fields time = f.validToDate.value_or(defaults_.validTo).toLocal().fields();
        f.validToDate = localAt(date, time.hour, time.minute, 0);
    });
}

void CampaignCreateCubit::onValidToTimeOfDayChanged(const TimeOfDay &time) {
    onFormDataChanged([&](CampaignCreateFormData &f) {
        f.validToDate = localAt(f.validToDate.value_or(defaults_.validTo), time.hour, time.minute, 0);
    });
}

QCoro::Task<> CampaignCreateCubit::onSubmitted() {
    if (state().createCampaignState.isInProgress()) co_return;
    QPointer self(this);
    CampaignCreateState working = state().next();
    working.createCampaignState = AsyncState<Campaign>::inProgress();
    emit(std::move(working));
    CampaignCreateFormData form = state().formData;
    if (!form.validFromDate) form.validFromDate = defaults_.validFrom;
    if (!form.validToDate) form.validToDate = defaults_.validTo;
    std::optional<Campaign> created;
    std::optional<CampaignCreate> sent;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        sent = form.toCampaignCreate();
        tenantUid = requireDeviceContext().tenantUid();
        created = co_await campaigns_.createCampaign(*sent, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!created && sent && isWriteOutcomeUnknown(failure)) {
        // The answer was lost: the campaign may be there. A second press must not make another.
        try {
            CampaignSearch search;
            search.query = sent->name;
            const CampaignListResponse found = co_await campaigns_.searchForCampaigns(search, tenantUid);
            for (const Campaign &c : found.items)
                if (isTheCreated(c, *sent)) created = c;
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
    }
    CampaignCreateState done = state().next();
    done.createCampaignState = created ? AsyncState<Campaign>::complete(*created)
                                       : AsyncState<Campaign>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

} // namespace palvik

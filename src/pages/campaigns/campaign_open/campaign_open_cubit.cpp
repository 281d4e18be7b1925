// Reading and changing one campaign.
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/models/campaign/campaign_set_selection_request.h"
#include "data/models/campaign/campaign_update.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/store_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

using Inclusion = CampaignSelectionItemInclusionENUM;
using ItemType = CampaignSelectionItemTypeENUM;

// A request with only the list of that type set.
CampaignProductSelectionRequest onlyOf(ItemType type, QList<QString> uids) {
    CampaignProductSelectionRequest r;
    switch (type) {
    case ItemType::product:
        r.productUids = std::move(uids);
        break;
    case ItemType::brand:
        r.brandUids = std::move(uids);
        break;
    case ItemType::productGroup:
        r.productGroupUids = std::move(uids);
        break;
    }
    return r;
}

} // namespace

CampaignOpenCubit::CampaignOpenCubit(CampaignRepository &campaigns, ProductGroupRepository &productGroups,
                                     StoreRepository &stores, QString campaignUid, QObject *parent)
    : Cubit(CampaignOpenState{}, parent), campaigns_(campaigns), productGroups_(productGroups), stores_(stores),
      campaignUid_(std::move(campaignUid)) {
    onInit();
}

bool CampaignOpenCubit::isBusy() const {
    const CampaignOpenState &s = state();
    return s.productCreateSelectionState.isInProgress() || s.productDeleteIncludeSelectionState.isInProgress() ||
           s.campaignDetailsUpdateState.isInProgress() || s.campaignDeleteState.isInProgress() ||
           s.campaignUpdateStatusState.isInProgress();
}

QCoro::Task<> CampaignOpenCubit::onInit() {
    QPointer self(this);
    CampaignOpenState loading = state().next();
    loading.campaignData = AsyncData<Campaign>::inProgress();
    emit(std::move(loading));
    std::optional<Campaign> campaign;
    std::optional<QList<ProductGroup>> groups;
    std::optional<QList<Store>> stores;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        campaign = co_await campaigns_.getCampaign(campaignUid_, tenantUid);
        if (!self || isClosed()) co_return;
        groups = co_await productGroups_.listAllProductGroups(tenantUid);
        if (!self || isClosed()) co_return;
        // Every page: a store left out of the choice would be dropped when the stores are saved.
        const std::optional<QString> byName = QStringLiteral("name");
        stores = co_await stores_.listAllStores(tenantUid, byName);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    CampaignOpenState done = state().next();
    if (failure) {
        done.campaignData = AsyncData<Campaign>::failed(exceptionMessage(failure));
    } else {
        done.campaignData = AsyncData<Campaign>::complete(std::move(*campaign));
        done.productGroupsData = AsyncData<QList<ProductGroup>>::complete(std::move(*groups));
        done.storesData = AsyncData<QList<Store>>::complete(std::move(*stores));
    }
    emit(std::move(done));
}

QCoro::Task<std::optional<Campaign>> CampaignOpenCubit::reread(const std::exception_ptr &failure,
                                                               const QString &tenantUid) {
    if (!isWriteOutcomeUnknown(failure) || tenantUid.isEmpty()) co_return std::nullopt;
    try {
        co_return co_await campaigns_.getCampaign(campaignUid_, tenantUid);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> CampaignOpenCubit::updateStatus(CampaignStatusENUM status, std::optional<DateTime> validFrom,
                                              std::optional<DateTime> validTo) {
    if (isBusy()) co_return;
    QPointer self(this);
    CampaignOpenState working = state().next();
    working.campaignUpdateStatusState = AsyncState<CampaignStatusENUM>::inProgress();
    emit(std::move(working));
    CampaignUpdate update;
    update.status = status;
    if (validFrom) update.validFrom = validFrom->toUtc();
    if (validTo) update.validTo = validTo->toUtc();
    std::optional<Campaign> updated;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        updated = co_await campaigns_.updateCampaign(campaignUid_, tenantUid, update);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    std::optional<Campaign> fresh;
    if (!updated) {
        fresh = co_await reread(failure, tenantUid);
        if (!self || isClosed()) co_return;
    }
    CampaignOpenState done = state().next();
    if (updated) {
        done.campaignData = AsyncData<Campaign>::complete(std::move(*updated));
        done.campaignUpdateStatusState = AsyncState<CampaignStatusENUM>::complete(status);
    } else {
        if (fresh) done.campaignData = AsyncData<Campaign>::complete(std::move(*fresh));
        done.campaignUpdateStatusState = AsyncState<CampaignStatusENUM>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> CampaignOpenCubit::onCampaignActivated(std::optional<DateTime> validFrom,
                                                     std::optional<DateTime> validTo) {
    return updateStatus(CampaignStatusENUM::active, validFrom, validTo);
}

QCoro::Task<> CampaignOpenCubit::onCampaignDeactivated() {
    return updateStatus(CampaignStatusENUM::new_, std::nullopt, std::nullopt);
}

QCoro::Task<> CampaignOpenCubit::onCampaignClosed() {
    return updateStatus(CampaignStatusENUM::closed, std::nullopt, std::nullopt);
}

QCoro::Task<> CampaignOpenCubit::onCampaignDeleted() {
    if (isBusy()) co_return;
    QPointer self(this);
    CampaignOpenState working = state().next();
    working.campaignDeleteState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        co_await campaigns_.deleteCampaign(campaignUid_, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    CampaignOpenState done = state().next();
    // A lost answer to a delete that went through: asking again gets "not there", which is done.
    done.campaignDeleteState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(done));
}

void CampaignOpenCubit::onCampaignUpdated(const Campaign &campaign) {
    CampaignOpenState s = state().next();
    s.campaignData = AsyncData<Campaign>::complete(campaign);
    emit(std::move(s));
}

QCoro::Task<> CampaignOpenCubit::updateDetails(CampaignUpdate update) {
    if (isBusy()) co_return;
    QPointer self(this);
    CampaignOpenState working = state().next();
    working.campaignDetailsUpdateState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::optional<Campaign> updated;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        updated = co_await campaigns_.updateCampaign(campaignUid_, tenantUid, update);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    std::optional<Campaign> fresh;
    if (!updated) {
        fresh = co_await reread(failure, tenantUid);
        if (!self || isClosed()) co_return;
    }
    CampaignOpenState done = state().next();
    if (updated) {
        done.campaignData = AsyncData<Campaign>::complete(std::move(*updated));
        done.campaignDetailsUpdateState = AsyncState<>::complete();
    } else {
        if (fresh) done.campaignData = AsyncData<Campaign>::complete(std::move(*fresh));
        done.campaignDetailsUpdateState = AsyncState<>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> CampaignOpenCubit::onStoreUidsChanged(QList<QString> storeUids) {
    CampaignUpdate update;
    update.storeUids = std::move(storeUids);
    return updateDetails(std::move(update));
}

QCoro::Task<> CampaignOpenCubit::onCampaignNameUpdated(QString displayName, QString name) {
    CampaignUpdate update;
    update.name = std::move(name);
    update.displayName = std::move(displayName);
    return updateDetails(std::move(update));
}

QCoro::Task<> CampaignOpenCubit::onValidDateRangeChanged(DateTime validFrom, DateTime validTo) {
    CampaignUpdate update;
    update.validFrom = validFrom.toUtc();
    update.validTo = validTo.toUtc();
    return updateDetails(std::move(update));
}

QCoro::Task<> CampaignOpenCubit::updateSelectionCreate(std::optional<CampaignProductSelectionRequest> include,
                                                       std::optional<CampaignProductSelectionRequest> exclude) {
    CampaignSetSelectionRequest request;
    request.create = CampaignSelectionRequest{std::move(include), std::move(exclude)};
    return writeSelection(std::move(request), &CampaignOpenState::productCreateSelectionState, false);
}

QCoro::Task<> CampaignOpenCubit::updateSelectionDelete(std::optional<CampaignProductSelectionRequest> include,
                                                       std::optional<CampaignProductSelectionRequest> exclude) {
    CampaignSetSelectionRequest request;
    request.delete_ = CampaignSelectionRequest{std::move(include), std::move(exclude)};
    return writeSelection(std::move(request), &CampaignOpenState::productDeleteIncludeSelectionState, true);
}

// One selection write with its progress in `progress`; a lost or refused answer re-reads the
// campaign, so what is shown is what the backend holds, and nothing is sent again.
QCoro::Task<> CampaignOpenCubit::writeSelection(CampaignSetSelectionRequest request,
                                                AsyncState<> CampaignOpenState::*progress, bool clearTicks) {
    QPointer self(this);
    CampaignOpenState working = state().next();
    working.*progress = AsyncState<>::inProgress();
    emit(std::move(working));
    std::optional<Campaign> updated;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        updated = co_await campaigns_.setSelectionsOnCampaign(campaignUid_, request, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    std::optional<Campaign> fresh;
    if (!updated) {
        fresh = co_await reread(failure, tenantUid);
        if (!self || isClosed()) co_return;
    }
    CampaignOpenState done = state().next();
    if (updated) {
        done.campaignData = AsyncData<Campaign>::complete(std::move(*updated));
        done.*progress = AsyncState<>::complete();
        if (clearTicks) done.selectedCampaignSelectionItems.clear();
    } else {
        if (fresh) done.campaignData = AsyncData<Campaign>::complete(std::move(*fresh));
        done.*progress = AsyncState<>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> CampaignOpenCubit::onAddItemsToCampaignSelection(CampaignSelectionItemInclusionENUM inclusion,
                                                               CampaignSelectionItemTypeENUM type, QList<QString> uids) {
    if (isBusy() || !state().campaignData.data) co_return;
    const bool include = inclusion == Inclusion::include;
    const auto sides = [include](CampaignProductSelectionRequest part)
        -> std::pair<std::optional<CampaignProductSelectionRequest>, std::optional<CampaignProductSelectionRequest>> {
        if (include) return {std::move(part), std::nullopt};
        return {std::nullopt, std::move(part)};
    };
    if (type != ItemType::productGroup) {
        auto parts = sides(onlyOf(type, std::move(uids)));
        co_await updateSelectionCreate(std::move(parts.first), std::move(parts.second));
        co_return;
    }
    const QList<QString> current =
        include ? state().includedProductGroupUids() : state().excludedProductGroupUids();
    QList<QString> toAdd, toRemove;
    for (const QString &uid : uids)
        if (!current.contains(uid) && !toAdd.contains(uid)) toAdd << uid;
    for (const QString &uid : current)
        if (!uids.contains(uid)) toRemove << uid;
    QPointer self(this);
    if (!toAdd.isEmpty()) {
        auto parts = sides(onlyOf(ItemType::productGroup, toAdd));
        co_await updateSelectionCreate(std::move(parts.first), std::move(parts.second));
        if (!self || isClosed()) co_return;
    }
    if (!toRemove.isEmpty()) {
        auto parts = sides(onlyOf(ItemType::productGroup, toRemove));
        co_await updateSelectionDelete(std::move(parts.first), std::move(parts.second));
    }
}

QCoro::Task<> CampaignOpenCubit::onDeleteItemFromIncludedSelection(CampaignSelectionItemModel item) {
    if (isBusy()) co_return;
    std::optional<CampaignProductSelectionRequest> include, exclude;
    (item.inclusion == Inclusion::include ? include : exclude) = onlyOf(item.type, {item.uid});
    co_await updateSelectionDelete(std::move(include), std::move(exclude));
}

QCoro::Task<> CampaignOpenCubit::onDeleteSelectedItemsFromSelection() {
    if (isBusy()) co_return;
    const auto partOf = [this](Inclusion inclusion) {
        CampaignProductSelectionRequest part{QList<QString>{}, QList<QString>{}, QList<QString>{}};
        for (const CampaignSelectionItemModel &item : state().selectedCampaignSelectionItems) {
            if (item.inclusion != inclusion) continue;
            switch (item.type) {
            case ItemType::product:
                part.productUids->append(item.uid);
                break;
            case ItemType::brand:
                part.brandUids->append(item.uid);
                break;
            case ItemType::productGroup:
                part.productGroupUids->append(item.uid);
                break;
            }
        }
        return part;
    };
    std::optional<CampaignProductSelectionRequest> include = partOf(Inclusion::include);
    std::optional<CampaignProductSelectionRequest> exclude = partOf(Inclusion::exclude);
    co_await updateSelectionDelete(std::move(include), std::move(exclude));
}

void CampaignOpenCubit::onSelectionItemSelectionToggled(const CampaignSelectionItemModel &item) {
    CampaignOpenState s = state().next();
    if (s.isCampaignSelectionItemSelected(item))
        s.selectedCampaignSelectionItems.removeIf([&](const CampaignSelectionItemModel &t) { return t.uid == item.uid; });
    else
        s.selectedCampaignSelectionItems << item;
    emit(std::move(s));
}

void CampaignOpenCubit::onSelectionItemSelectionAllToggled() {
    CampaignOpenState s = state().next();
    if (s.isAllCampaignSelectionItemsSelected())
        s.selectedCampaignSelectionItems.clear();
    else
        s.selectedCampaignSelectionItems = s.campaignSelectionItems();
    emit(std::move(s));
}

} // namespace palvik

// CampaignOpenCubit: one campaign in the campaign dialog. It reads the campaign, then every
// product group and every store of the tenant, and makes every change of the campaign: its
// status, its details (names, validity period, stores), its deletion and its selection of
// products, brands and product groups.
#pragma once

#include "core/cubit.h"
#include "data/models/campaign/campaign_set_selection_request.h"
#include "pages/campaigns/campaign_open/campaign_open_state.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CampaignRepository;
class ProductGroupRepository;
class StoreRepository;
struct CampaignProductSelectionRequest;
struct CampaignUpdate;

class CampaignOpenCubit : public Cubit<CampaignOpenState> {
    Q_OBJECT
public:
    // Starts onInit.
    CampaignOpenCubit(CampaignRepository &campaigns, ProductGroupRepository &productGroups, StoreRepository &stores,
                      QString campaignUid, QObject *parent = nullptr);

    const QString &campaignUid() const { return campaignUid_; }

    // The campaign, the product groups and the stores, one after the other; a failure keeps
    // the groups and stores read before.
    QCoro::Task<> onInit();

    // Each bound is sent, in UTC, only when given.
    QCoro::Task<> onCampaignActivated(std::optional<DateTime> validFrom, std::optional<DateTime> validTo);
    QCoro::Task<> onCampaignDeactivated();
    QCoro::Task<> onCampaignClosed();
    QCoro::Task<> onCampaignDeleted();
    // No request: the campaign another screen has written.
    void onCampaignUpdated(const Campaign &campaign);
    QCoro::Task<> onStoreUidsChanged(QList<QString> storeUids);
    QCoro::Task<> onCampaignNameUpdated(QString displayName, QString name);
    QCoro::Task<> onValidDateRangeChanged(DateTime validFrom, DateTime validTo);

    // Products and brands are added; product groups become the given set for that inclusion:
    // the new ones are added, then, after that answer, the missing ones removed.
    QCoro::Task<> onAddItemsToCampaignSelection(CampaignSelectionItemInclusionENUM inclusion,
                                                CampaignSelectionItemTypeENUM type, QList<QString> uids);
    // Included or excluded alike.
    QCoro::Task<> onDeleteItemFromIncludedSelection(CampaignSelectionItemModel item);
    // Every ticked row in one request, all three lists of both sides present.
    QCoro::Task<> onDeleteSelectedItemsFromSelection();
    void onSelectionItemSelectionToggled(const CampaignSelectionItemModel &item);
    void onSelectionItemSelectionAllToggled();

private:
    // A change is already running (the dialog's overlay should have stopped the second).
    bool isBusy() const;
    QCoro::Task<> updateStatus(CampaignStatusENUM status, std::optional<DateTime> validFrom,
                               std::optional<DateTime> validTo);
    QCoro::Task<> updateDetails(CampaignUpdate update);
    QCoro::Task<> updateSelectionCreate(std::optional<CampaignProductSelectionRequest> include,
                                        std::optional<CampaignProductSelectionRequest> exclude);
    QCoro::Task<> updateSelectionDelete(std::optional<CampaignProductSelectionRequest> include,
                                        std::optional<CampaignProductSelectionRequest> exclude);
    // After a write whose answer was lost: the campaign as the backend has it now, when it
    // answers, so nothing is sent again on the strength of a stale picture.
    QCoro::Task<> writeSelection(CampaignSetSelectionRequest request, AsyncState<> CampaignOpenState::*progress,
                                 bool clearTicks);
    QCoro::Task<std::optional<Campaign>> reread(const std::exception_ptr &failure, const QString &tenantUid);

    CampaignRepository &campaigns_;
    ProductGroupRepository &productGroups_;
    StoreRepository &stores_;
    QString campaignUid_;
};

} // namespace palvik

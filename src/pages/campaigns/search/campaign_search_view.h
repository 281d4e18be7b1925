// CampaignSearchView: the tenant's campaigns in the scrolling search list, under the active
// preset, with the filter panel, Create new (Ctrl+N) and a row per campaign that opens it; the
// list is read again whenever a campaign dialog or the creation closes.
#pragma once

#include "pages/campaigns/search/campaign_infinite_pagination_cubit.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

class CampaignSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = CampaignInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<Campaign, CampaignListResponse, CampaignSearchFilter, Cubit>;

    // Throws AppException without an application scope above the parent.
    explicit CampaignSearchView(QWidget *parent);
    ~CampaignSearchView() override;

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

    // Each completes once the dialogs it opened have closed and the search was asked again.
    QCoro::Task<> onOpenCampaign(QWidget *context, QString campaignUid);
    QCoro::Task<> onOpenCreateCampaignDialog(QWidget *context);

private:
    void refresh();

    ListView *list_ = nullptr;
};

} // namespace palvik

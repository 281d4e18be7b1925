// CampaignSelectionItemListWidget: the campaign's selection as one list (type, SKU, name and
// inclusion), read from the CampaignOpenCubit above its parent. While the campaign is a draft the
// rows can be ticked (one by one or all from the header) and removed one by one with Ctrl+X.
#pragma once

#include "data/models/enums/campaigns_enums.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace palvik {

class CampaignOpenCubit;
class GlobalListHeaderWidget;
class GlobalListItem;
struct CampaignOpenState;

// The dense "Included" or "Excluded" chip in the inclusion's colours.
QWidget *campaignInclusionChip(CampaignSelectionItemInclusionENUM inclusion);

class CampaignSelectionItemListWidget : public QWidget {
    Q_OBJECT
public:
    // Throws AppException without a CampaignOpenCubit above parent.
    explicit CampaignSelectionItemListWidget(QWidget *parent);

    GlobalListHeaderWidget *header() const { return header_; }
    // In the order of the state's rows.
    const QList<GlobalListItem *> &rows() const { return rows_; }

private:
    void rebuild();

    QPointer<CampaignOpenCubit> cubit_;
    QWidget *headerHost_ = nullptr;
    QWidget *rowsHost_ = nullptr;
    GlobalListHeaderWidget *header_ = nullptr;
    QList<GlobalListItem *> rows_;
};

} // namespace palvik

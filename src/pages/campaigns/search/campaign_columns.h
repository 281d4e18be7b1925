// CampaignColumns: the column layouts of the campaign lists, shared by their headers and rows.
#pragma once

#include "core/app_paging.h"

namespace palvik::CampaignColumns {

inline const ListColumnConfig name = columnFlex(2);
inline const ListColumnConfig displayName = columnFlex(1);
inline const ListColumnConfig status = columnWidth(130).centered();
inline const ListColumnConfig campaignType = columnFlex(1).centered();
inline const ListColumnConfig discountType = campaignType;
inline const ListColumnConfig validFrom = columnWidth(130);
inline const ListColumnConfig validTo = columnWidth(130);
// The type of a selection entry.
inline const ListColumnConfig type = columnWidth(140);

} // namespace palvik::CampaignColumns

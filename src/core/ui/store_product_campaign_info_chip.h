// Chips of a store product's own figures: StoreProductCampaignInfoChip (the campaign it is in)
// and StoreProductSubsidyChip (its subsidy). Both read the store details only.
#pragma once

#include "core/ui/global_chip_widget.h"

namespace palvik {

struct StoreProduct;

class StoreProductCampaignInfoChip : public GlobalChipWidget {
    Q_OBJECT
public:
    // Blue, the campaign icon and the campaign name on one line.
    explicit StoreProductCampaignInfoChip(const StoreProduct &product, QWidget *parent = nullptr);
};

class StoreProductSubsidyChip : public GlobalChipWidget {
    Q_OBJECT
public:
    // Ochre, the first subsidy's name and amount.
    explicit StoreProductSubsidyChip(const StoreProduct &product, QWidget *parent = nullptr);
};

} // namespace palvik

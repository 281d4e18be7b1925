// Chips of a store product's own figures: StoreProductCampaignInfoChip (the campaign it is in)
// and StoreProductSubsidyChip (its subsidy). Both read the store details only.
#pragma once

#include "core/ui/global_chip_widget.h"

namespace palvik {

struct StoreProduct;

class StoreProductCampaignInfoChip : public GlobalChipWidget {
    Q_OBJECT
public:
    // Light blue: the campaign name, and ": " with the campaign price in semi-bold when above 0.
    explicit StoreProductCampaignInfoChip(const StoreProduct &product, QWidget *parent = nullptr);
};

class StoreProductSubsidyChip : public GlobalChipWidget {
    Q_OBJECT
public:
    // On the bright primary colour: "Active subsidies: " and the number of subsidy amounts in bold.
    explicit StoreProductSubsidyChip(const StoreProduct &product, QWidget *parent = nullptr);
};

} // namespace palvik

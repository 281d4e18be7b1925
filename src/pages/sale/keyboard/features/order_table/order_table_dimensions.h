// OrderTableDimensions: the fixed column widths of the keyboard sale's order table, scaled by
// the interface scale, and the flex shares of the others.
#pragma once

#include "core/app_sizes.h"

namespace palvik {

struct OrderTableDimensions {
    double select, remove, quantity, image;
    static constexpr int descriptionFlex = 4;
    static constexpr int skuFlex = 1;
    static constexpr int priceFlex = 1;
    static constexpr int discountFlex = 1;
    static constexpr int itemFlowFlex = 2;
    static constexpr int totalFlex = 1;

    static OrderTableDimensions current() {
        const double s = AppSizesScaler::instance().scale();
        return {56 * s, 56 * s, 70 * s, 48 * s + 8};
    }
};

} // namespace palvik

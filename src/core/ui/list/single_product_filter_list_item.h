// SingleProductFilterListItem: the filter entry for one product: "Select" runs the owner's
// product picker; a chosen product shows with its picture and opens its information.
#pragma once

#include "core/ui/list/single_value_filter_list_item.h"
#include "data/models/product/product.h"

namespace palvik {

using SingleProductFilterListItemArgs = SingleValueFilterListItemArgs<Product>;

class SingleProductFilterListItem final : public SingleValueFilterListItem<Product> {
public:
    static constexpr int thumbnailSize = 56;

    explicit SingleProductFilterListItem(SingleProductFilterListItemArgs args, QWidget *parent = nullptr);

protected:
    QWidget *makeValueView() override;
    void openValue() override;
};

} // namespace palvik

// ProductInfoAccessoryTabView: the add-ons of one link type (insurance, accessory, spare part,
// service, alternative): item code, name and price, and in a sale an "Add" button per row that
// adds the add-on to the sale (to the parent line for insurance and service).
#pragma once

#include "data/models/enums/client_enums.h"
#include "data/models/order/order_item.h"
#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QList>
#include <optional>

namespace palvik {

class GlobalButtonSecondary;

struct ProductInfoAccessoryTabArgs {
    ProductLinkTypeENUM linkType = ProductLinkTypeENUM::unknown;
    int height = 0;
    // The product's links of the type.
    qint64 count = 0;
    bool inSaleContext = false;
    std::optional<OrderItem> parentOrderItem;
};

class ProductInfoAccessoryTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    ProductInfoAccessoryTabView(ProductInfoCubit *cubit, ProductInfoAccessoryTabArgs args, QWidget *parent = nullptr);

    // The text shown for a link type without links; empty for other types.
    static QString emptyText(ProductLinkTypeENUM type);
    // Null while the empty text shows.
    QWidget *header() const { return header_; }
    const QList<QWidget *> &rows() const { return rows_; }
    const QList<GlobalButtonSecondary *> &addButtons() const { return addButtons_; }

private:
    ProductInfoAccessoryTabArgs args_;
    QWidget *header_ = nullptr;
    QList<QWidget *> rows_;
    QList<GlobalButtonSecondary *> addButtons_;
};

} // namespace palvik

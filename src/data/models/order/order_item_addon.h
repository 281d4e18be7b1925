// OrderItemAddon: a product offered as an add-on to an order line (accessory, spare part,
// alternative, service, freight or insurance).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"
#include "data/models/product/product_cover_image.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderItemAddonResponseSchema;
} // namespace api

struct OrderItemAddon {
    QString productUid;
    ProductLinkTypeENUM productLinkType = ProductLinkTypeENUM::unknown;
    QString sku;
    QString name;
    // Hundredths of the currency.
    qint64 price = 0;
    ProductTypeENUM productType = ProductTypeENUM::unknown;
    SerialNoRequiredENUM serialNoRequired = SerialNoRequiredENUM::unknown;
    AllowSaleENUM allowSale = AllowSaleENUM::unknown;
    std::optional<DateTime> allowSaleDate;
    ProductCoverImage coverImage;
    // The reference the add-on line must carry; empty when none is asked for.
    QString orderItemReference;

    static OrderItemAddon fromTeskalCore(const api::OrderItemAddonResponseSchema &schema);

    // Adding the add-on first asks the user for the reference.
    bool hasOrderItemReferenceRequirement() const { return !orderItemReference.isEmpty(); }

    template <int = 0> auto fields() const {
        return std::tie(productUid, productLinkType, sku, name, price, productType, serialNoRequired,
                        allowSale, allowSaleDate, coverImage, orderItemReference);
    }
    bool operator==(const OrderItemAddon &) const = default;
    template <std::same_as<OrderItemAddon> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik

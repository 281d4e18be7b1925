// ProductBarcodePrint: the request to print barcode labels of one product on a store's printer.
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ProductBarcodePrintSchema;
}

struct ProductBarcodePrint {
    // The store whose printer prints.
    QString storeUid;
    ProductBarcodeTypeENUM type = ProductBarcodeTypeENUM::barcode;
    // The label layout: size and whether the price is printed.
    LabelENUM template_ = LabelENUM::swaggerGeneratedUnknown;
    // Never set, and never sent.
    std::optional<QString> peripheralUid;
    QString printerUid;
    // Number of labels.
    qint64 copies = 0;
    // Never set, and never sent.
    std::optional<QList<QString>> serialnumbers;

    // Always a barcode print; an unknown layout goes out as "".
    api::ProductBarcodePrintSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(storeUid, type, template_, peripheralUid, printerUid, copies, serialnumbers);
    }
    bool operator==(const ProductBarcodePrint &) const = default;
    template <std::same_as<ProductBarcodePrint> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik

// BasicPrinter: a printer the device may print on; Printer: the same with its settings, as the
// printer calls give it; LabelMetadata: a label layout the backend can print.
#pragma once

#include "data/models/common/general_parameter_response.h"
#include "data/models/enums/products_enums.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct BasicPrinterResponseSchema;
struct PrinterResponseSchema;
struct LabelResponseSchema;
struct LabelListResponse;
} // namespace api

struct BasicPrinter {
    QString printerUid;
    QString name;
    PrinterTypeENUM type = PrinterTypeENUM::unknown;
    QList<AvailablePrintActionENUM> availablePrintActions;

    static BasicPrinter fromTeskalCore(const api::BasicPrinterResponseSchema &schema);

    bool supports(AvailablePrintActionENUM action) const { return availablePrintActions.contains(action); }

    template <int = 0> auto fields() const { return std::tie(printerUid, name, type, availablePrintActions); }
    bool operator==(const BasicPrinter &) const = default;
    template <std::same_as<BasicPrinter> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Printer {
    QString printerUid;
    QString name;
    PrinterTypeENUM type = PrinterTypeENUM::unknown;
    QList<GeneralParameterResponse> settings;
    QList<AvailablePrintActionENUM> availablePrintActions;

    static Printer fromTeskalCore(const api::PrinterResponseSchema &schema);

    bool supports(AvailablePrintActionENUM action) const { return availablePrintActions.contains(action); }
    BasicPrinter toBasicPrinter() const { return {printerUid, name, type, availablePrintActions}; }

    template <int = 0> auto fields() const {
        return std::tie(printerUid, name, type, settings, availablePrintActions);
    }
    bool operator==(const Printer &) const = default;
    template <std::same_as<Printer> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct LabelMetadata {
    LabelENUM key = LabelENUM::swaggerGeneratedUnknown;
    QString name;
    LabelSizeENUM size = LabelSizeENUM::swaggerGeneratedUnknown;

    static LabelMetadata fromTeskalCore(const api::LabelResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(key, name, size); }
    bool operator==(const LabelMetadata &) const = default;
    template <std::same_as<LabelMetadata> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// All layouts at once; the backend does not page them.
struct LabelMetadataListResponse {
    QList<LabelMetadata> items;

    static LabelMetadataListResponse fromTeskalCore(const api::LabelListResponse &schema);
    bool operator==(const LabelMetadataListResponse &) const = default;
};

} // namespace palvik

// Reading printers and label layouts.
#include "data/models/config/printer.h"

#include "api/gen/basic_printer_response_schema.h"
#include "api/gen/label_list_response.h"
#include "api/gen/label_response_schema.h"
#include "api/gen/printer_response_schema.h"

namespace palvik {

BasicPrinter BasicPrinter::fromTeskalCore(const api::BasicPrinterResponseSchema &s) {
    return {s.printerUid, s.name, fromApi(s.type), fromApi(s.availablePrintActions)};
}

Printer Printer::fromTeskalCore(const api::PrinterResponseSchema &s) {
    return {s.printerUid, s.name, fromApi(s.type), fromTeskalCoreList<GeneralParameterResponse>(s.settings),
            fromApi(s.availablePrintActions)};
}

LabelMetadata LabelMetadata::fromTeskalCore(const api::LabelResponseSchema &s) {
    return {fromApi(s.key), s.name, fromApi(s.size)};
}

LabelMetadataListResponse LabelMetadataListResponse::fromTeskalCore(const api::LabelListResponse &s) {
    return {fromTeskalCoreList<LabelMetadata>(s.items)};
}

} // namespace palvik

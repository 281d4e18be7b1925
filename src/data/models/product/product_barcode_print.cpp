// Writing the label print request.
#include "data/models/product/product_barcode_print.h"

#include "api/gen/product_barcode_print_schema.h"

namespace palvik {

api::ProductBarcodePrintSchema ProductBarcodePrint::toTeskalCore() const {
    api::ProductBarcodePrintSchema schema;
    schema.storeUid = storeUid;
    schema.type = api::ProductBarcodeTypeENUM::barcode;
    schema.template_ = api::enumJsonValue(toApi(template_)).value_or(QString());
    schema.printerUid = printerUid;
    schema.copies = copies;
    return schema;
}

} // namespace palvik

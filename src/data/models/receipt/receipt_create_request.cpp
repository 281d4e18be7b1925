// The receipt, print, e-mail and PDF requests as the backend takes them.
#include "data/models/receipt/receipt_create_request.h"

#include "api/gen/order_email_schema.h"
#include "api/gen/order_pdf_schema.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/receipt_create_request_schema.h"
#include "api/gen/tenant_order_receipt_search_schema.h"

namespace palvik {

api::ReceiptCreateRequestSchema ReceiptCreateRequest::toTeskalCore() const {
    api::ReceiptCreateRequestSchema schema;
    schema.orderItemUids = orderItemUids;
    return schema;
}

api::TenantOrderReceiptSearchSchema ReceiptTenantSearchRequest::toTeskalCore() const {
    api::TenantOrderReceiptSearchSchema schema;
    schema.storeUids = storeUids;
    schema.orderNumber = orderNumber;
    schema.voucherNumbers = voucherNumbers;
    schema.productUids = productUids;
    return schema;
}

api::OrderPrintSchema OrderPrintRequest::toTeskalCore() const {
    api::OrderPrintSchema schema;
    schema.type = toApi(type);
    schema.printerUid = printerUid;
    schema.orderItemUids = orderItemUids;
    schema.exchangenoteValidUntil = exchangenoteValidUntil;
    schema.orderHandlingUid = orderHandlingUid;
    return schema;
}

api::OrderEmailSchema OrderEmail::toTeskalCore() const {
    api::OrderEmailSchema schema;
    schema.type = toApi(type);
    schema.email = email;
    return schema;
}

api::OrderPDFSchema OrderPdfCreate::toTeskalCore() const {
    api::OrderPDFSchema schema;
    schema.type = toApi(type);
    return schema;
}

} // namespace palvik

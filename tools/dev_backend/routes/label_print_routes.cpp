// Label printing: the layouts the backend offers, one printer's record with its settings (the
// device's printers are the tenant's), and the print of a product's labels on one of them.
#include "api/gen/label_list_response.h"
#include "api/gen/printer_response_schema.h"
#include "api/gen/product_barcode_print_schema.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

// Every layout of every size, in the backend's order.
QList<api::LabelResponseSchema> allLayouts() {
    QList<api::LabelResponseSchema> layouts;
    for (const api::LabelENUM key : api::enumMembers<api::LabelENUM>()) {
        const QString value = api::enumJsonValue(key).value_or(QString());
        if (value.isEmpty()) continue;
        api::LabelResponseSchema layout;
        layout.key = key;
        layout.name = value;
        // "40X50_…": the size with a lower-case x.
        const QString size = value.section(u'_', 0, 0).toLower();
        for (const api::LabelSizeENUM s : api::enumMembers<api::LabelSizeENUM>())
            if (api::enumJsonValue(s) == std::optional<QString>(size)) layout.size = s;
        layouts << layout;
    }
    return layouts;
}

} // namespace

void addLabelPrintRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();

    backend.serve("listLabels", [&tenant](const Call &) {
        api::LabelListResponse answer;
        answer.items = tenant.labelLayouts.value_or(allLayouts());
        return ok(answer);
    });

    backend.serve("getPrinter", [&tenant](const Call &call) {
        const QString uid = call.param("printerUid");
        for (const api::BasicPrinterResponseSchema &p : tenant.devicePrinters) {
            if (p.printerUid != uid) continue;
            api::PrinterResponseSchema printer;
            printer.printerUid = p.printerUid;
            printer.storeUid = tenant.storeUid;
            printer.name = p.name;
            printer.type = p.type;
            printer.availablePrintActions = p.availablePrintActions;
            printer.settings = tenant.printerSettings.value(uid);
            printer.createdAt = DemoTenant::recordTime();
            printer.lastModifiedAt = DemoTenant::recordTime();
            return ok(printer);
        }
        return notFound(QStringLiteral("ErrPrinterNotFound"), QStringLiteral("No such printer"));
    });

    backend.serve<api::ProductBarcodePrintSchema>(
        "printProducts", [&tenant](const Call &call, const api::ProductBarcodePrintSchema &body) {
            const QString productUid = call.param("productUid");
            if (!tenant.product(productUid))
                return notFound(QStringLiteral("ErrProductNotFound"), QStringLiteral("No such product"));
            if (!tenant.hasDevicePrinter(body.printerUid))
                return badRequest(QStringLiteral("printerUid is not a printer of the device"));
            if (body.storeUid != tenant.storeUid) return badRequest(QStringLiteral("storeUid is not the device's store"));
            bool known = false;
            for (const api::LabelENUM key : api::enumMembers<api::LabelENUM>())
                known = known || api::enumJsonValue(key) == std::optional<QString>(body.template_);
            if (!known) return badRequest(QStringLiteral("template is not a label layout"));
            if (body.copies < 0) return badRequest(QStringLiteral("copies is negative"));
            tenant.labelPrints << DemoTenant::LabelPrint{productUid, body.printerUid, body.template_, body.copies};
            return BackendAnswer{204, {}};
        });
}

} // namespace palvik::devbackend

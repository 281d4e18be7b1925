// The receipt copy over the stand-in: an order of the outlet store (not the device's) with one
// receipt, a customer with an address, device printers set on both sides, and recording print
// and save dialogs.
#pragma once

#include "core/files/download_file.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "data/models/device/device_info.h"
#include "features/orders/order_search_fixture.h"
#include "support/fake_time_source.h"
#include "support/recording_pdf_print_service.h"
#include "support/run_task.h"

#include <QTemporaryDir>

namespace palvik::test {

class RecordingSaveDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *, QString suggestedName, QString) override {
        ++calls;
        lastName = suggestedName;
        if (!folder) co_return std::nullopt;
        co_return folder->filePath(suggestedName);
    }
    int calls = 0;
    QString lastName;
    // None: the user cancels.
    QTemporaryDir *folder = nullptr;
};

class ReceiptCopyFixture : public OrderScreensFixture {
protected:
    static constexpr const char *outlet = "dev-store-2";
    static constexpr const char *receiptUid = "receipt-1001";
    static constexpr const char *customerUid = "dev-customer-1";

    void SetUp() override {
        OrderScreensFixture::SetUp();
        PdfPrintService::install(&printer);
        SaveFileDialog::install(&saver);
        api::OrderResponseSchema &o = addOrder("1001");
        o.storeUid = outlet;
        o.customerUid = customerUid;
        o.customerAddress.email = "anna@x.no";
        o.settleState = api::OrderSettleStateENUM::complete;
        api::ReceiptResponseSchema r;
        r.orderReceiptUid = receiptUid;
        r.orderUid = o.orderUid;
        r.orderNumber = o.orderNumber;
        r.storeUid = outlet;
        r.settleState = api::ReceiptStateENUM::complete;
        backend.tenant().receipts << r;
        setPrinters({printer_("P", "Receipt printer", {api::AvailablePrintActionENUM::receipt,
                                                       api::AvailablePrintActionENUM::giftcardBarcode})});
    }
    void TearDown() override {
        PdfPrintService::install(nullptr);
        SaveFileDialog::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    static api::BasicPrinterResponseSchema printer_(const QString &uid, const QString &name,
                                                   QList<api::AvailablePrintActionENUM> actions) {
        api::BasicPrinterResponseSchema p;
        p.printerUid = uid;
        p.name = name;
        p.type = api::PrinterTypeENUM::receipt;
        p.availablePrintActions = std::move(actions);
        return p;
    }
    // The device's printers, on the stand-in and in the device information the client holds.
    void setPrinters(QList<api::BasicPrinterResponseSchema> printers) {
        backend.tenant().devicePrinters = std::move(printers);
        DeviceInfo info = runTask(scope->repositories().deviceRepository().getDeviceInformation());
        DeviceInfo held = manager->deviceInfo();
        held.printers = info.printers;
        runTask(manager->setDeviceInfo(held));
        backend.server().clearRequests();
    }
    // The order as the client reads it.
    Order order() {
        Order o = Order::fromTeskalCore(*backend.tenant().order("order-1001"));
        return o;
    }
    static Settlement settlement(SettlementCodeENUM code, SettlementStateENUM state) {
        Settlement s;
        s.settlementUid = "settlement-" + QString::number(int(code)) + "-" + QString::number(int(state));
        s.settlementCode = code;
        s.state = state;
        return s;
    }
    QString tenantPath() const { return "/tenants/" + backend.script().tenantUid; }
    // "POST <path>" of every request after the set-up.
    QStringList lines() const {
        QStringList out;
        for (const auto &r : backend.requests()) out << QString::fromLatin1(r.method) + " " + r.path;
        return out;
    }
    nlohmann::json lastBody() const { return backend.requests().isEmpty() ? nlohmann::json() : bodyOf(backend.requests().last()); }

    RecordingPdfPrintService printer;
    RecordingSaveDialog saver;
};

} // namespace palvik::test

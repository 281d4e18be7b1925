// The receipt details over the stand-in: the receipt copy's outlet order and receipt, paid by an
// invoice of 1 500,00 NOK (on the order and on the receipt), a customer with EHF, and the
// receipt's follow-up tasks.
#pragma once

#include "api/gen/order_receipt_task_schema.h"
#include "data/models/customer/customer.h"
#include "data/models/receipt/receipt_response.h"
#include "receipt_copy_fixture.h"

namespace palvik::test {

class ReceiptDetailsFixture : public ReceiptCopyFixture {
protected:
    static constexpr const char *invoiceUid = "settlement-invoice-1";
    static constexpr qint64 invoiceAmount = 150000;

    void SetUp() override {
        ReceiptCopyFixture::SetUp();
        api::SettlementResponseSchema s;
        s.settlementUid = invoiceUid;
        s.settlementCode = "INVOICE";
        s.settlementName = "Invoice";
        s.amount = invoiceAmount;
        s.state = api::SettlementStateENUM::complete;
        s.createdAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 1), QTime(10, 30), Qt::UTC));
        s.lastModifiedAt = s.createdAt;
        s.orderReceiptUid = receiptUid;
        s.storeUid = outlet;
        s.currency.code = "NOK";
        api::OrderResponseSchema *o = backend.tenant().order("order-1001");
        o->settlements << s;
        api::ReceiptResponseSchema *r = backend.tenant().receipt(receiptUid);
        r->settlements << s;
        r->voucherNumber = "V-1001";
        r->customerUid = customerUid;
        r->grandTotal = invoiceAmount;
        r->settlementTotals.totals = invoiceAmount;
    }

    static api::OrderReceiptTaskSchema task(const QString &uid, api::OrderReceiptTaskTypeENUM type,
                                            api::OrderReceiptTaskStatusENUM status) {
        api::OrderReceiptTaskSchema t;
        t.orderReceiptTaskUid = uid;
        t.taskType = type;
        t.status = status;
        return t;
    }
    static api::OrderReceiptTaskSchema pending(const QString &uid = "task-a") {
        return task(uid, api::OrderReceiptTaskTypeENUM::loyaltyPointsSync, api::OrderReceiptTaskStatusENUM::pending);
    }
    static api::OrderReceiptTaskSchema complete(const QString &uid = "task-b") {
        return task(uid, api::OrderReceiptTaskTypeENUM::fiscalSignReceipt, api::OrderReceiptTaskStatusENUM::complete);
    }
    void setTasks(QList<api::OrderReceiptTaskSchema> tasks) { backend.tenant().receiptTasks[receiptUid] = std::move(tasks); }

    ReceiptResponse receipt() { return ReceiptResponse::fromTeskalCore(*backend.tenant().receipt(receiptUid)); }
    static Customer ehfCustomer(bool ehf = true) {
        Customer c;
        c.customerUid = customerUid;
        c.ehf.enabled = ehf;
        return c;
    }
    void setEhfExtension(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf([](const TenantExtension &e) { return e.code == ExtensionCodeENUM::ehf; });
        if (on) info.tenantInfo.extensions << TenantExtension{"EHF", true, ExtensionCodeENUM::ehf, "ext-ehf"};
        runTask(manager->setDeviceInfo(info));
    }

    QString receiptPath() const { return tenantPath() + "/stores/" + outlet + "/receipts/" + receiptUid; }
    // How many requests of that method went to that path.
    int count(const QByteArray &method, const QString &path) const {
        int n = 0;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path == path) ++n;
        return n;
    }
    int taskReads() const { return count("GET", receiptPath() + "/tasks"); }
};

} // namespace palvik::test

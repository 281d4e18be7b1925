// The hand-out and pick-up label screens over the stand-in: the outlet store's order with
// lines put into the demo tenant, a label printer on the device, and recording product-code
// check and serial number services answering from a script.
#pragma once

#include "core/ui/items_action/items_action_services.h"
#include "data/models/order/order_item.h"
#include "features/orders/receipt_copy_fixture.h"

#include <QQueue>

namespace palvik::test {

class ScriptedGtinCheck final : public GtinCheckService {
public:
    QCoro::Task<std::optional<bool>> requestCheck(const OrderItem &orderItem) override {
        asked << orderItem.orderItemUid;
        co_return answer;
    }
    QStringList asked;
    std::optional<bool> answer = true;
};

// Answers each request with the next list of numbers (none left: dismissed).
class ScriptedSerialnumberInput final : public SerialnumberInputService {
public:
    QCoro::Task<SerialnumberInputResult> requestInput(const SerialnumberItem &item) override {
        asked << item;
        SerialnumberInputResult result{item};
        if (!answers.isEmpty()) result.item.serialnumbers = answers.dequeue();
        co_return result;
    }
    QList<SerialnumberItem> asked;
    QQueue<QStringList> answers;
};

class OrderLinesFixture : public ReceiptCopyFixture {
protected:
    static constexpr const char *floor = "dev-warehouse-floor";
    static constexpr const char *back = "dev-warehouse-back";

    void SetUp() override {
        ReceiptCopyFixture::SetUp();
        ItemsActionServices::installGtinCheck(&gtin);
        ItemsActionServices::installSerialnumberInput(&serials);
        backend.tenant().order("order-1001")->items.clear();
    }
    void TearDown() override {
        ItemsActionServices::installGtinCheck(nullptr);
        ItemsActionServices::installSerialnumberInput(nullptr);
        ReceiptCopyFixture::TearDown();
    }

    // The n-th seeded product's uid.
    QString product(int n) { return backend.tenant().products[n].record.productUid; }

    // A paid stock line on the shop floor that may be handed out; quantities in hundredths.
    api::OrderItemResponseSchema &addLine(const QString &uid, qint64 ordered, qint64 delivered = 0,
                                          std::optional<qint64> reserved = std::nullopt, qint64 credited = 0,
                                          int productIndex = 0) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.name = "Line " + uid;
        l.sku = "SKU-" + uid;
        l.productUid = product(productIndex);
        l.productType = api::ProductTypeENUM::stock;
        l.quantityOrdered = ordered;
        l.quantityDelivered = delivered;
        l.quantityCredited = credited;
        l.quantityReserved = reserved.value_or(ordered - credited - delivered);
        l.warehouseUid = floor;
        l.warehouseName = "Shop floor";
        l.orderReceiptUid = receiptUid;
        l.allowedActions = {api::AllowedActionENUM::deliver};
        l.itemPrice = 12990;
        auto &items = backend.tenant().order("order-1001")->items;
        items << l;
        return items.last();
    }
    static void needSerials(api::OrderItemResponseSchema &l, bool required = true) {
        l.allowedActions << (required ? api::AllowedActionENUM::serialnumberRequired : api::AllowedActionENUM::serialnumber);
    }
    static void withGtin(api::OrderItemResponseSchema &l) {
        api::ProductGtinSchema g;
        g.gtin = QStringLiteral("7038010000010");
        l.gtins << g;
    }
    void requireGtinScan(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.appSettings.requireGtinScanBeforeDeliverOut = on;
        runTask(manager->setDeviceInfo(info));
    }
    const api::OrderItemResponseSchema &backendLine(const QString &uid) {
        for (const auto &l : backend.tenant().order("order-1001")->items)
            if (l.orderItemUid == uid) return l;
        throw std::runtime_error("no such line");
    }
    // A receipt printer P and a label printer L on the device.
    void useLabelPrinter() {
        setPrinters({printer_("P", "Receipt printer", {api::AvailablePrintActionENUM::receipt}),
                     printer_("L", "Label printer", {api::AvailablePrintActionENUM::pickupLabel})});
    }
    QString orderPath() const { return tenantPath() + "/stores/" + outlet + "/orders/order-1001"; }

    ScriptedGtinCheck gtin;
    ScriptedSerialnumberInput serials;
};

} // namespace palvik::test

// The RMA order creation and the return-to-supplier list over the stand-in: a signed-in seller,
// the demo RMA orders and reasons, a recording fake of the RMA order dialog, and helpers that
// open the creation, pick in its drop-downs and read what was sent.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/auth/tenant_user.h"
#include "dev_backend/demo_tenant.h"
#include "features/rma_orders/create_rma_order/create_rma_order_dialog.h"
#include "features/rma_orders/rma_order_screens_fixture.h"
#include "features/rma_orders/rma_order_services.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/rma_order_repository.h"
#include "support/drop_down_rows.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace palvik::test {

// Records each RMA order the dialog is asked to open; closes at once.
class OpenedRmaOrderRecorder final : public RmaOrderServices {
public:
    QStringList opened;
    QCoro::Task<> openRmaOrderDialog(QWidget *, QString rmaOrderUid) override {
        opened << rmaOrderUid;
        co_return;
    }
};

class CreateRmaOrderFixture : public RMAOrderScreensFixture {
protected:
    static constexpr const char *warrantyReason = "Warranty claim at supplier";
    static constexpr const char *defectReason = "Defective product";
    static constexpr const char *returnedSerial = "SN-RMA-7";

    void SetUp() override {
        RMAOrderScreensFixture::SetUp();
        // A tenant admin: the device's store is one the store choice offers.
        TeskalUser user = UserManager::instance().user();
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = TenantRoleENUM::admin;
        user.tenantUser = tenantUser;
        UserManager::instance().setUser(user);
        RmaOrderServices::install(&rmaOrders);
        backend.server().clearRequests();
    }
    void TearDown() override {
        RmaOrderServices::install(nullptr);
        RMAOrderScreensFixture::TearDown();
    }

    CreateRMAOrderDialog *dialog() const {
        Route *r = topRoute();
        if (!r || !r->content()) return nullptr;
        if (auto *d = qobject_cast<CreateRMAOrderDialog *>(r->content())) return d;
        return r->content()->findChild<CreateRMAOrderDialog *>();
    }
    // Opens the creation and waits for its form with its reasons read.
    CreateRMAOrderDialog *openCreation(CreateRmaOrderDialogArgs args = {}) {
        created.reset();
        finished = false;
        keep(runCreation(host->page(), std::move(args)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->form() && dialog()->reasonDropDown(); }, 5000));
        settle();
        return dialog();
    }
    QCoro::Task<> runCreation(QWidget *from, CreateRmaOrderDialogArgs args) {
        created = co_await openCreateRMAOrderDialog(from, std::move(args));
        finished = true;
    }
    const CreateRmaOrderState &state() const { return dialog()->cubit()->state(); }

    bool choose(QWidget *dropDown, const QString &text) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dropDown != nullptr; }, 3000));
        const bool chosen = chooseDropDownRow(static_cast<GlobalDropDownButtonCore *>(dropDown), text);
        settle();
        return chosen;
    }
    bool chooseReason(const QString &text) { return choose(dialog()->reasonDropDown(), text); }
    bool chooseSupplier(const QString &text) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog()->supplierDropDown() != nullptr; }, 3000));
        return choose(dialog()->supplierDropDown(), text);
    }
    bool chooseWarehouse(const QString &text) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog()->warehouseDropDown() != nullptr; }, 3000));
        return choose(dialog()->warehouseDropDown(), text);
    }
    // Types into a field as keys, after emptying it.
    void typeInto(GlobalTextFieldWidget *field, const QString &text) {
        ASSERT_NE(field, nullptr);
        QWidget *edit = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
        edit->setFocus();
        settle();
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
        typeText(input(), text);
        settle();
    }
    void submit() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    // Waits until the submission has ended (one way or the other).
    bool waitForSubmission() {
        return QTest::qWaitFor([&] { return finished || (dialog() && !state().isSubmittingServiceCase); }, 5000);
    }
    static QString errorOf(QWidget *field) {
        auto *form = dynamic_cast<GlobalFormField *>(field);
        return form && form->currentError() ? *form->currentError() : QString();
    }
    int createCalls() const { return int(requestsTo("POST", "/rma-orders").size()) - lineCalls(); }
    int lineCalls() const {
        int n = 0;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/items") && r.path.contains("/rma-orders/")) ++n;
        return n;
    }
    QList<nlohmann::json> lineBodies() const {
        QList<nlohmann::json> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/items") && r.path.contains("/rma-orders/")) out << bodyOf(r);
        return out;
    }
    nlohmann::json createBody() const {
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/rma-orders")) return bodyOf(r);
        return {};
    }
    const api::RMAOrderResponseSchema *backendOrder(const QString &uid) {
        for (const auto &o : backend.tenant().rmaOrders)
            if (o.rmaOrderUid == uid) return &o;
        return nullptr;
    }
    QString tenantPath(QString path) const {
        return path.replace(backend.script().tenantUid, "T").replace(backend.script().storeUid, "S");
    }
    // The demo's purchase order 1001 with its second and third lines received (100 and 200).
    PurchaseOrder receivedPurchaseOrder() {
        api::PurchaseReceivementItemResponseSchema seen;
        for (const auto &po : backend.tenant().purchaseOrders)
            for (const auto &line : po.items)
                if (!line.receivementItems.isEmpty()) seen = line.receivementItems.first();
        for (auto &po : backend.tenant().purchaseOrders) {
            if (po.purchaseNumber != "1001") continue;
            po.status = api::PurchaseOrderStatusENUM::received;
            for (int i : {1, 2}) {
                po.items[i].quantityReceived = 100 * i;
                api::PurchaseReceivementItemResponseSchema item = seen;
                item.purchaseOrderItemUid = po.items[i].purchaseOrderItemUid;
                po.items[i].receivementItems = {item};
            }
        }
        const QString storeUid = backend.script().storeUid, tenantUid = backend.script().tenantUid;
        return runTask(scope->repositories().purchaseRepository().getPurchaseOrder("dev-po-1001", storeUid, tenantUid));
    }
    // The demo's first and second supplier.
    QString supplierName(int index) { return backend.tenant().suppliers.at(index).name; }
    QString supplierUid(int index) { return backend.tenant().suppliers.at(index).supplierUid; }
    QString warehouseName() { return backend.tenant().warehouses.first().name; }
    QString productUid(int index) { return backend.tenant().products.at(index).record.productUid; }

    OpenedRmaOrderRecorder rmaOrders;
    std::optional<RMAOrder> created;
    bool finished = false;
};

} // namespace palvik::test

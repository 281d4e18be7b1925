// The purchase order creation and the purchasing pages over the stand-in: a signed-in seller,
// the device's currency among the tenant's, suppliers in SEK and DKK, and a recording fake of
// the purchase order dialog.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/create_purchase_order/create_purchase_order_cubit.h"
#include "features/create_purchase_order/create_purchase_order_dialog.h"
#include "data/models/auth/tenant_user.h"
#include "features/orders/order_search_fixture.h"
#include "features/purchase_orders/purchase_order_services.h"

#include <QAbstractButton>
#include <QUrlQuery>

namespace palvik::test {

// Records each purchase order the dialog is asked to open, and answers as told.
class OpenedPurchaseOrderRecorder final : public PurchaseOrderServices {
public:
    QStringList opened; // "<purchase order uid>@<store uid>"
    std::optional<PurchaseOrderDialogResult> answer = PurchaseOrderDialogResult{};

    QCoro::Task<std::optional<PurchaseOrderDialogResult>> onOpenPurchaseOrderEditDialog(QWidget *, QString purchaseOrderUid,
                                                                                        QString storeUid) override {
        opened << purchaseOrderUid + u'@' + storeUid;
        co_return answer;
    }
};

class CreatePurchaseOrderFixture : public OrderScreensFixture {
protected:
    static constexpr const char *sekSupplier = "supplier-sek";
    static constexpr const char *dkkSupplier = "supplier-dkk";

    void SetUp() override {
        OrderScreensFixture::SetUp();
        // A tenant admin: every store of the organisation may be the ordering store.
        TeskalUser user;
        user.userName = QStringLiteral("admin");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = TenantRoleENUM::admin;
        user.tenantUser = tenantUser;
        UserManager::instance().setUser(user);
        PurchaseOrderServices::install(&purchaseOrders);
        api::CurrencyResponseSchema nok;
        nok.currencyUid = "dev-currency-nok";
        nok.currencyCode = "NOK";
        nok.exchangeRate = 100;
        api::CurrencyResponseSchema dkk = nok;
        dkk.currencyUid = "dev-currency-dkk";
        dkk.currencyCode = "DKK";
        dkk.exchangeRate = 1000;
        backend.tenant().currencies << nok << dkk;
        addSupplier(sekSupplier, "Alpha Svenska AB", "SEK");
        addSupplier(dkkSupplier, "Alpha Dansk ApS", "DKK");
        backend.server().clearRequests();
    }
    void TearDown() override {
        PurchaseOrderServices::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    void addSupplier(const QString &uid, const QString &name, const QString &currency) {
        api::SupplierResponseSchema s = backend.tenant().suppliers.first();
        s.supplierUid = uid;
        s.name = name;
        s.currency = currency;
        backend.tenant().suppliers << s;
    }

    // The requests so far as "METHOD path?query", the tenant as T and the store as S.
    QStringList requestLines(bool withQuery = true) const {
        QStringList out;
        for (const auto &r : backend.requests()) {
            QString line = QString::fromLatin1(r.method) + u' ' + r.path;
            if (withQuery && !r.query.isEmpty()) line += u'?' + r.query;
            line.replace(backend.script().tenantUid, "T").replace(backend.script().storeUid, "S");
            out << line;
        }
        return out;
    }
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) out << r;
        return out;
    }

    CreatePurchaseOrderDialog *dialog() const {
        Route *r = topRoute();
        if (!r || !r->content()) return nullptr;
        if (auto *d = qobject_cast<CreatePurchaseOrderDialog *>(r->content())) return d;
        return r->content()->findChild<CreatePurchaseOrderDialog *>();
    }
    // Opens the creation and waits for its form.
    CreatePurchaseOrderDialog *openCreation(CreatePurchaseOrderInputs inputs = {}) {
        keep(runCreation(host->page(), std::move(inputs)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->form(); }, 5000))
            << requestLines().join(u'\n').toStdString() << "\n dialog: " << (dialog() != nullptr) << " error: "
            << (dialog() ? dialog()->cubit()->state().initState.error.value_or("-").toStdString() : "");
        settle();
        // The store picker takes the focus once its stores are read.
        QTest::qWaitFor([&] { return dialog() && dialog()->isAncestorOf(QApplication::focusWidget()); }, 3000);
        settle();
        return dialog();
    }
    // Ticks or unticks a checkbox of the form from the keyboard.
    void toggle(QAbstractButton *checkbox) {
        checkbox->click();
        settle();
    }
    QCoro::Task<> runCreation(QWidget *from, CreatePurchaseOrderInputs inputs) {
        created = co_await CreatePurchaseOrderDialog::open(from, std::move(inputs));
        finished = true;
    }
    const CreatePurchaseOrderState &state() const { return dialog()->cubit()->state(); }
    void submit() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    // Enters text into a field as keys: the field's text selected, then typed.
    void typeInto(QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        for (const QChar ch : text) {
            if (ch == u',')
                keyTap(input(), Qt::Key_Comma, {}, ",");
            else
                typeText(input(), QString(ch));
        }
        settle();
    }

    OpenedPurchaseOrderRecorder purchaseOrders;
    std::optional<PurchaseOrder> created;
    bool finished = false;
};

} // namespace palvik::test

// Internal purchase orders over the stand-in: the demo orders from the device's store (A) to the
// outlet (B), both stores as the opener passes them, a holder over the application's
// repositories, and the save dialog and print service recording what they were given.
#pragma once

#include "core/files/download_file.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "dev_backend/routes/routes.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_cubit.h"
#include "features/orders/order_search_fixture.h"
#include "l10n/localization_scope.h"
#include "support/recording_pdf_print_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

namespace palvik::test {

class RecordingIpoSaveDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *, QString suggestedName, QString) override {
        proposed << suggestedName;
        if (cancel) co_return std::nullopt;
        co_return dir.filePath(suggestedName);
    }
    QTemporaryDir dir;
    bool cancel = false;
    QStringList proposed;
};

class InternalPurchaseOrderFixture : public OrderScreensFixture {
protected:
    static constexpr const char *storeB = "dev-store-2";
    static constexpr const char *w1 = "dev-warehouse-floor";
    static constexpr const char *w2 = "dev-warehouse-back";
    static constexpr const char *bMain = "dev-warehouse-outlet-main";
    static constexpr const char *bBack = "dev-warehouse-outlet-back";
    static inline const QString ordersPath = QStringLiteral("/internal-purchase-orders/");

    void SetUp() override {
        OrderScreensFixture::SetUp();
        devbackend::seedInternalPurchaseDemo(backend.tenant());
        SaveFileDialog::install(&saveDialog);
        PdfPrintService::install(&printer);
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        SaveFileDialog::install(nullptr);
        PdfPrintService::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    Store storeA() const {
        Store s;
        s.storeUid = backend.script().storeUid;
        s.name = QStringLiteral("Store A");
        s.defaultWarehouseUid = w1;
        s.organizationUid = organization;
        return s;
    }
    Store storeBRecord() const {
        Store s;
        s.storeUid = storeB;
        s.name = QStringLiteral("Store B");
        s.defaultWarehouseUid = bMain;
        s.organizationUid = organization;
        return s;
    }
    TeskalUser user() const {
        TeskalUser u;
        u.tenantUid = backend.script().tenantUid;
        u.storeUid = backend.script().storeUid;
        u.userName = QStringLiteral("seller");
        return u;
    }
    static QString ipo(const char *key) { return QStringLiteral("dev-ipo-") + QLatin1String(key); }

    // A holder of that order once its opening reads have ended; their requests kept when asked.
    InternalPurchaseOrderOpenFormCubit &openHolder(const QString &uid, bool keepOpeningRequests = false) {
        if (cubit) cubit->close();
        Repositories &r = scope->repositories();
        cubit = std::make_unique<InternalPurchaseOrderOpenFormCubit>(r.internalPurchaseRepository(), organization,
                                                                     r.stockRepository(), user(),
                                                                     r.warehouseRepository());
        seen.clear();
        cubit->listen(nullptr, [this](const InternalPurchaseOrderOpenFormState &,
                                      const InternalPurchaseOrderOpenFormState &st) { seen << st; });
        backend.server().clearRequests();
        QCoro::Task<> init = cubit->onInit(storeA(), uid, storeBRecord());
        EXPECT_TRUE(QTest::qWaitFor([&] { return init.isReady(); }, 5000));
        seen.clear();
        if (!keepOpeningRequests) backend.server().clearRequests();
        return *cubit;
    }
    const InternalPurchaseOrderOpenFormState &s() const { return cubit->state(); }
    const InternalPurchaseOrder &order() const { return s().order.value(); }
    // Runs an operation of the holder to its end.
    void run(QCoro::Task<> task) { ASSERT_TRUE(QTest::qWaitFor([&] { return task.isReady(); }, 5000)); }

    api::InternalPurchaseOrderResponseSchema &demo(const QString &uid) {
        for (auto &o : backend.tenant().internalPurchaseOrders)
            if (o.internalPurchaseOrderUid == uid) return o;
        throw std::runtime_error("no such demo internal order");
    }
    // "METHOD path" with the tenant, organisation, store and order uids shortened.
    QStringList calls() const {
        QStringList out;
        for (const auto &r : backend.requests()) {
            QString path = r.path;
            path.replace("/tenants/" + backend.script().tenantUid, "")
                .replace(QStringLiteral("/organizations/") + organization, "")
                .replace("/stores/" + backend.script().storeUid, "/stores/A")
                .replace(QStringLiteral("/stores/") + storeB, "/stores/B");
            out << QString::fromLatin1(r.method) + u' ' + path;
        }
        return out;
    }
    QList<nlohmann::json> bodies(const QByteArray &method, const QString &pathPart) const {
        QList<nlohmann::json> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(pathPart)) out << nlohmann::json::parse(r.body.toStdString());
        return out;
    }

    RecordingIpoSaveDialog saveDialog;
    RecordingPdfPrintService printer;
    LocalizationScope english{Locale("en")};
    std::unique_ptr<InternalPurchaseOrderOpenFormCubit> cubit;
    QList<InternalPurchaseOrderOpenFormState> seen;
};

} // namespace palvik::test

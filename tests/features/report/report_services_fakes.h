// Recording fakes of the services the stock and serial histories open documents through, and
// the signed-in user those dialogs read, over the order screens' fixture.
#pragma once

#include "core/user_manager.h"
#include "features/internal_purchase_orders/internal_purchase_order_services.h"
#include "features/orders/order_search_fixture.h"
#include "features/products/product_services.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/rma_orders/rma_order_services.h"
#include "features/service/service_case_services.h"
#include "features/service_list/service_list_services.h"

namespace palvik::test {

class RecordingServiceListServices final : public ServiceListServices {
public:
    QStringList opened;
    bool answer = false;
    QCoro::Task<bool> openServiceOrder(QWidget *, QString uid, bool) override {
        opened << uid;
        co_return answer;
    }
};

class RecordingRmaOrderServices final : public RmaOrderServices {
public:
    QStringList opened;
    QCoro::Task<> openRmaOrderDialog(QWidget *, QString uid) override {
        opened << uid;
        co_return;
    }
};

class RecordingInternalPurchaseOrderServices final : public InternalPurchaseOrderServices {
public:
    // "order uid: sending store uid -> receiving store uid"
    QStringList opened;
    QCoro::Task<> openInternalPurchaseOrderDialog(QWidget *, Store sending, InternalPurchaseOrder order,
                                                  Store receiving) override {
        opened << order.internalPurchaseOrderUid + ": " + sending.storeUid + " -> " + receiving.storeUid;
        co_return;
    }
};

class RecordingPurchaseOrderServices final : public PurchaseOrderServices {
public:
    // "purchase order uid @ store uid"
    QStringList opened;
    QCoro::Task<std::optional<PurchaseOrderDialogResult>> onOpenPurchaseOrderEditDialog(QWidget *, QString uid,
                                                                                       QString storeUid) override {
        opened << uid + " @ " + storeUid;
        co_return std::nullopt;
    }
};

// Answers each product search with the next product queued, none when the queue is empty.
class PickingProductServices final : public ProductServices {
public:
    QStringList titles;
    QList<std::optional<Product>> products;
    QList<std::optional<StoreProduct>> storeProducts;
    QList<StoreProductSearchDialogArgs> storeSearches;
    QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *, ProductSearchDialogArgs args) override {
        titles << args.title;
        co_return products.isEmpty() ? std::nullopt : products.takeFirst();
    }
    QCoro::Task<std::optional<StoreProductSearchPick>> openStoreProductSearchDialog(QWidget *,
                                                                                   StoreProductSearchDialogArgs args) override {
        storeSearches << args;
        std::optional<StoreProduct> next = storeProducts.isEmpty() ? std::nullopt : storeProducts.takeFirst();
        if (!next) co_return std::nullopt;
        co_return StoreProductSearchPick{*next, nullptr};
    }
};

class OpenCasesServices final : public ServiceCaseServices {
public:
    QList<QString> open;
    QList<QString> openServiceOrderUids() const override { return open; }
};

class ReportDialogFixture : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        UserManager::instance().setUser(user);
        ServiceListServices::install(&serviceLists);
        RmaOrderServices::install(&rmaOrders);
        InternalPurchaseOrderServices::install(&internalOrders);
        PurchaseOrderServices::install(&purchaseOrders);
        ProductServices::install(&products);
        ServiceCaseServices::install(&cases);
    }
    void TearDown() override {
        OrderScreensFixture::TearDown();
        ServiceListServices::install(nullptr);
        RmaOrderServices::install(nullptr);
        InternalPurchaseOrderServices::install(nullptr);
        PurchaseOrderServices::install(nullptr);
        ProductServices::install(nullptr);
        ServiceCaseServices::install(nullptr);
    }
    QString tenant() const { return "/tenants/" + backend.script().tenantUid; }
    QList<devbackend::BackendRequest> requestsTo(const QString &pathPart) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.path.contains(pathPart)) out << r;
        return out;
    }
    bool focusIsOn(QWidget *w) {
        return QTest::qWaitFor([&] { return w && QApplication::focusWidget() == w; }, 3000);
    }

    RecordingServiceListServices serviceLists;
    RecordingRmaOrderServices rmaOrders;
    RecordingInternalPurchaseOrderServices internalOrders;
    RecordingPurchaseOrderServices purchaseOrders;
    PickingProductServices products;
    OpenCasesServices cases;
};

} // namespace palvik::test

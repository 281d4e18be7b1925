// The RMA order screens over the stand-in: a seller signed in, the demo RMA orders, and a test
// host page standing in for the RMA order dialog: the order's state holder, a main action with
// its focus node, and the items table or the add-products button under it.
#pragma once

#include "core/focus/focus_node.h"
#include "data/repository/repositories.h"
#include "features/orders/order_search_fixture.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "support/run_task.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace palvik::test {

class RMAOrderScreensFixture : public OrderScreensFixture {
protected:
    static constexpr const char *rmaNew = "dev-rma-1";
    static constexpr const char *rmaSent = "dev-rma-3";

    void SetUp() override {
        OrderScreensFixture::SetUp();
        signInSeller();
    }
    void TearDown() override {
        if (cubit) cubit->close();
        OrderScreensFixture::TearDown();
    }

    // The host page with the holder of that order once it has read it; the main action first.
    RMAOrderOpenCubit &openOrder(const QString &uid) {
        page = new QWidget;
        host->setPage(page);
        auto *column = new QVBoxLayout(page);
        Repositories &r = scope->repositories();
        cubit = new RMAOrderOpenCubit(r.reasonsRepository(), uid, r.rmaOrderRepository(), r.storeRepository(),
                                      r.supplierRepository(), page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cubit->state().data.isComplete(); }, 5000));
        mainNode = new FocusNode(page);
        column->setContentsMargins(20, 20, 20, 20);
        pageLayout = column;
        return *cubit;
    }
    // A plain main action, as the dialog's continue action would be.
    QPushButton *addMainAction() {
        auto *main = new QPushButton(QStringLiteral("Continue"));
        main->setObjectName(QStringLiteral("mainAction"));
        main->setFocusPolicy(Qt::StrongFocus);
        pageLayout->addWidget(main, 0, Qt::AlignRight);
        mainNode->attach(main);
        return main;
    }

    api::RMAOrderResponseSchema &demo(const QString &uid) {
        for (auto &o : backend.tenant().rmaOrders)
            if (o.rmaOrderUid == uid) return o;
        throw std::runtime_error("no such demo RMA order");
    }
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &part) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(part)) out << r;
        return out;
    }
    // Writes to the RMA orders: what a test says must not have been sent.
    qsizetype rmaWrites() const {
        qsizetype n = 0;
        for (const auto &r : backend.requests())
            if (r.method != "GET" && r.path.contains("/rma-orders/")) ++n;
        return n;
    }
    static nlohmann::json bodyOf(const devbackend::BackendRequest &r) { return nlohmann::json::parse(r.body.toStdString()); }
    bool waitForRequest(const QByteArray &method, const QString &part, int count = 1) {
        return QTest::qWaitFor([&] { return requestsTo(method, part).size() >= count; }, 5000);
    }
    void tap(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        keyTap(input(), key, mods);
        settle();
    }
    void type(const QString &text) {
        typeText(input(), text);
        settle();
    }

    QWidget *page = nullptr;
    QVBoxLayout *pageLayout = nullptr;
    QPointer<RMAOrderOpenCubit> cubit;
    FocusNode *mainNode = nullptr;
};

} // namespace palvik::test

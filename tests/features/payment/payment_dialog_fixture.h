// The payment dialog opened over the stand-in's repositories in a shown window with the root
// layers and the built payment views; the dialog on top and the window's input.
#pragma once

#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/payment/payment_dialog.h"
#include "features/payment/payment_views.h"
#include "l10n/localization_scope.h"
#include "payment_session_fixture.h"
#include "support/show_window.h"

#include <QMainWindow>

namespace palvik::test {

class PaymentDialogTest : public PaymentSessionTest {
protected:
    void SetUp() override {
        PaymentSessionTest::SetUp();
        KitAnimations::setDurationScale(0);
        registerPaymentViews();
        repositories = std::make_unique<Repositories>(*clients);
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        page = new QWidget;
        host->setPage(page);
        showActive(*window, {1280, 960});
    }
    void TearDown() override {
        window.reset();
        repositories.reset();
        PaymentSessionTest::TearDown();
    }

    struct Outcome {
        bool done = false;
        std::optional<OrderPaymentModalResult> result;
    };
    std::shared_ptr<Outcome> open(const Order &order, PaymentDialogOptions options) {
        auto out = std::make_shared<Outcome>();
        [](QWidget *from, PaymentDialogOptions o, Order order, Repositories &r, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
            out->result = co_await PaymentDialog::open(from, std::move(o), order.orderUid, order.storeUid, r);
            out->done = true;
        }(page, std::move(options), order, *repositories, out);
        return out;
    }
    PaymentDialog *dialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<PaymentDialog *>(top->content()) : nullptr;
    }
    bool loaded() const { return dialog() && dialog()->isLoaded() && dialog()->flow(); }
    QWindow *input() const { return window->windowHandle(); }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    std::unique_ptr<Repositories> repositories;
    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    QWidget *page = nullptr;
};

} // namespace palvik::test

// The deliveries and sold-not-delivered pages.
#include "pages/deliveries/deliveries_page.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/deliveries/search/deliveries_search_view.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "features/orders/order_services.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

// The page's content: follows the loading of the delivery methods; the list is built once they
// are there, so its search always starts from the loaded list.
class DeliveriesPageBody : public QWidget {
public:
    explicit DeliveriesPageBody(QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("DeliveriesPageBody"));
        AppScope *scope = AppScope::of(parent);
        if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the page"));
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        updates_ = new UpdateDeliveriesCubit(scope->repositories().deliveryRepository(),
                                             scope->repositories().orderRepository(), this);
        updates_->listen(this, [this](const UpdateDeliveriesState &, const UpdateDeliveriesState &s) { follow(s); });
        follow(updates_->state());
    }
    ~DeliveriesPageBody() override {
        // The list goes first: it listens to the holder.
        delete content_;
        updates_->close();
    }

    UpdateDeliveriesCubit *updates_;
    QPointer<DeliveriesSearchView> view_;

private:
    void follow(const UpdateDeliveriesState &s) {
        const AsyncStatus status = s.deliveryProvidersWithMethod.status;
        const AsyncStatus shown = status == AsyncStatus::idle ? AsyncStatus::inProgress : status;
        if (shownStatus_ == shown) return;
        shownStatus_ = shown;
        delete content_;
        view_ = nullptr;
        if (shown == AsyncStatus::inProgress) {
            content_ = new GlobalWorkingIndicatorWidget(50);
            layout_->addWidget(content_, 1, Qt::AlignCenter);
        } else if (shown == AsyncStatus::error) {
            QPointer<UpdateDeliveriesCubit> c = updates_;
            content_ = GlobalErrorWidget::retry([c] {
                if (c) c->onInit();
            }, AppLocalizations::current().somethingWentWrong(), s.deliveryProvidersWithMethod.error);
            layout_->addWidget(content_, 1);
        } else {
            view_ = new DeliveriesSearchView(this);
            content_ = view_;
            layout_->addWidget(content_, 1);
        }
    }

    QVBoxLayout *layout_;
    QPointer<QWidget> content_;
    std::optional<AsyncStatus> shownStatus_;
};

} // namespace

DeliveriesPage::DeliveriesPage(QWidget *parent) : AppPageWidget(new DeliveriesPageBody(parent), parent) {
    setObjectName(QStringLiteral("DeliveriesPage"));
}

UpdateDeliveriesCubit *DeliveriesPage::updates() const {
    auto *body = static_cast<DeliveriesPageBody *>(findChild<QWidget *>(QStringLiteral("DeliveriesPageBody")));
    return body ? body->updates_ : nullptr;
}

DeliveriesSearchView *DeliveriesPage::searchView() const { return findChild<DeliveriesSearchView *>(); }

OrderHandlingSoldNotDeliveredPage::OrderHandlingSoldNotDeliveredPage(QWidget *parent)
    : AppPageWidget(OrderServices::get().createSoldNotDeliveredOrderSearchView(parent), parent) {
    setObjectName(QStringLiteral("OrderHandlingSoldNotDeliveredPage"));
}

void DeliveriesPage::registerViews() {
    AppViewRegistry::instance().registerPage(QStringLiteral("DeliveriesPage"),
                                             [](QWidget *parent) -> QWidget * { return new DeliveriesPage(parent); });
    AppViewRegistry::instance().registerPage(QStringLiteral("OrderHandlingSoldNotDeliveredPage"), [](QWidget *parent) -> QWidget * {
        return new OrderHandlingSoldNotDeliveredPage(parent);
    });
}

} // namespace palvik

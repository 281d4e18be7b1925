// The customer consent dialog.
#include "features/sale/features/customer_consent/customer_consent_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_info_box_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/sale/features/customer_consent/customer_consent_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs consentFrame() {
    GlobalDialogArgs frame;
    frame.title = QString();
    frame.child = new QWidget;
    return frame;
}

QLabel *centred(const QString &text) {
    QLabel *label = plainLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

CustomerConsentDialog::CustomerConsentDialog(CustomerConsentCubit *cubit, QWidget *parent)
    : GlobalDialog(consentFrame(), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    cubit->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QLabel *description = centred(t.customerConsentDialogRecurringPaymentDescription());
    description->setObjectName(QStringLiteral("consentDescription"));
    column->addWidget(description);

    waiting_ = new QWidget;
    waiting_->setObjectName(QStringLiteral("consentWaiting"));
    auto *waiting = new QVBoxLayout(waiting_);
    waiting->setContentsMargins(0, 0, 0, 0);
    waiting->addWidget(centred(t.customerConsentDialogWaitingForCustomerText()));
    waiting->addWidget(new GlobalWorkingIndicatorWidget(40));
    column->addWidget(waiting_);

    timeout_ = new QWidget;
    timeout_->setObjectName(QStringLiteral("consentTimeout"));
    auto *timeout = new QVBoxLayout(timeout_);
    timeout->setContentsMargins(0, 0, 0, 0);
    timeout->addWidget(new GlobalInfoBoxWidget({.children = {plainLabel(t.customerConsentDialogTimeoutText())}}));
    QPointer<CustomerConsentCubit> held(cubit);
    const auto retry = [held] {
        if (held) startUnawaited(held->onInit());
    };
    retry_ = new GlobalButtonPrimary({.label = t.tryAgain(), .onPressed = retry, .fixedWidth = 280});
    retry_->setObjectName(QStringLiteral("consentRetry"));
    timeout->addWidget(retry_, 0, Qt::AlignCenter);
    column->addWidget(timeout_);

    consentsHost_ = new QVBoxLayout;
    consentsHost_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(consentsHost_);
    column->addStretch(1);

    cubit->listen(this, [this](const CustomerConsentState &previous, const CustomerConsentState &current) {
        onState(previous, current);
    });
    onState({}, cubit->state());
}

CustomerConsentDialog::~CustomerConsentDialog() {
    if (cubit_) cubit_->close();
}

void CustomerConsentDialog::onState(const CustomerConsentState &previous, const CustomerConsentState &current) {
    waiting_->setVisible(!current.pollingTimedOut);
    timeout_->setVisible(current.pollingTimedOut);
    if (previous.orderConsents != current.orderConsents || !consents_) rebuildConsents(current);
    if (current.orderConsents.data && current.orderConsents.data->allConsentsAccepted()) {
        if (cubit_) cubit_->close();
        if (Route *r = route(); r && r->isPending()) r->pop(true);
        return;
    }
    if (current.pollingTimedOut && !previous.pollingTimedOut) retry_->setFocus(Qt::OtherFocusReason);
}

void CustomerConsentDialog::rebuildConsents(const CustomerConsentState &state) {
    if (consents_) consents_->deleteLater();
    consents_ = nullptr;
    const AsyncData<OrderConsentListResponse> &consents = state.orderConsents;
    if (consents.isError()) {
        QPointer<CustomerConsentCubit> held(cubit_);
        auto *error = new GlobalErrorWidget(
            {.message = AppLocalizations::current().somethingWentWrong(),
             .subtitle = consents.error,
             .actions = {GlobalErrorActionItem{.label = AppLocalizations::current().tryAgain(), .onPressed = [held] {
                 if (held) startUnawaited(held->onInit());
             }}}});
        consents_ = error;
    } else if (consents.isComplete() && consents.data) {
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        const Order &order = cubit_->order();
        for (const OrderConsent &consent : consents.data->items) {
            const auto line = std::find_if(order.items.cbegin(), order.items.cend(), [&](const OrderItem &item) {
                return item.orderItemUid == consent.orderItemUid && item.quantityOrdered > 0;
            });
            QWidget *row = nullptr;
            if (line != order.items.cend()) {
                row = new GlobalListItemBodyOrderItemBasic(*line, 64);
            } else {
                // A line no longer on the order (or one returned): its SKU is all there is to show.
                RichTextBuilder sku;
                sku.spans = {SimpleRichTextX::bold(consent.sku)};
                row = sku.build();
            }
            row->setObjectName(QStringLiteral("consentRow"));
            row->setProperty("orderItemUid", consent.orderItemUid);
            rows->addWidget(row);
        }
        consents_ = list;
    }
    if (consents_) consentsHost_->addWidget(consents_);
}

QCoro::Task<std::optional<bool>> CustomerConsentDialog::open(QWidget *from, Order order) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *cubit = new CustomerConsentCubit(std::move(order), scope->repositories().orderRepository());
    auto *dialog = new CustomerConsentDialog(cubit);
    co_return co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik

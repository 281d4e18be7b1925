// The price reduction dialog of the keyboard sale's price cell.
#include "pages/sale/keyboard/features/open_sale/price_reduction_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/widgets/price_reduction_reason_widget.h"
#include "features/sale/widgets/sale_line_write_follower.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

PriceReductionDialog::PriceReductionDialog(SaleCubit &sale, QList<DeviceReason> reasons, OrderItem item,
                                           qint64 price, QWidget *parent)
    : GlobalDialog(
          [] {
              GlobalDialogArgs frame;
              frame.title = QString();
              frame.width = dialogWidth;
              frame.child = new QWidget;
              return frame;
          }(),
          parent),
      sale_(&sale), item_(std::move(item)), price_(price) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<PriceReductionDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *text = new QLabel(t.priceReductionDialogText());
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(16);

    const bool hasReasons = !reasons.isEmpty();
    reason_ = new PriceReductionReasonWidget(std::move(reasons), hasReasons, true);
    column->addWidget(reason_);
    column->addSpacing(16);

    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    column->addWidget(submit_);
    reason_->setNext(submit_);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    follower_ = new SaleLineWriteFollower(this, sale, AppLocalizations::current().orderItemChangePriceDialogUpdatedBanner());
}

DeviceReasonDropdownWidget *PriceReductionDialog::reasonDropdown() const { return reason_->dropdown(); }
GlobalTextFieldWidget *PriceReductionDialog::referenceField() const { return reason_->referenceField(); }
std::optional<QString> PriceReductionDialog::reasonCode() const { return reason_->reasonCode(); }
std::optional<QString> PriceReductionDialog::reference() const { return reason_->reference(); }

void PriceReductionDialog::submit() {
    // One write at a time: the price is never sent twice.
    if (!follower_->canStart() || !sale_) return;
    if (!GlobalForm::validate(body())) return;
    follower_->started();
    PriceChangeOptions options;
    options.discountReasonCode = reason_->reasonCode();
    options.discountReference = reason_->reference();
    startUnawaited(sale_->onOrderItemPriceChanged(item_, price_, std::move(options)), this);
}

QCoro::Task<> PriceReductionDialog::open(QWidget *from, qint64 price, OrderItem item) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QList<DeviceReason> reasons;
    try {
        reasons = scope->deviceManager().deviceInfo().availableReasons.discountReasons;
    } catch (...) {
        // Without device information there are no reasons to offer.
    }
    auto *dialog = new PriceReductionDialog(scope->saleCubit(), std::move(reasons), std::move(item), price);
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

void PriceReductionDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        AppScope *scope = AppScope::of(from);
        if (!scope) co_return;
        const std::optional<OrderItem> item =
            scope->saleCubit().state().getOrderItem(args.value(QStringLiteral("orderItemUid")).toString());
        if (!item) co_return;
        const qint64 price = args.value(QStringLiteral("price")).toLongLong();
        co_await PriceReductionDialog::open(from, price, *item);
    });
}

} // namespace palvik

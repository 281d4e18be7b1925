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
    DeviceReasonDropdownArgs dropdown;
    dropdown.items = std::move(reasons);
    dropdown.reasonType = ReasonTypeENUM::discount;
    dropdown.isRequired = hasReasons;
    dropdown.autofocus = true;
    dropdown.onChanged = [self](const std::optional<DeviceReason> &reason) {
        if (self) self->onReasonChosen(reason);
    };
    dropdown_ = new DeviceReasonDropdownWidget(std::move(dropdown));
    column->addWidget(dropdown_);

    referenceHost_ = new QWidget;
    auto *referenceColumn = new QVBoxLayout(referenceHost_);
    referenceColumn->setContentsMargins(0, 12, 0, 0);
    referenceHost_->hide();
    column->addWidget(referenceHost_);
    column->addSpacing(16);

    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    column->addWidget(submit_);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    sale.listen(this, [self](const SaleState &previous, const SaleState &current) {
        if (!self || !self->writing_ || previous.orderItemUpdateState == current.orderItemUpdateState) return;
        const auto &update = current.orderItemUpdateState;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(self);
        if (update.isInProgress()) {
            if (overlay) overlay->show();
            return;
        }
        if (overlay) overlay->hide();
        if (update.isComplete()) {
            self->writing_ = false;
            GlobalBanner::showSuccessBanner(AppLocalizations::current().orderItemChangePriceDialogUpdatedBanner());
            if (Route *route = self->route()) route->dismiss();
        } else if (update.isError()) {
            self->writing_ = false;
            const QString message = update.error.value_or(QString());
            GlobalBanner::showErrorBanner(message.isEmpty() ? AppLocalizations::current().somethingWentWrong()
                                                            : message);
        }
    });
}

void PriceReductionDialog::onReasonChosen(const std::optional<DeviceReason> &reason) {
    reasonCode_ = reason ? std::optional<QString>(reason->code) : std::nullopt;
    syncReferenceField(reason && reason->requiresReference);
    // On to the next field, once the closing menu has given the focus back to the drop-down.
    QPointer<PriceReductionDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (self->reference_) self->reference_->focusNode()->setFocus(Qt::TabFocusReason);
        else self->submit_->setFocus(Qt::TabFocusReason);
    });
}

void PriceReductionDialog::syncReferenceField(bool wanted) {
    if (wanted == (reference_ != nullptr)) return;
    if (!wanted) {
        // A reference typed for another reason does not go with this one.
        referenceText_.reset();
        QLayoutItem *item = referenceHost_->layout()->takeAt(0);
        if (item && item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
        reference_ = nullptr;
        referenceHost_->hide();
        return;
    }
    QPointer<PriceReductionDialog> self(this);
    GlobalTextFieldArgs args;
    args.label = requiredFieldLabel(AppLocalizations::current().reference(), true);
    args.required = true;
    args.requiredErrorText = AppLocalizations::current().fieldIsRequired();
    args.onChanged = [self](const QString &text) {
        if (self) self->referenceText_ = text;
    };
    reference_ = new GlobalTextFieldWidget(std::move(args));
    reference_->setObjectName(QStringLiteral("priceReductionReference"));
    GlobalKeyboardTraversalConfig traversal;
    traversal.handleEnter = true;
    traversal.handleTab = true;
    traversal.handleArrowDown = true;
    referenceHost_->layout()->addWidget(new GlobalKeyboardTraversalWidget(reference_, traversal));
    referenceHost_->show();
}

void PriceReductionDialog::submit() {
    // One write at a time: the price is never sent twice.
    if (writing_ || !sale_) return;
    if (!GlobalForm::validate(body())) return;
    writing_ = true;
    PriceChangeOptions options;
    options.discountReasonCode = reasonCode_;
    options.discountReference = referenceText_;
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

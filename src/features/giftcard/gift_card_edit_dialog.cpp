// The gift card's date edit dialog and its form.
#include "features/giftcard/gift_card_edit_dialog.h"

#include "core/day_boundaries.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/route_host.h"
#include "features/giftcard/giftcard_details_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

GiftCardFormWidget::GiftCardFormWidget(GiftCardFormData formData, std::function<void(GiftCardFormData)> onSubmit,
                                       QWidget *parent)
    : QWidget(parent), formData_(std::move(formData)), onSubmit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("giftCardForm"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<GiftCardFormWidget> self(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // Arrow Up and Down move between the date and the button by direction.
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    outer->addWidget(new GlobalKeyboardTraversalWidget(fields, traversal));
    GlobalDateFieldArgs date;
    date.label = t.validTo();
    date.initialDate = formData_.validTo;
    date.isRequired = true;
    date.autofocus = true;
    date.showCalendarButton = false;
    // The end of the chosen day, local time, as an instant.
    date.onChanged = [self](const std::optional<DateTime> &day) {
        if (self && day) self->formData_ = self->formData_.copyWith(endOfDateUtc(*day));
    };
    date_ = new GlobalDateFieldWidget(std::move(date));
    date_->setObjectName(QStringLiteral("giftCardValidToField"));
    column->addWidget(date_);
    GlobalButtonPrimary *submitButton = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->submit();
        },
        {.expandWidth = true});
    submitButton->setObjectName(QStringLiteral("giftCardFormSubmit"));
    column->addWidget(submitButton);
    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
}

void GiftCardFormWidget::submit() {
    if (!GlobalForm::validate(this)) return;
    if (onSubmit_) onSubmit_(formData_);
}

QCoro::Task<> GiftCardEditDialog::open(QWidget *from, GiftcardDetailsCubit *cubit, GiftcardDetails details) {
    QPointer<GiftcardDetailsCubit> holder(cubit);
    // The form closes the route it is placed in; it learns which once it is made.
    auto placed = std::make_shared<QPointer<QWidget>>();
    auto *form = new GiftCardFormWidget(GiftCardFormData::fromGiftCardDetails(details), [holder, placed](GiftCardFormData data) {
        // Not awaited: the progress and its outcome show in the gift card dialog.
        if (holder) startUnawaited(holder->onEditValidTo(std::move(data)));
        if (*placed)
            if (Route *r = Route::of(*placed)) r->dismiss();
    });
    *placed = form;
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().editDate();
    frame.child = form;
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)), routeName());
}

} // namespace palvik

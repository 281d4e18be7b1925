// The guest customer's options.
#include "features/sale/features/customer/guest_customer_options_dialog.h"

#include "core/ui/global_button_secondary.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs guestFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().guestCustomer();
    frame.child = new QWidget;
    return frame;
}

} // namespace

GuestCustomerOptionsDialog::GuestCustomerOptionsDialog(QWidget *parent) : GlobalDialog(guestFrame(), parent) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<GuestCustomerOptionsDialog> self(this);
    const auto answer = [self](GuestCustomerOptionENUM option) {
        return [self, option] {
            if (!self) return;
            if (Route *r = self->route(); r && r->isPending()) r->pop(option);
        };
    };
    edit_ = new GlobalButtonSecondary({.label = t.edit(),
                                       .onPressed = answer(GuestCustomerOptionENUM::edit),
                                       .icon = 0xE3C9, // edit
                                       .autofocus = true,
                                       .expandWidth = true});
    edit_->setObjectName(QStringLiteral("guestCustomerEdit"));
    createProfile_ = new GlobalButtonSecondary({.label = t.orderGuestCustomerCreateCustomerProfileButtonLabel(),
                                                .onPressed = answer(GuestCustomerOptionENUM::createCustomerProfile),
                                                .icon = 0xE7FE, // person add
                                                .expandWidth = true});
    createProfile_->setObjectName(QStringLiteral("guestCustomerCreateProfile"));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(edit_);
    column->addWidget(createProfile_);
}

QCoro::Task<std::optional<GuestCustomerOptionENUM>> GuestCustomerOptionsDialog::open(QWidget *from) {
    auto *dialog = new GuestCustomerOptionsDialog;
    co_return co_await GlobalDialog::open<GuestCustomerOptionENUM>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik

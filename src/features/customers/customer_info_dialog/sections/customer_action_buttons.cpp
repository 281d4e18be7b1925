// The General tab's action buttons.
#include "features/customers/customer_info_dialog/sections/customer_action_buttons.h"

#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/ui/global_button_secondary.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/printer/global_print_action_button.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

CustomerActionButtons::CustomerActionButtons(CustomerInfoCubit &cubit, DeviceInfo device,
                                             CustomerActionButtonsArgs args, QWidget *parent)
    : QWidget(parent), device_(std::move(device)), args_(std::move(args)) {
    setObjectName(QStringLiteral("customerActionButtons"));
    const AppLocalizations &t = AppLocalizations::current();
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(16);

    GlobalButtonArgs edit;
    edit.label = t.edit();
    edit.icon = Icons::editOutline;
    edit.disabled = !args_.allowEdit;
    edit.onPressed = [this] {
        if (args_.onEditCustomer) args_.onEditCustomer();
    };
    edit_ = new GlobalButtonSecondary(std::move(edit));
    edit_->setObjectName(QStringLiteral("customerEditButton"));
    row_->addWidget(edit_);
    KeyRouter::instance().bind(edit_, {Qt::Key_Left}, [this] {
        const auto back = args_.onRefocusTabBar; // the tab may go with the refocus
        if (back) back();
        return KeyResult::handled;
    });

    print_ = buildPrint(cubit.state().customerMembershipLabelPrintState.isInProgress());
    row_->addWidget(print_);

    GlobalButtonArgs remove;
    remove.label = t.deletee();
    remove.icon = Icons::deleteOutline;
    remove.destructive = true;
    remove.onPressed = [this] {
        if (args_.onDeleteCustomer) args_.onDeleteCustomer();
    };
    delete_ = new GlobalButtonSecondary(std::move(remove));
    delete_->setObjectName(QStringLiteral("customerDeleteButton"));
    row_->addWidget(delete_);

    // Only a change of whether the print runs makes the button anew.
    cubit.listen(this, [this](const CustomerInfoState &previous, const CustomerInfoState &now) {
        const bool working = now.customerMembershipLabelPrintState.isInProgress();
        if (previous.customerMembershipLabelPrintState.isInProgress() == working) return;
        const bool hadFocus = print_ && print_->hasFocus();
        GlobalPrintActionButton *next = buildPrint(working);
        if (print_) {
            delete row_->replaceWidget(print_, next);
            print_->hide();
            print_->deleteLater();
        } else {
            row_->insertWidget(1, next);
        }
        print_ = next;
        if (hadFocus) next->setFocus(Qt::OtherFocusReason);
    });
    focusOnShow_ = args_.isTabFocused;
}

GlobalPrintActionButton *CustomerActionButtons::printButton() const { return print_; }

GlobalPrintActionButton *CustomerActionButtons::buildPrint(bool working) {
    GlobalPrintActionButtonArgs p;
    p.action = AvailablePrintActionENUM::customerMembershipCard;
    p.label = AppLocalizations::current().printCustomerBarcode();
    p.icon = Icons::print;
    p.style = GlobalPrintActionButtonStyle::secondary;
    p.working = working;
    p.moreOptions = true;
    p.onPrint = [this](const QString &printerUid) {
        if (args_.onPrintMembershipCard) args_.onPrintMembershipCard(printerUid);
    };
    auto *button = new GlobalPrintActionButton(device_, std::move(p));
    button->setObjectName(QStringLiteral("customerPrintBarcodeButton"));
    return button;
}

void CustomerActionButtons::takeFocus() {
    for (QWidget *b : {static_cast<QWidget *>(edit_), static_cast<QWidget *>(print_.data()),
                       static_cast<QWidget *>(delete_)}) {
        if (b && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CustomerActionButtons::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!focusOnShow_) return;
    focusOnShow_ = false;
    takeFocus();
}

} // namespace palvik

// The keyboard sale's customer menu.
#include "pages/sale/keyboard/features/customer/customer_options_dialog.h"

#include "core/ui/global_button_secondary.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs menuFrame(const QString &customerName) {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().customer() + QStringLiteral(": ") + customerName;
    frame.child = new QWidget;
    return frame;
}

} // namespace

CustomerOptionsDialog::CustomerOptionsDialog(const QString &customerName, QWidget *parent)
    : GlobalDialog(menuFrame(customerName), parent) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CustomerOptionsDialog> self(this);
    const auto choose = [self](CustomerActionENUM action) {
        return [self, action] {
            if (!self) return;
            if (Route *r = self->route(); r && r->isPending()) r->pop(action);
        };
    };
    auto *edit = new GlobalButtonSecondary({.label = t.editCustomerInfo(),
                                            .onPressed = choose(CustomerActionENUM::edit),
                                            .icon = 0xE745, // edit note
                                            .leftAligned = true,
                                            .autofocus = true});
    edit->setObjectName(QStringLiteral("customerOptionEdit"));
    auto *remove = new GlobalButtonSecondary({.label = t.removeFromOrder(),
                                              .onPressed = choose(CustomerActionENUM::remove),
                                              .icon = 0xE872, // delete
                                              .leftAligned = true,
                                              .destructive = true});
    remove->setObjectName(QStringLiteral("customerOptionRemove"));
    entries_ = {edit, remove};
    auto *list = new GlobalKeyboardTraversalListWidget(
        entries_, {.gap = 12, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
}

QCoro::Task<std::optional<CustomerActionENUM>> CustomerOptionsDialog::open(QWidget *from, QString customerName) {
    auto *dialog = new CustomerOptionsDialog(customerName);
    co_return co_await GlobalDialog::open<CustomerActionENUM>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik

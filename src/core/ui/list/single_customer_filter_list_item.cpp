// The customer entry's row and the customer information it opens.
#include "core/ui/list/single_customer_filter_list_item.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/kit_dialog_opener.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace palvik {

namespace {

constexpr char32_t personSymbol = 0xE7FD;

} // namespace

SingleCustomerFilterListItem::SingleCustomerFilterListItem(SingleCustomerFilterListItemArgs args,
                                                           QWidget *parent)
    : SingleValueFilterListItem(std::move(args), parent) {
    start();
}

QWidget *SingleCustomerFilterListItem::makeValueView() {
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("customerIcon"));
    setIcon(icon, personSymbol, 24, currentColorTheme().primary);
    return valueView(icon, args_.selected ? args_.selected->displayName : QString());
}

void SingleCustomerFilterListItem::openValue() {
    if (!args_.selected) return;
    KitDialogOpener::open(this, QStringLiteral("CustomerInfoDialog"),
                          AppLocalizations::current().customerInfo(),
                          {{QStringLiteral("customerUid"), args_.selected->customerUid}});
}

} // namespace palvik

// An address of the order in the order customer dialog.
#include "features/sale/features/customer/order_address_list_tile_widget.h"

#include "core/ui/global_button_text.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_section_widget.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QVBoxLayout>

namespace palvik {

OrderAddressListTileWidget::OrderAddressListTileWidget(const QString &title, const AddressFormData &address,
                                                       std::function<void()> onEdit, std::function<void()> onAdd,
                                                       QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlobalFormSectionArgs section;
    section.title = title;
    if (address.isEmpty()) {
        action_ = new GlobalButtonText({.label = t.add(), .icon = 0xE145, // add
                                        .onPressed = onAdd ? onAdd : onEdit});
        action_->setObjectName(QStringLiteral("addressAdd"));
        section.children << action_;
    } else {
        action_ = new GlobalButtonText({.label = t.edit(), .icon = 0xE3C9, // edit
                                        .onPressed = onEdit});
        action_->setObjectName(QStringLiteral("addressEdit"));
        section.trailing << action_;
        QList<std::pair<QString, QString>> rows;
        if (address.hasCompanyName()) {
            rows << std::pair{t.companyName(), address.companyName} << std::pair{t.vatNumber(), address.vatNumber};
        } else {
            rows << std::pair{t.name(), address.personName()};
        }
        rows << std::pair{t.email(), address.email} << std::pair{t.mobile(), address.mobile}
             << std::pair{t.address(), formatAddress(address.address, address.city, address.postalCode)};
        for (const auto &[label, value] : rows) {
            rows_ << label + ": " + value;
            section.children << new GlobalKeyValueWidget(label, value);
        }
    }
    layout->addWidget(new GlobalFormSectionWidget(section));
}

} // namespace palvik

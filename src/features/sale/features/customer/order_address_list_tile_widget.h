// OrderAddressListTileWidget: one address of the order in a form section: an Add button while it
// is empty, else its rows with an Edit button.
#pragma once

#include "features/address/address_form_data.h"

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalButtonText;

class OrderAddressListTileWidget : public QWidget {
    Q_OBJECT
public:
    // Without onAdd, Add runs onEdit.
    OrderAddressListTileWidget(const QString &title, const AddressFormData &address, std::function<void()> onEdit,
                               std::function<void()> onAdd = {}, QWidget *parent = nullptr);

    // Add while empty, else Edit.
    GlobalButtonText *actionButton() const { return action_; }
    // The rows shown, label and value, in order.
    QStringList rowTexts() const { return rows_; }

private:
    GlobalButtonText *action_ = nullptr;
    QStringList rows_;
};

} // namespace palvik

// AddressFormDialog: the address form in a dialog; answers the edited address, or none when
// closed without confirming. Read-only, it only shows the address.
#pragma once

#include "features/address/address_form_data.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class AddressFormDialog {
public:
    static constexpr const char *routeName = "AddressFormDialog";
    static constexpr int dialogWidth = 650;

    // Titled "Address" unless a title is given.
    static QCoro::Task<std::optional<AddressFormData>> open(QWidget *from, AddressFormData formData,
                                                            bool readOnly = false,
                                                            std::optional<QString> title = std::nullopt);
};

} // namespace palvik

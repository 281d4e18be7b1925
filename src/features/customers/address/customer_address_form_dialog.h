// CustomerAddressFormDialog: creates or edits one stored delivery or invoice address of a
// customer through the address form, and answers the stored address.
#pragma once

#include "data/models/customer/customer_address.h"
#include "data/models/enums/customers_enums.h"
#include "features/address/address_form_data.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class CustomerAddressFormDialog {
public:
    static constexpr const char *routeName = "CustomerAddressFormDialog";
    static constexpr int dialogWidth = 650;

    // Without initialFormData the form starts with the tenant's country alone. None when closed
    // without saving.
    static QCoro::Task<std::optional<CustomerAddress>> openCreate(QWidget *from, QString customerUid,
                                                                  std::optional<AddressFormData> initialFormData,
                                                                  bool initializeAsCompanyAddress,
                                                                  CustomerAddressTypeENUM addressType);
    // The stored address's own type and uid; company mode follows its company name.
    static QCoro::Task<std::optional<CustomerAddress>> openEdit(QWidget *from, CustomerAddress customerAddress,
                                                                QString customerUid);

    // The dialog's title by type and mode; empty for an unknown type.
    static QString title(CustomerAddressTypeENUM addressType, bool isCreate);

private:
    static QCoro::Task<std::optional<CustomerAddress>> open(QWidget *from, QString customerUid,
                                                            AddressFormData formData, bool initializeAsCompanyAddress,
                                                            CustomerAddressTypeENUM addressType,
                                                            std::optional<QString> customerAddressUid);
};

} // namespace palvik

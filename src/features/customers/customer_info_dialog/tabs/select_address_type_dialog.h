// SelectAddressTypeDialog: asks whether a new customer address is an invoice or a delivery
// address; answers the type, or none when closed without a choice.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/enums/customers_enums.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalDropDownButtonCore;

class SelectAddressTypeDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "SelectAddressTypeDialog";

    explicit SelectAddressTypeDialog(QWidget *parent = nullptr);

    static QCoro::Task<std::optional<CustomerAddressTypeENUM>> open(QWidget *from);

    GlobalDropDownButtonCore *typeField() const { return field_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    std::optional<CustomerAddressTypeENUM> chosen() const { return chosen_; }
    void submit();

private:
    std::optional<CustomerAddressTypeENUM> chosen_;
    GlobalDropDownButtonCore *field_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
};

} // namespace palvik

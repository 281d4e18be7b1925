// GuestCustomerOptionsDialog: what to do with the order's guest customer: edit the address, or
// make a customer profile of it.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/enums/customers_enums.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonSecondary;

class GuestCustomerOptionsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "GuestCustomerOptionsDialog";

    explicit GuestCustomerOptionsDialog(QWidget *parent = nullptr);

    // None when dismissed.
    static QCoro::Task<std::optional<GuestCustomerOptionENUM>> open(QWidget *from);

    GlobalButtonSecondary *editButton() const { return edit_; }
    GlobalButtonSecondary *createProfileButton() const { return createProfile_; }

private:
    GlobalButtonSecondary *edit_ = nullptr;
    GlobalButtonSecondary *createProfile_ = nullptr;
};

} // namespace palvik

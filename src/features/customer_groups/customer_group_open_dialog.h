// CustomerGroupOpenDialog: one customer group, full size: the header with its name, the action
// row (add customers, the options with rename and delete, save and close) and the members list.
// Every change is written at once; the dialog answers nothing. Its two state holders live as long
// as the dialog and are lent to the dialogs it opens.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "features/customer_groups/customer_group_customers_list_widget.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CustomerGroupCustomersInfinitePaginationCubit;
class CustomerGroupOpenCubit;
class CustomerGroupRepository;
struct CustomerGroupOpenState;

class CustomerGroupOpenDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CustomerGroupOpenDialog";

    CustomerGroupOpenDialog(QString customerGroupUid, CustomerGroupRepository &repository, QWidget *parent = nullptr);
    ~CustomerGroupOpenDialog() override;

    // Completes when the dialog closes. Throws AppException without an application scope above.
    static QCoro::Task<> open(QWidget *from, QString customerGroupUid);

    CustomerGroupOpenCubit *cubit() const { return cubit_; }
    CustomerGroupCustomersInfinitePaginationCubit *pagination() const { return pagination_; }
    // Null until the group is loaded.
    CustomerGroupCustomersListWidget *customersList() const { return list_; }
    GlobalButtonBody *addCustomersButton() const { return addCustomers_; }
    GlobalButtonBody *optionsButton() const { return options_; }
    GlobalButtonBody *saveButton() const { return save_; }

    QCoro::Task<> onAddCustomers();
    QCoro::Task<> onDeleteCustomerGroup();

private:
    void rebuildBody(const CustomerGroupOpenState &state);
    void react(const CustomerGroupOpenState &previous, const CustomerGroupOpenState &state);
    void closeDialog();

    CustomerGroupOpenCubit *cubit_;
    CustomerGroupCustomersInfinitePaginationCubit *pagination_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<CustomerGroupCustomersListWidget> list_;
    QPointer<GlobalButtonBody> addCustomers_;
    QPointer<GlobalButtonBody> options_;
    QPointer<GlobalButtonBody> save_;
    std::optional<int> bodyLook_;
};

} // namespace palvik

// CustomerGroupCreateDialog: a new customer group by name; a name another group has is pointed
// out but does not block. It answers the created group and cannot be closed while the create
// runs.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/customer_group/customer_group.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QLabel>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CustomerGroupCreateCubit;
class CustomerGroupRepository;
struct CustomerGroupCreateState;

class CustomerGroupCreateDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CustomerGroupCreateDialog";

    explicit CustomerGroupCreateDialog(CustomerGroupRepository &repository, QWidget *parent = nullptr);
    ~CustomerGroupCreateDialog() override;

    // The created group; none when closed without creating. Throws AppException without an
    // application scope above.
    static QCoro::Task<std::optional<CustomerGroup>> open(QWidget *from);

    CustomerGroupCreateCubit *cubit() const { return cubit_; }
    // Null while the form is not shown.
    GlobalTextFieldWidget *nameField() const { return name_; }
    QLabel *sameNameNote() const { return note_; }
    GlobalButtonBody *confirmButton() const { return confirm_; }
    void submit();

private:
    void onState(const CustomerGroupCreateState &previous, const CustomerGroupCreateState &state);
    void rebuildBody(const CustomerGroupCreateState &state);

    CustomerGroupCreateCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<int> bodyLook_;
    QPointer<GlobalTextFieldWidget> name_;
    QPointer<QLabel> note_;
    QPointer<GlobalButtonBody> confirm_;
};

} // namespace palvik

// CustomerGroupOpenEditNameDialog: a new name for the open customer group, saved at once through
// the customer group dialog's holder. Another group's name is pointed out but does not block; it
// cannot be closed while the save runs.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class CustomerGroupOpenCubit;
class GlobalButtonBody;
class GlobalTextFieldWidget;

class CustomerGroupOpenEditNameDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit CustomerGroupOpenEditNameDialog(CustomerGroupOpenCubit *cubit, QWidget *parent = nullptr);

    // The customer group dialog's holder is found above from; nothing opens without it.
    static QCoro::Task<> open(QWidget *from);

    GlobalTextFieldWidget *nameField() const { return field_; }
    // Shown while another group has the name.
    QLabel *nameInUseNote() const { return note_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    void submit();

private:
    void onTextChanged(const QString &text);

    QPointer<CustomerGroupOpenCubit> cubit_;
    QString initialName_;
    bool changed_ = false;
    bool nameInUse_ = false;
    GlobalTextFieldWidget *field_ = nullptr;
    QLabel *note_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik

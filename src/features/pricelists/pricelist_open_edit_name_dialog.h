// PricelistOpenEditNameDialog: a new name for the open price list, saved at once through the
// price list dialog's holder; it cannot be closed while the save runs.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalTextFieldWidget;
class PricelistOpenCubit;

class PricelistOpenEditNameDialog : public GlobalDialog {
    Q_OBJECT
public:
    PricelistOpenEditNameDialog(PricelistOpenCubit *cubit, QWidget *parent = nullptr);

    // The price list dialog's holder is found above from; nothing opens without it.
    static QCoro::Task<> open(QWidget *from);

    GlobalTextFieldWidget *nameField() const { return field_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    void submit();

private:
    QPointer<PricelistOpenCubit> cubit_;
    QString initialName_;
    bool changed_ = false;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik

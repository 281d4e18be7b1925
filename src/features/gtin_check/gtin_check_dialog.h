// GtinCheckDialog: asks for the barcode of an order line's product and answers true when it
// matches one of the line's codes, false when the user skips the check, none when dismissed.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_item.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalCheckboxWidget;
class GlobalTextFieldWidget;
class GtinCheckCubit;

class GtinCheckDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit GtinCheckDialog(OrderItem orderItem, QWidget *parent = nullptr);
    ~GtinCheckDialog() override;

    static QCoro::Task<std::optional<bool>> open(QWidget *from, OrderItem orderItem);

    GtinCheckCubit &cubit() const { return *cubit_; }
    GlobalTextFieldWidget *codeField() const { return field_; }
    GlobalCheckboxWidget *skipCheckbox() const { return skipBox_; }
    GlobalButtonSecondary *skipButton() const { return skipButton_; }
    bool skipTicked() const { return skip_; }

private:
    void confirm();
    void skip();
    void setSkip(bool value);
    void closeWith(bool result);

    GtinCheckCubit *cubit_ = nullptr;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    GlobalCheckboxWidget *skipBox_ = nullptr;
    GlobalButtonSecondary *skipButton_ = nullptr;
    bool skip_ = false;
};

} // namespace palvik

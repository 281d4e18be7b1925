// DigitalProductActivationCodeDialog: asks for the activation code of a digital product on an
// order line, starting from the line's current code, and answers it as typed.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalTextFieldWidget;
struct OrderItem;

class DigitalProductActivationCodeDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit DigitalProductActivationCodeDialog(const OrderItem &item, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QString>> open(QWidget *from, OrderItem item);

    GlobalTextFieldWidget *codeField() const { return code_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    void submit();

private:
    GlobalTextFieldWidget *code_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
};

} // namespace palvik

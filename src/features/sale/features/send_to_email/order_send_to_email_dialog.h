// OrderSendToEmailDialog: sends the open order (or offer) to an e-mail address through the sale.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalTextFieldWidget;
class SaleCubit;
struct SaleState;

class OrderSendToEmailDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderSendToEmailDialog";

    explicit OrderSendToEmailDialog(SaleCubit &sale, QWidget *parent = nullptr);

    // Completes when it closed; needs an open order.
    static QCoro::Task<> open(QWidget *from);

    GlobalTextFieldWidget *field() const { return field_; }
    // Sends when the address is valid; shows the field's error otherwise.
    void submit();

private:
    void follow(const SaleState &previous, const SaleState &state);

    SaleCubit &sale_;
    GlobalTextFieldWidget *field_ = nullptr;
};

} // namespace palvik

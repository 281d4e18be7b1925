// ChangeOfferToOrderDialog: asks whether an offer shall be paid and, on yes, turns it into an
// order; it closes with the changed order, or with nothing when declined.
#pragma once

#include "core/ui/dialog/global_confirm_dialog.h"
#include "data/models/order/order.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ChangeOfferToOrderCubit;

class ChangeOfferToOrderDialog final : public GlobalConfirmDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ChangeOfferToOrderDialog";

    // Takes the state holder.
    explicit ChangeOfferToOrderDialog(ChangeOfferToOrderCubit *cubit, QWidget *parent = nullptr);
    ~ChangeOfferToOrderDialog() override;

    // The changed order; nothing when declined or dismissed.
    static QCoro::Task<std::optional<Order>> open(QWidget *from, QString orderUid);

    ChangeOfferToOrderCubit *cubit() const { return cubit_; }

private:
    // The question's callbacks reach the dialog through self, set once it exists.
    ChangeOfferToOrderDialog(ChangeOfferToOrderCubit *cubit, std::shared_ptr<QPointer<ChangeOfferToOrderDialog>> self,
                             QWidget *parent);

    ChangeOfferToOrderCubit *cubit_;
};

} // namespace palvik

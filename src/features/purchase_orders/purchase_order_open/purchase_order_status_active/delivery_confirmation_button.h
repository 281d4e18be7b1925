// DeliveryConfirmationButton: "Create confirmation", or "Confirmed deliveries (n)" with the list of
// the supplier's confirmed deliveries, in the purchase order dialog's action row.
#pragma once

#include "data/models/purchase_and_receivement/receivement.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class PurchaseOrderOpenCubit;
struct PurchaseOrderOpenState;

class DeliveryConfirmationButton final : public QWidget {
    Q_OBJECT
public:
    // The holder outlives the button.
    explicit DeliveryConfirmationButton(PurchaseOrderOpenCubit *cubit, QWidget *parent = nullptr);

    // Without a confirmed delivery the button is hidden once every line is received in full or
    // while confirming is not offered.
    static bool isShownFor(const PurchaseOrderOpenState &state);

    GlobalButtonBody *button() const { return button_; }
    QCoro::Task<> onPressed();

private:
    // What the button is built from; it is rebuilt only when one of these changes.
    struct Selected {
        QList<Receivement> confirmed;
        int count = 0;
        bool canShow = false;
        bool allReceived = false;
        bool operator==(const Selected &) const = default;
    };
    static Selected select(const PurchaseOrderOpenState &state);
    void refresh();

    QPointer<PurchaseOrderOpenCubit> cubit_;
    std::optional<Selected> shown_;
    QPointer<GlobalButtonBody> button_;
};

} // namespace palvik

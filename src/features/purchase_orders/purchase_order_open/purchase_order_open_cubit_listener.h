// PurchaseOrderOpenCubitListener: turns the purchase order holder's results into feedback: the
// action error banner, the loading overlay over the order-level actions, a banner or the closing
// of the dialog per action, the purchase price question, and the scroll to the top when lines
// were added.
#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderItemsScrollController;
class PurchaseOrderOpenCubit;
struct PurchaseOrderOpenState;
struct SupplierProductPurchasePriceUpdatePrompt;

class PurchaseOrderOpenCubitListener final : public QWidget {
    Q_OBJECT
public:
    // Takes child into a margin-free layout. The holder outlives the listener.
    PurchaseOrderOpenCubitListener(PurchaseOrderOpenCubit *cubit, PurchaseOrderItemsScrollController *scroll,
                                   QWidget *child, QWidget *parent = nullptr);
    ~PurchaseOrderOpenCubitListener() override;
    // Hears nothing more (and hides the overlay it showed).
    void stop();

private:
    void onState(const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &state);
    void applyOverlay(const PurchaseOrderOpenState &state);
    void closeDialog(const PurchaseOrderOpenState &state);
    QCoro::Task<> askPurchasePrice(SupplierProductPurchasePriceUpdatePrompt prompt);

    PurchaseOrderOpenCubit *cubit_;
    QPointer<PurchaseOrderItemsScrollController> scroll_;
    int listenId_ = 0;
    bool overlayShown_ = false;
    bool closing_ = false;
};

} // namespace palvik

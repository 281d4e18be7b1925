// PurchaseOrderItemsForProductView: the incoming goods that can serve a demand, over its own
// PurchaseOrderItemsForProductCubit — own lines or other stores' lines of one product, or the
// store's purchase orders with their coverage of several products — reporting the choice through
// callbacks. PurchaseOrderItemsForProductDialog wraps it and answers the choice.
#pragma once

#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalHoldShortcutHint;
class GlobalLoadingOverlayWidget;
class GlobalTouchSwitchWidget;
class PurchaseRepository;

struct PurchaseOrderItemsForProductViewArgs {
    QString storeUid;
    QList<PurchaseOrderItemsForProductEntry> products;
    // Only the purchase order line it names is used: that line is marked.
    std::optional<SalesReservationDetails> reservationDetails;
    std::optional<bool> defaultOnlyShowAvailable;
    std::optional<QList<InterStorePurchaseAvailability>> forceInterStoreAvailabilities;
    // Required.
    std::function<void(QWidget *context, PurchaseOrderItemsForProductResult result)> onSelected;
    // Each action button exists only with its callback.
    std::function<void()> onRequest;
    std::function<void()> onCreatePurchaseOrder;
    std::function<void()> onAddToExistingPurchaseOrder;
    // The empty view's closing button.
    std::function<void()> onClose;
    // The repository of the scope above the parent when not given.
    PurchaseRepository *repository = nullptr;
};

class PurchaseOrderItemsForProductView : public QWidget {
    Q_OBJECT
public:
    // Throws AppException when no repository is given and no scope is above the parent.
    PurchaseOrderItemsForProductView(PurchaseOrderItemsForProductViewArgs args, QWidget *parent = nullptr);
    ~PurchaseOrderItemsForProductView() override;

    PurchaseOrderItemsForProductCubit *cubit() const { return cubit_; }
    // The source toggle shows with the inter-store trade extension, unless goods were forced.
    bool showsSourceToggle() const;
    // A line of the list may be chosen.
    bool isSelectable(const PurchaseOrderItemWithOrderInfo &line) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onStateChanged(const PurchaseOrderItemsForProductState &previous, const PurchaseOrderItemsForProductState &state);
    void applyLoading(const PurchaseOrderItemsForProductState &state);
    void rebuildHeader();
    void rebuildBody();
    QWidget *buildBody();
    QWidget *buildLineTable(const QList<PurchaseOrderItemWithOrderInfo> &lines);
    QWidget *buildCoverageTable(const QList<PurchaseOrderCoverage> &coverages);
    QWidget *buildLineRow(const PurchaseOrderItemWithOrderInfo &line, bool takesFocus);
    QWidget *buildCoverageRow(const PurchaseOrderCoverage &coverage, bool takesFocus);
    QWidget *buildEmpty();
    void select(const PurchaseOrderItemWithOrderInfo &line);

    PurchaseOrderItemsForProductViewArgs args_;
    PurchaseOrderItemsForProductCubit *cubit_ = nullptr;
    QWidget *actions_ = nullptr;
    QWidget *header_ = nullptr;
    QWidget *body_ = nullptr;
    QPointer<GlobalLoadingOverlayWidget> overlay_;
    bool overlayShown_ = false;
    bool shownOnce_ = false;
    QList<QWidget *> actionButtons_;
};

// With another store's line: asks (unless confirm is false) "Reserve <n> pcs from <store>?",
// then hands the line over as chosen from other locations; a declined question changes nothing.
QCoro::Task<> onSelectInterStorePurchaseOrderItem(QWidget *context,
                                                  std::function<void(QWidget *, PurchaseOrderItemsForProductResult)> onSelected,
                                                  PurchaseOrderItemWithOrderInfo line, std::optional<qint64> quantity,
                                                  bool confirm);

struct PurchaseOrderItemsForProductDialogOptions {
    bool defaultOnlyShowAvailable = false;
    std::optional<QList<InterStorePurchaseAvailability>> forceInterStoreAvailabilities;
    std::optional<SalesReservationDetails> reservationDetails;
    // "Create purchase order" and "Add to an existing purchase order".
    bool showPurchaseOrderActions = false;
};

namespace PurchaseOrderItemsForProductDialog {
// The choice, or none when closed otherwise.
QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
open(QWidget *from, QList<PurchaseOrderItemsForProductEntry> products, QString storeUid,
     PurchaseOrderItemsForProductDialogOptions options = {});
} // namespace PurchaseOrderItemsForProductDialog

} // namespace palvik

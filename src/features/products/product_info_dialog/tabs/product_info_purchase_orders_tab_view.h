// ProductInfoPurchaseOrdersTabView: the store's purchase order lines of the product; a line
// opens its purchase order, and a change there reloads the lines.
#pragma once

#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderItemsForProductView;
class PurchaseRepository;

class ProductInfoPurchaseOrdersTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    // The page is made before it is in the window: the dialog hands over the repository.
    ProductInfoPurchaseOrdersTabView(ProductInfoCubit *cubit, PurchaseRepository *repository,
                                     std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    bool enterFocus() override;
    PurchaseOrderItemsForProductView *itemsView() const;

private:
    QCoro::Task<> openPurchaseOrder(QWidget *context, QString purchaseOrderUid);

    QString storeUid_;
    QPointer<PurchaseOrderItemsForProductView> view_;
};

} // namespace palvik

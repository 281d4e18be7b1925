// The product row actions.
#include "features/products/product_actions.h"

#include "features/products/product_services.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

std::vector<GlobalListItemAction> buildProductActions(QWidget *context, const StoreProduct &product) {
    QPointer<QWidget> ctx(context);
    std::vector<GlobalListItemAction> actions;
    actions.push_back(GlobalListItemAction::show([ctx, uid = product.productUid] {
        if (ctx) ProductServices::get().openProductInfoDialog(ctx, uid);
    }));
    return actions;
}

} // namespace palvik

// ProductInfoReservationsTabView: the store's orders that reserve the product; an order opens
// its details, and a change there reloads the list and the tab's count.
#pragma once

#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class OrderSearchView;
struct Order;

class ProductInfoReservationsTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    ProductInfoReservationsTabView(ProductInfoCubit *cubit, std::function<void()> onRefocusTabBar,
                                   QWidget *parent = nullptr);
    // The list goes before the search node it uses.
    ~ProductInfoReservationsTabView() override;
    bool enterFocus() override;
    OrderSearchView *searchView() const;

private:
    QCoro::Task<> onOrderPressed(QWidget *context, Order order);

    FocusNode *searchFocus_;
    QWidget *content_ = nullptr;
    QPointer<OrderSearchView> view_;
};

} // namespace palvik

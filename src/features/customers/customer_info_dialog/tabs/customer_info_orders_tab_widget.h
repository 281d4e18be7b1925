// CustomerInfoOrdersTabWidget and CustomerInfoServiceOrdersTabWidget: the customer's orders,
// offers and payments in every store, and the customer's service cases, with the way back to
// the dialog's tab bar.
#pragma once

#include "features/customers/customer_info_dialog/tabs/customer_info_tab_page.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class OrderSearchView;
struct Order;

class CustomerInfoOrdersTabWidget : public CustomerInfoTabPage {
    Q_OBJECT
public:
    CustomerInfoOrdersTabWidget(CustomerInfoCubit &cubit, bool isTabFocused,
                                std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    ~CustomerInfoOrdersTabWidget() override;

    // Null when the page has no scope to read orders from.
    OrderSearchView *searchView() const;
    FocusNode *searchFocusNode() const { return searchFocus_; }

    // The order's details; a change there reads the list again.
    QCoro::Task<> onOrderPressed(QWidget *context, Order order);

protected:
    void onTabFocused() override;
    void showEvent(QShowEvent *event) override;

private:
    FocusNode *searchFocus_;
    QPointer<OrderSearchView> view_;
    QWidget *content_ = nullptr;
    bool focusOnShow_;
};

class CustomerInfoServiceOrdersTabWidget : public CustomerInfoTabPage {
    Q_OBJECT
public:
    CustomerInfoServiceOrdersTabWidget(CustomerInfoCubit &cubit, bool isTabFocused,
                                       std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);

    ~CustomerInfoServiceOrdersTabWidget() override;

    FocusNode *firstRowFocusNode() const { return firstRow_; }
    QWidget *table() const { return table_; }

protected:
    void onTabFocused() override;
    void showEvent(QShowEvent *event) override;

private:
    bool firstRowShown() const;
    // After the current frame, while the page lasts.
    void refocusTabBarLater();

    FocusNode *firstRow_;
    QWidget *table_ = nullptr;
    QWidget *content_ = nullptr;
    bool focusOnShow_;
    bool isFocused_ = false;
};

} // namespace palvik

// CustomerInfoMessagesTabWidget and CustomerInfoLoyaltyTabWidget: the SMS and e-mail messages
// sent to the customer, and the customer's available loyalty points.
#pragma once

#include "features/customers/customer_info_dialog/tabs/customer_info_tab_page.h"

class QLabel;

namespace palvik {

class FocusNode;
class KitIconPressable;

class CustomerInfoMessagesTabWidget : public CustomerInfoTabPage {
    Q_OBJECT
public:
    CustomerInfoMessagesTabWidget(CustomerInfoCubit &cubit, bool isTabFocused,
                                  std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    ~CustomerInfoMessagesTabWidget() override;

    FocusNode *searchFocusNode() const { return searchFocus_; }
    // Null until the page is first shown.
    QWidget *list() const { return list_; }

protected:
    void onTabFocused() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildList();

    FocusNode *searchFocus_;
    class QVBoxLayout *listColumn_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *list_ = nullptr;
    bool focusOnShow_;
};

class CustomerInfoLoyaltyTabWidget : public CustomerInfoTabPage {
    Q_OBJECT
public:
    CustomerInfoLoyaltyTabWidget(CustomerInfoCubit &cubit, bool isTabFocused, QWidget *parent = nullptr);

    QLabel *balanceLabel() const { return balance_; }
    KitIconPressable *refreshButton() const { return refresh_; }

protected:
    void onTabFocused() override;

private:
    // Reads the balance when none was read yet and the customer is a loyalty member.
    void fetchPointsIfEmpty();
    void showBalance();

    QLabel *balance_ = nullptr;
    KitIconPressable *refresh_ = nullptr;
};

} // namespace palvik

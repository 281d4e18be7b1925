// SaleKeyboardModeView: the sale page of the keyboard layout, the order-handling dashboard above
// the bar of tabs; the sale itself opens in the full-screen open-sale dialog.
#pragma once

#include "app/app_page_widget.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class DashboardPage;
class SaleAppNavBarWidget;
enum class SaleNavBarTabENUM;

class SaleKeyboardModeView : public AppPageWidget {
    Q_OBJECT
public:
    explicit SaleKeyboardModeView(QWidget *parent = nullptr);

    DashboardPage *dashboard() const { return dashboard_; }
    SaleAppNavBarWidget *navBar() const { return navBar_; }

    // The sale page of each layout, by the names the main menu builds.
    static void registerViews();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onTab(SaleNavBarTabENUM tab);
    void onNavBarArrowUp();
    // Once after the first show: opens the open sale when the restored sale holds an order.
    QCoro::Task<> openSaleIfOrderIsOpen();

    DashboardPage *dashboard_ = nullptr;
    SaleAppNavBarWidget *navBar_ = nullptr;
    bool resumeChecked_ = false;
};

} // namespace palvik

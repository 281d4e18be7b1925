// The customer information pages' common part.
#include "features/customers/customer_info_dialog/tabs/customer_info_tab_page.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"

#include <QFocusEvent>

namespace palvik {

CustomerInfoTabPage::CustomerInfoTabPage(CustomerInfoCubit &cubit, std::function<void()> onRefocusTabBar,
                                         QWidget *parent)
    : QWidget(parent), cubit_(cubit), onRefocusTabBar_(std::move(onRefocusTabBar)) {
    setFocusPolicy(Qt::StrongFocus);
}

void CustomerInfoTabPage::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    onTabFocused();
}

void CustomerInfoTabPage::refocusTabBar() const {
    if (!onRefocusTabBar_) return;
    const auto back = onRefocusTabBar_; // the page may go with the refocus
    back();
}

AppScope *CustomerInfoTabPage::scope() const {
    if (AppScope *s = AppScope::of(this)) return s;
    return AppScope::of(&cubit_);
}

} // namespace palvik

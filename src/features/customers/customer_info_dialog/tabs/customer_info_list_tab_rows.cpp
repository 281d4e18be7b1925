// The list tabs' rows column and Arrow Left wrap.
#include "features/customers/customer_info_dialog/tabs/customer_info_list_tab_rows.h"

#include "core/keys/key_router.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"

#include <QVBoxLayout>

namespace palvik {

QWidget *customerInfoListTabRows(const QList<QWidget *> &rows) {
    auto *column = new QWidget;
    auto *list = new QVBoxLayout(column);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(2);
    for (QWidget *row : rows) list->addWidget(row);
    list->addStretch(1);
    return new GlobalSingleChildScrollViewWidget(column);
}

std::function<QWidget *(QWidget *button)> refocusTabBarOnArrowLeft(std::function<void()> onRefocusTabBar) {
    return [back = std::move(onRefocusTabBar)](QWidget *button) -> QWidget * {
        GlobalKeyboardHandlerConfig keys;
        keys.onArrowLeftPressedDown = [back] {
            if (back) back();
            return KeyResult::handled;
        };
        return new GlobalKeyboardHandlerWidget(button, keys);
    };
}

} // namespace palvik

// The shortcut hints of the focused order line.
#include "pages/sale/keyboard/features/order_table/order_item_row_shortcuts_hint_widget.h"

#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "features/sale/sale_state.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

namespace palvik {

OrderItemRowShortcutsHintWidget::OrderItemRowShortcutsHintWidget(const OrderLine &line, bool moving,
                                                                 const SaleState &state, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderItemRowShortcutsHint"));
    auto *flow = new KitFlowLayout(this, 16, 12);
    flow->setContentsMargins(0, 12, 0, 0);
    const AppLocalizations &t = AppLocalizations::current();
    const OrderItem &item = line.orderItem;
    const auto add = [&](Qt::Key key, const QString &text) {
        flow->addWidget(GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(key, false), text));
    };
    const bool component = line.isPackageComponent();
    switch (line.type) {
    case OrderLineType::product:
        if (moving) {
            add(Qt::Key_Up, t.reorderOrderLineHelperTextArrowUp());
            add(Qt::Key_Down, t.reorderOrderLineHelperTextArrowDown());
            add(Qt::Key_Return, t.confirm());
            break;
        }
        if (!component) add(Qt::Key_Space, t.mark());
        add(Qt::Key_M, t.toggleChangeOrderOfOrderLines());
        add(Qt::Key_I, t.productInfo());
        add(Qt::Key_P, t.price());
        if (state.orderItemCanDelete(item)) add(Qt::Key_Delete, t.remove());
        if (state.orderItemCanHaveItemFlow(item)) add(Qt::Key_F, t.itemFlow());
        add(Qt::Key_N, t.note());
        if (item.isAllowed(AllowedActionENUM::addon)) add(Qt::Key_E, t.addons());
        break;
    case OrderLineType::note:
        add(Qt::Key_Return, t.editNote());
        break;
    case OrderLineType::insurance:
        add(Qt::Key_I, t.productInfo());
        if (state.orderItemCanHaveItemFlow(item)) add(Qt::Key_F, t.itemFlow());
        break;
    case OrderLineType::service:
    case OrderLineType::freightService:
        if (!component) add(Qt::Key_Space, t.mark());
        add(Qt::Key_P, t.price());
        add(Qt::Key_I, t.productInfo());
        if (state.orderItemCanDelete(item)) add(Qt::Key_Delete, t.remove());
        if (state.orderItemCanHaveItemFlow(item)) add(Qt::Key_F, t.itemFlow());
        break;
    }
}

QStringList OrderItemRowShortcutsHintWidget::descriptions() const {
    QStringList out;
    for (auto *hint : findChildren<GlobalShortcutHintTextWidget *>(Qt::FindDirectChildrenOnly)) out << hint->description();
    return out;
}

} // namespace palvik

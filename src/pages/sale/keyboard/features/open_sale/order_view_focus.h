// OrderViewFocus: the named focus points of one open sale, through which its sections hand the
// keyboard focus to each other, and the line whose row holds the focus.
#pragma once

#include "core/focus/focus_node.h"
#include "data/models/order/order_line.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractScrollArea;

namespace palvik {

class OrderViewFocus final : public QObject {
    Q_OBJECT
public:
    explicit OrderViewFocus(QObject *parent = nullptr) : QObject(parent) {
        customerSearch->setObjectName(QStringLiteral("CustomerSearch"));
        activeCustomer->setObjectName(QStringLiteral("ActiveCustomer"));
        productSearch->setObjectName(QStringLiteral("ProductSearch"));
        selectedOrderItemsActions->setObjectName(QStringLiteral("SelectedOrderItemsActions"));
    }

    void focusProducts() { productSearch->requestFocus(); }
    void focusSelectedOrderItemsActions() { selectedOrderItemsActions->requestFocus(); }

    // The nearest one above widget, or nullptr.
    static OrderViewFocus *of(const QObject *widget) {
        for (const QObject *o = widget; o; o = o->parent())
            if (auto *focus = o->property("orderViewFocus").value<OrderViewFocus *>()) return focus;
        return nullptr;
    }

    FocusNode *const customerSearch = new FocusNode(this);
    FocusNode *const activeCustomer = new FocusNode(this);
    FocusNode *const productSearch = new FocusNode(this);
    FocusNode *const selectedOrderItemsActions = new FocusNode(this);
    QPointer<QAbstractScrollArea> orderItemsScrollArea;
    std::optional<OrderLine> focusedOrderLine;
    std::function<bool()> onFocusLastVisibleOrderLine;
};

} // namespace palvik


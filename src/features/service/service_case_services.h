// ServiceCaseServices: what the sale uses of the service cases (the strip of cases linked to a
// sales order and opening the cases of order lines). The service area installs its own; until
// then the defaults show nothing and open a placeholder by name.
#pragma once

#include "data/models/order/order_item.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// One service case that order lines are linked to.
struct ServiceOrderSaleLineCase {
    QString serviceOrderUid;
    QString serviceNumber;
    bool operator==(const ServiceOrderSaleLineCase &) const = default;
};

// The service items of the items grouped by service order, in order of first appearance.
QList<ServiceOrderSaleLineCase> serviceOrderSaleLineCases(const QList<OrderItem> &orderItems);

class ServiceCaseServices {
public:
    virtual ~ServiceCaseServices() = default;

    // The strip of the cases linked to the sales order; an empty widget by default.
    virtual QWidget *createServiceOrderSaleCasesWidget(QWidget *parent, QString salesOrderUid,
                                                       Qt::Orientation orientation, QWidget *shortcutHint);
    // Nothing without cases; otherwise the case (or a choice of them) opened read-only.
    virtual QCoro::Task<> onOpenServiceOrderSaleLineCase(QWidget *from, QList<OrderItem> orderItems);

    // The installed services, else the defaults. The caller keeps ownership.
    static ServiceCaseServices *current();
    static void install(ServiceCaseServices *services);
};

} // namespace palvik

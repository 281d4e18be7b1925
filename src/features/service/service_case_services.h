// ServiceCaseServices: what the sale and the payment use of the service cases (the strip of
// cases linked to a sales order, opening the cases of order lines, handing out the cases a
// payment settled and the way back to the case a sale came from). The service area installs its own; until
// then the defaults show nothing and open a placeholder by name.
#pragma once

#include "data/models/order/order.h"
#include "data/models/order/order_item.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class FocusNode;

// One service case that order lines are linked to.
struct ServiceOrderSaleLineCase {
    QString serviceOrderUid;
    QString serviceNumber;
    bool operator==(const ServiceOrderSaleLineCase &) const = default;
};

// The service items of the items grouped by service order, in order of first appearance.
QList<ServiceOrderSaleLineCase> serviceOrderSaleLineCases(const QList<OrderItem> &orderItems);

// A billed case of a paid sale that can be handed out, or returned to.
struct ServiceOrderHandOutOffer {
    QString serviceOrderUid;
    QString serviceNumber;
    bool operator==(const ServiceOrderHandOutOffer &) const = default;
};

// The hand-out block of a payment's success view and what the view reads of its state; its
// changed() follows every change of that state. The default shows nothing and offers nothing.
class ServiceOrderHandOutOffersWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The first offer not handed out yet (Ctrl+U).
    virtual std::optional<ServiceOrderHandOutOffer> shortcutOffer() const { return std::nullopt; }
    // At least one case is being handed out.
    virtual bool isHandingOut() const { return false; }
    // The billed case of that uid, when the sale billed it.
    virtual std::optional<ServiceOrderHandOutOffer> billedCase(const QString &) const { return std::nullopt; }

Q_SIGNALS:
    void changed();
};

struct ServiceOrderHandOutOffersArgs {
    QString salesOrderUid;
    std::function<void(ServiceOrderHandOutOffer)> onHandOut;
    std::optional<QString> backToServiceOrderUid;
    std::function<void(ServiceOrderHandOutOffer)> onBackToServiceOrder;
    // The hint of the back-to-case binding.
    QString backToServiceOrderHint;
};

class ServiceCaseServices {
public:
    virtual ~ServiceCaseServices() = default;

    // The strip of the cases linked to the sales order; an empty widget by default.
    virtual QWidget *createServiceOrderSaleCasesWidget(QWidget *parent, QString salesOrderUid,
                                                       Qt::Orientation orientation, QWidget *shortcutHint);
    // Nothing without cases; otherwise the case (or a choice of them) opened read-only.
    virtual QCoro::Task<> onOpenServiceOrderSaleLineCase(QWidget *from, QList<OrderItem> orderItems);

    // A payment of the sale offers the hand-out: the tenant has the service extension, the order
    // is settled in full and belongs to the store (not empty) given.
    virtual bool serviceOrderSaleOffersHandOut(const Order &order, const QString &storeUid,
                                               bool tenantHasServiceExtension);
    // The hand-out block of the paid sale's billed cases; parent takes it.
    virtual ServiceOrderHandOutOffersWidget *createServiceOrderHandOutOffersWidget(QWidget *parent,
                                                                                   ServiceOrderHandOutOffersArgs args);
    // Hands out one case; true when it was handed out.
    virtual QCoro::Task<bool> onHandOutServiceOrder(QWidget *from, ServiceOrderHandOutOffer offer);
    // The case the sale of that order was opened from, if any; onSaleLeft forgets it.
    virtual std::optional<QString> serviceOrderUidForSale(const QString &salesOrderUid);
    virtual void onSaleLeft(const QString &salesOrderUid);
    // Opens the service orders page and there the case.
    virtual QCoro::Task<> onReturnToServiceOrder(QWidget *from, QString serviceOrderUid);

    // The service orders whose case dialogs are open now; none by default.
    virtual QList<QString> openServiceOrderUids() const;

    // The customer's service cases in all stores, newest first, as the customer information
    // dialog's tab shows them (the excluded case left out when not empty); parent takes it.
    // onCaseChanged runs for every case changed from the table; the first row takes
    // firstRowFocusNode; Left on a row of the first page runs onArrowLeft. A titled placeholder
    // by default.
    virtual QWidget *createCustomerCasesTable(QWidget *parent, QString customerUid, QString excludedServiceOrderUid,
                                              std::function<void()> onCaseChanged, FocusNode *firstRowFocusNode,
                                              QString emptyText, std::function<void()> onArrowLeft);

    // The installed services, else the defaults. The caller keeps ownership.
    static ServiceCaseServices *current();
    static void install(ServiceCaseServices *services);
};

} // namespace palvik

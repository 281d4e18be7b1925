// OrderDeliveryOptionsLookupDialog: "Find delivery" for the lines of a carrier delivery: the date
// range, the services per line as chips, the carriers' options with the offers of the chosen one,
// and the submit that hands the choice back.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/service_product.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class FocusNode;
class GlobalButtonPrimary;
class GlobalDateRangeFieldWidget;
class GlobalListItem;
class GlobalListItemBodyOrderDeliveryProductServices;
class OrderDeliveryOptionsLookupCubit;
struct OrderDeliveryOptionsLookupState;

class OrderDeliveryOptionsLookupDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderDeliveryOptionsLookupDialog";

    // Takes the holder and closes it when the dialog goes.
    OrderDeliveryOptionsLookupDialog(OrderDeliveryOptionsLookupCubit *cubit, QString warehouseName,
                                     QWidget *parent = nullptr);
    ~OrderDeliveryOptionsLookupDialog() override;

    // The choice, or none when closed without one. The caller opens it only for a delivery with
    // an address whose lines are not a mix of central and other warehouse stock.
    static QCoro::Task<std::optional<OrderDeliveryOptionsLookupResult>>
    open(QWidget *from, QList<ServiceProduct> selectedServiceProducts, std::optional<QString> warehouseUid,
         QList<OrderItem> orderItems, QString orderUid, QString postalCode, QString warehouseName);

    OrderDeliveryOptionsLookupCubit &cubit() const { return *cubit_; }
    GlobalDateRangeFieldWidget *dateRangeField() const { return dateRange_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }
    // What the scrolling area shows now.
    const QList<GlobalListItemBodyOrderDeliveryProductServices *> &serviceRows() const { return serviceRows_; }
    const QList<GlobalListItem *> &optionRows() const { return optionRows_; }
    const QList<GlobalListItem *> &offerRows() const { return offerRows_; }
    // The text of the options area's single line (loading, error or no results), else empty.
    QString statusText() const { return statusText_; }

private:
    void onState(const OrderDeliveryOptionsLookupState &previous, const OrderDeliveryOptionsLookupState &state);
    void rebuild();
    QWidget *buildServices();
    QWidget *buildOptions();
    void submit();

    OrderDeliveryOptionsLookupCubit *cubit_;
    QString warehouseName_;
    GlobalDateRangeFieldWidget *dateRange_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
    QVBoxLayout *content_ = nullptr;
    QPointer<QWidget> area_;
    FocusNode *firstDeliveryOptionFocusNode_ = nullptr;
    QList<GlobalListItemBodyOrderDeliveryProductServices *> serviceRows_;
    QList<GlobalListItem *> optionRows_;
    QList<GlobalListItem *> offerRows_;
    QString statusText_;
};

} // namespace palvik

// SaleServices: what the other areas (payment first) use of the sale: its state holder and the
// sale's actions and dialogs. The application installs the sale's own at start; tests install
// fakes. Where the sale's action is not there yet, the default opens its placeholder dialog.
#pragma once

#include "core/cubit.h"
#include "data/models/enums/customers_enums.h"
#include "features/sale/sale_state.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class SaleServices {
public:
    virtual ~SaleServices() = default;

    // The sale's state holder: its state and its changes.
    virtual Cubit<SaleState> &saleStateHolder() = 0;
    const SaleState &saleState() { return saleStateHolder().state(); }

    // Reads the open order again; a fully settled order empties the sale.
    virtual QCoro::Task<> onRefreshOrder();
    // Empties the sale after its order was settled in full.
    virtual QCoro::Task<> onOrderSettled();
    // Confirms the open order on the backend and empties the sale.
    virtual QCoro::Task<> onOrderConfirmed();
    // The serial number input for the line; completes when it closes.
    virtual QCoro::Task<> onOpenOrderItemEditSerialNumberDialog(QWidget *from, OrderItem item);
    // Asks to add the missing customer information (the pre-payment text when prePayment).
    virtual QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
    openCustomerRequirementsMissingInfoDialog(QWidget *from, QList<OrderItem> orderItems, bool prePayment);
    // False only when lines come from the central warehouse, the order has no customer and the
    // user adds none.
    virtual QCoro::Task<bool> onCheckCustomerRequiredForCentralWarehouse(QWidget *from);
    // The consent for a recurring payment; false when closed without it.
    virtual QCoro::Task<bool> onRequestCustomerConsent(QWidget *from, Order order);
    // Parks the open order, or confirms it where it must be; completes when done. Without the
    // sale's own there is no order to leave.
    virtual QCoro::Task<> onParkOrConfirmOrder(QWidget *from);
    // Turns an offer into an order; none when declined.
    virtual QCoro::Task<std::optional<Order>> openChangeOfferToOrderDialog(QWidget *from, QString orderUid);

    // Opens the order in the sale: the PIN unless skipped, room made for it (park, confirm or
    // delete the open order), then every dialog closes. Without the sale's own nothing opens.
    virtual QCoro::Task<> onOpenOrder(QWidget *from, Order order, std::optional<bool> forceReturnMode,
                                      bool skipPasswordConfirmation);
    // Deletes the open order on the backend and empties the sale.
    virtual QCoro::Task<> onOrderDeleted();
    // Set the open order's customer or contact; failures are the sale's to show.
    virtual QCoro::Task<> onCustomerAdded(Customer customer);
    virtual QCoro::Task<> onCustomerContactAdded(CustomerContact contact);
    // The sale's add-customer action: a customer chosen in the search goes on the open order.
    // Without the sale's own nothing opens.
    virtual QCoro::Task<> onAddCustomer(QWidget *from);
    // Writes the order's customer address as the delivery address of these deliveries, one after
    // the other; progress and outcome in the state's setCustomerAddressAsDeliveryAddressState.
    virtual QCoro::Task<> onSetCustomerAddressAsDeliveryAddress(QList<QString> deliveryUids);

    // The exchange note print dialog of the order on the printer; ends when it closed.
    virtual QCoro::Task<> openExchangeNotePrintDialog(QWidget *from, Order order, QString printerUid,
                                                      QString receiptUid);

    // The installed services, or nullptr. The caller keeps ownership.
    static SaleServices *current();
    static void install(SaleServices *services);
};

// The installed sale's exchange note dialog, else its placeholder.
QCoro::Task<> onOpenExchangeNotePrintDialog(QWidget *from, Order order, QString printerUid, QString receiptUid);

} // namespace palvik

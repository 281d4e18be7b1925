// SaleServicesImpl: the sale services over the application's sale state holder.
#pragma once

#include "features/sale/sale_services.h"

namespace palvik {

class AppScope;

class SaleServicesImpl final : public SaleServices {
public:
    explicit SaleServicesImpl(AppScope &scope);
    // Takes itself out when it is still the installed one.
    ~SaleServicesImpl() override;

    Cubit<SaleState> &saleStateHolder() override;
    QCoro::Task<> onRefreshOrder() override;
    QCoro::Task<> onOrderSettled() override;
    QCoro::Task<> onOrderConfirmed() override;
    QCoro::Task<> onOpenOrderItemEditSerialNumberDialog(QWidget *from, OrderItem item) override;
    QCoro::Task<> onParkOrConfirmOrder(QWidget *from) override;
    QCoro::Task<> onOpenOrder(QWidget *from, Order order, std::optional<bool> forceReturnMode,
                              bool skipPasswordConfirmation) override;
    QCoro::Task<> onOrderDeleted() override;
    QCoro::Task<> onCustomerAdded(Customer customer) override;
    QCoro::Task<> onCustomerContactAdded(CustomerContact contact) override;
    QCoro::Task<> onSetCustomerAddressAsDeliveryAddress(QList<QString> deliveryUids) override;
    QCoro::Task<> openExchangeNotePrintDialog(QWidget *from, Order order, QString printerUid,
                                              QString receiptUid) override;
    QCoro::Task<std::optional<Order>> openChangeOfferToOrderDialog(QWidget *from, QString orderUid) override;
    QCoro::Task<> onAddCustomer(QWidget *from) override;
    QCoro::Task<std::optional<CustomerMissingDialogResultENUM>>
    openCustomerRequirementsMissingInfoDialog(QWidget *from, QList<OrderItem> orderItems, bool prePayment) override;
    QCoro::Task<bool> onCheckCustomerRequiredForCentralWarehouse(QWidget *from) override;
    QCoro::Task<bool> onRequestCustomerConsent(QWidget *from, Order order) override;

private:
    AppScope &scope_;
};

} // namespace palvik

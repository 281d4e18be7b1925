// OrderCustomerDialog: the registered customer of the open order, with the order's contact and
// its customer and invoice addresses to change. True when the addresses were saved, false when
// only the contact was, none when closed without saving.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/sale/features/customer/order_customer_edit_cubit.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class OrderCustomerEditCubit;
struct OrderCustomerEditState;
struct SaleState;

class OrderCustomerDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderCustomerDialog";
    static constexpr int dialogWidth = 840;
    static constexpr int dialogHeight = 600;

    explicit OrderCustomerDialog(OrderCustomerEditCubit *cubit, QWidget *parent = nullptr);
    ~OrderCustomerDialog() override;

    // Precondition: an open order with a selected customer; none otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from);

    OrderCustomerEditCubit *cubit() const { return cubit_; }
    GlobalButtonBody *saveButton() const { return save_; }
    // The label-value rows of the customer section, as "label: value".
    QStringList customerRows() const { return customerRows_; }
    QWidget *contactSection() const { return contactSection_; }
    QWidget *addressesView() const { return addresses_; }

    // Saving as the Save button and Ctrl+Enter do it.
    QCoro::Task<> onSaved();

private:
    OrderCustomerDialog(OrderCustomerEditCubit *cubit, std::shared_ptr<std::function<void()>> onClose, QWidget *parent);
    void onState(const OrderCustomerEditState &previous, const OrderCustomerEditState &current);
    void onSaleState(const SaleState &previous, const SaleState &current);
    void rebuildCustomer(const OrderCustomerEditState &state);
    void rebuildAddresses(const OrderCustomerEditState &state);
    void onCloseRequested();
    void finish(std::optional<bool> result);
    QCoro::Task<> onShowMore();
    QCoro::Task<> onEditCustomerAddress();
    QCoro::Task<> onOpenSelectInvoiceAddressDialog();
    QCoro::Task<> onOpenManualInvoiceAddressFormDialog();
    QCoro::Task<> askCloseWithoutSaving();

    QPointer<OrderCustomerEditCubit> cubit_;
    QVBoxLayout *customerHost_ = nullptr;
    QPointer<QWidget> customerView_;
    QStringList customerRows_;
    QWidget *contactSection_ = nullptr;
    QVBoxLayout *addressesHost_ = nullptr;
    QPointer<QWidget> addresses_;
    GlobalButtonBody *save_ = nullptr;
    bool saving_ = false;
};

} // namespace palvik

// PurchaseOrderAddressSelectionWidget: the choice of a purchase order's invoice and delivery
// address among the store's addresses, with the fields for typing a delivery address by hand. It
// shows what its caller passes and reports every choice and keystroke; the caller keeps them.
#pragma once

#include "data/models/store/store.h"
#include "pages/purchase_and_receivement/purchase_order_delivery_info.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class FocusNode;
class GlobalTextFieldWidget;

struct PurchaseOrderAddressSelectionArgs {
    QList<StoreAddress> invoiceAddresses;
    QList<StoreAddress> deliveryAddresses;
    std::optional<StoreAddress> selectedInvoiceAddress;
    std::optional<StoreAddress> selectedDeliveryAddress;
    PurchaseOrderDeliveryInfo deliveryInfo;
    std::function<void(const std::optional<StoreAddress> &)> onInvoiceAddressChanged;
    std::function<void(const std::optional<StoreAddress> &)> onDeliveryAddressChanged;
    std::function<void(const PurchaseOrderDeliveryInfo &)> onDeliveryInfoChanged;
    bool showInvoiceAddress = true;
    // Attached to the company name field.
    FocusNode *companyNameFocusNode = nullptr;
};

class PurchaseOrderAddressSelectionWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseOrderAddressSelectionWidget(PurchaseOrderAddressSelectionArgs args, QWidget *parent = nullptr);
    // Null while hidden.
    QWidget *invoiceDropdown() const { return invoice_; }
    QWidget *deliveryDropdown() const { return delivery_; }
    GlobalTextFieldWidget *companyNameField() const { return companyName_; }
    GlobalTextFieldWidget *streetAddressField() const { return street_; }
    GlobalTextFieldWidget *postalCodeField() const { return postalCode_; }
    GlobalTextFieldWidget *townField() const { return town_; }

private:
    PurchaseOrderAddressSelectionArgs args_;
    // What was typed so far: each change reports this with one text replaced.
    PurchaseOrderDeliveryInfo typed_;
    QWidget *invoice_ = nullptr;
    QWidget *delivery_ = nullptr;
    GlobalTextFieldWidget *companyName_ = nullptr;
    GlobalTextFieldWidget *street_ = nullptr;
    GlobalTextFieldWidget *postalCode_ = nullptr;
    GlobalTextFieldWidget *town_ = nullptr;
};

} // namespace palvik

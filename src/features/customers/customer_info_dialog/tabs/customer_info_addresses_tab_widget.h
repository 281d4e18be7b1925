// CustomerInfoAddressesTabWidget: the customer information's addresses tab: the stored delivery
// and invoice addresses, added (the type asked first), copied into a new one, edited and
// deleted. A customer that represents a store has its addresses from the store: read-only.
#pragma once

#include "features/address/address_form_data.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerInfoCubit;
class CustomerShortcutsCubit;
class FocusNode;
class GlobalButtonBody;
struct CustomerAddress;
struct CustomerInfoState;

class CustomerInfoAddressesTabWidget : public QWidget {
    Q_OBJECT
public:
    // Both holders are the dialog's and outlive the tab.
    CustomerInfoAddressesTabWidget(CustomerInfoCubit &cubit, CustomerShortcutsCubit &shortcuts, bool isTabFocused,
                                   std::function<void()> onRefocusTabBar, QWidget *parent = nullptr);
    ~CustomerInfoAddressesTabWidget() override;

    bool isReadOnly() const;
    // Null when read-only.
    GlobalButtonBody *addButton() const { return add_; }
    FocusNode *firstAddressEditFocusNode() const { return firstEdit_; }

    QCoro::Task<> onOpenCreateCustomerAddress();
    QCoro::Task<> onOpenCopyCustomerAddress(CustomerAddress address);
    QCoro::Task<> onOpenEditExistingCustomerAddress(CustomerAddress address);
    QCoro::Task<> onDeleteAddress(CustomerAddress address);

private:
    void rebuild();
    void onState(const CustomerInfoState &previous, const CustomerInfoState &state);
    QCoro::Task<> onOpenEditNewCustomerAddress(CustomerAddressTypeENUM type, std::optional<AddressFormData> initialFormData,
                                               bool initializeAsCompanyAddress);

    QPointer<CustomerInfoCubit> cubit_;
    bool isTabFocused_;
    std::function<void()> onRefocusTabBar_;
    FocusNode *firstEdit_;
    QWidget *content_ = nullptr;
    GlobalButtonBody *add_ = nullptr;
    DialogOverlayHold overlay_;
    bool built_ = false;
};

} // namespace palvik

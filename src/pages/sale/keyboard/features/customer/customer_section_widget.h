// CustomerSectionWidget: the keyboard open sale's customer section: its header line, then either
// the customer search (with the guest customer button) or the box of the order's customer, and
// the loyalty-point line.
#pragma once

#include "data/models/customer/customer_contact.h"
#include "data/models/order/order_address.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace palvik {

class AppScope;
class CustomerLoyaltyPointsWidget;
class CustomerRepository;
class FocusNode;
class GlobalButtonText;
class GlobalInfoBoxWidget;
class GlobalTypeaheadSearchFieldCustomerWidget;
class OrderViewFocus;
class SaleCubit;
struct SaleState;

// Opens the customer menu for the sale's customer and carries out its choice.
void onTapCustomer(QWidget *from);

// "Customer" with the Ctrl+K hint; with a customer, the guest chip (for a guest), an edit icon
// and a click that opens the customer menu.
class CustomerTableHeaderWidget : public QWidget {
    Q_OBJECT
public:
    CustomerTableHeaderWidget(bool hasCustomer, bool isGuest, QWidget *parent = nullptr);
    bool isClickable() const { return clickable_; }
    QWidget *guestChip() const { return guestChip_; }
    QWidget *editIcon() const { return editIcon_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool clickable_ = false;
    QWidget *guestChip_ = nullptr;
    QWidget *editIcon_ = nullptr;
};

// The customer search of the section, with Ctrl+N for a guest customer.
class CustomerSearchInputWidget : public QWidget {
    Q_OBJECT
public:
    CustomerSearchInputWidget(SaleCubit &sale, CustomerRepository &customers, OrderViewFocus &focus,
                              QWidget *parent = nullptr);
    GlobalTypeaheadSearchFieldCustomerWidget *field() const { return field_; }
    // Shown only while the search field has the focus; it keeps its space while hidden.
    GlobalButtonText *guestButton() const { return guestButton_; }

private:
    QPointer<SaleCubit> sale_;
    QPointer<OrderViewFocus> focus_;
    GlobalTypeaheadSearchFieldCustomerWidget *field_ = nullptr;
    GlobalButtonText *guestButton_ = nullptr;
};

// The focus scope around the customer box: gaining the focus hands it to the box.
class ActiveCustomerView : public QWidget {
    Q_OBJECT
public:
    ActiveCustomerView(const OrderAddress &address, const std::optional<CustomerContact> &contact,
                       OrderViewFocus &focus, QWidget *parent = nullptr);
    ~ActiveCustomerView() override;
    GlobalInfoBoxWidget *box() const { return box_; }
    // The box's lines, as "label: value".
    QStringList lines() const { return lines_; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QPointer<OrderViewFocus> focus_;
    GlobalInfoBoxWidget *box_ = nullptr;
    FocusNode *boxNode_ = nullptr;
    QStringList lines_;
};

class CustomerSectionWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int sectionWidth = 550;

    CustomerSectionWidget(AppScope &scope, OrderViewFocus &focus, QWidget *parent = nullptr);

    CustomerTableHeaderWidget *header() const { return header_; }
    // The one shown now; the other is null.
    CustomerSearchInputWidget *searchInput() const { return search_; }
    ActiveCustomerView *activeCustomer() const { return active_; }
    CustomerLoyaltyPointsWidget *loyaltyPoints() const { return loyalty_; }

private:
    void sync(const SaleState &state);

    QPointer<SaleCubit> sale_;
    CustomerRepository &customers_;
    QPointer<OrderViewFocus> focus_;
    QVBoxLayout *column_ = nullptr;
    QPointer<CustomerTableHeaderWidget> header_;
    QPointer<CustomerSearchInputWidget> search_;
    QPointer<ActiveCustomerView> active_;
    CustomerLoyaltyPointsWidget *loyalty_ = nullptr;
    // What the section was last built from.
    std::optional<std::optional<OrderAddress>> shownAddress_;
    std::optional<CustomerContact> shownContact_;
    std::pair<bool, bool> shownHeader_{false, false};
};

} // namespace palvik

// OrderDeliveryFormWidget: the form of the selected shipping tile of the change-delivery dialog:
// address, delivery method, date and timeslot, warehouse choice, carrier option and external
// reference. Every control writes through the tile's OrderDeliveryCubit, which the tile view
// provides above the form together with its OrderDeliveryFocusManager; the form keeps no state.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace palvik {

class FocusNode;
class GlobalTextFieldWidget;
class OrderDeliveryCubit;
class OrderDeliveryState;
struct Customer;
struct CustomerContact;
struct OrderDeliveryFormData;

// The tile's one focus node, which the address part gives to its add button or edit action.
class OrderDeliveryFocusManager : public QObject {
    Q_OBJECT
public:
    explicit OrderDeliveryFocusManager(QObject *parent = nullptr);
    FocusNode *node() const { return node_; }
    void dispose();

private:
    QPointer<FocusNode> node_;
};

// A part of the form that builds its content again when its key (what it shows) changes, and
// gives the focus back to its first stop when the focus was inside. Arrow Left stops in it.
class OrderDeliveryFormPart : public QWidget {
    Q_OBJECT
public:
    OrderDeliveryFormPart(OrderDeliveryCubit &cubit, QWidget *parent = nullptr);
    // Builds the content again when the state's key changed.
    void refresh();

protected:
    // What the part shows of the state; content is built again when it changes.
    virtual QString keyOf(const OrderDeliveryState &state) const = 0;
    virtual QWidget *build(const OrderDeliveryState &state) = 0;
    // The tile's holder may go first (the tile is disposed while a dialog of the part is open):
    // every use after a wait or from a control checks it.
    QPointer<OrderDeliveryCubit> cubit_;

private:
    QVBoxLayout *layout_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<QString> key_;
};

class OrderDeliveryCustomerWidget final : public OrderDeliveryFormPart {
    Q_OBJECT
public:
    OrderDeliveryCustomerWidget(OrderDeliveryCubit &cubit, FocusNode *focusNode, QWidget *parent = nullptr);

protected:
    QString keyOf(const OrderDeliveryState &state) const override;
    QWidget *build(const OrderDeliveryState &state) override;

private:
    QCoro::Task<> onEditAddressPressed();
    QCoro::Task<> onOpenAddressOptionsDialog();
    QCoro::Task<> onOpenAddressFormDialog(std::optional<Customer> customer, std::optional<CustomerContact> contact);
    QCoro::Task<> onOpenSearchForCustomerDialog();

    QPointer<FocusNode> focusNode_;
};

class OrderDeliveryProviderWidget final : public OrderDeliveryFormPart {
    Q_OBJECT
public:
    using OrderDeliveryFormPart::OrderDeliveryFormPart;

protected:
    QString keyOf(const OrderDeliveryState &state) const override;
    QWidget *build(const OrderDeliveryState &state) override;
};

class OrderDeliveryTimeslotsWidget final : public OrderDeliveryFormPart {
    Q_OBJECT
public:
    using OrderDeliveryFormPart::OrderDeliveryFormPart;

protected:
    QString keyOf(const OrderDeliveryState &state) const override;
    QWidget *build(const OrderDeliveryState &state) override;
};

class OrderDeliverySameWarehouseWidget final : public OrderDeliveryFormPart {
    Q_OBJECT
public:
    using OrderDeliveryFormPart::OrderDeliveryFormPart;

protected:
    QString keyOf(const OrderDeliveryState &state) const override;
    QWidget *build(const OrderDeliveryState &state) override;
};

class OrderDeliveryOptionsLookupWidget final : public OrderDeliveryFormPart {
    Q_OBJECT
public:
    OrderDeliveryOptionsLookupWidget(OrderDeliveryCubit &cubit, std::function<void()> onFindDeliveryOption,
                                     QWidget *parent = nullptr);
    // The first reason that holds for a disabled Find; empty when there is none.
    static QString disabledReason(const OrderDeliveryState &state);

protected:
    QString keyOf(const OrderDeliveryState &state) const override;
    QWidget *build(const OrderDeliveryState &state) override;

private:
    std::function<void()> onFindDeliveryOption_;
};

class OrderDeliveryFormWidget final : public QWidget {
    Q_OBJECT
public:
    // The tile's cubit and focus manager are looked up above parent.
    explicit OrderDeliveryFormWidget(std::function<void()> onFindDeliveryOption, QWidget *parent);

private:
    void onState(const OrderDeliveryState &state);

    QPointer<OrderDeliveryCubit> cubit_;
    std::function<void()> onFindDeliveryOption_;
    QWidget *timeslots_ = nullptr;
    QLabel *noWarehouseWarning_ = nullptr;
    QLabel *tooManyWarehousesWarning_ = nullptr;
    QWidget *warehouse_ = nullptr;
    QWidget *lookup_ = nullptr;
    GlobalTextFieldWidget *reference_ = nullptr;
};

} // namespace palvik

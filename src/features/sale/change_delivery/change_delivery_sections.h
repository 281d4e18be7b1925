// The sections of the change-delivery dialog: each shows a part of the dialog holder's state,
// builds its content again when what it shows changed, and calls the holder's handlers for
// every choice; none keeps a choice of its own.
#pragma once

#include "features/sale/change_delivery/order_item_change_delivery_state.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class OrderItemChangeDeliveryCubit;

// How the option reads: returns are refunded and received, sales paid and picked up.
namespace DeliverOutOptionX {
QString label(DeliverOutOption option, bool isReturn);
}
namespace ItemSourceX {
QString label(ItemSource source);
}

// Why the line may not be handed out now.
QString deliveryNotAllowedText(const OrderItem &line);

class ChangeDeliverySection : public QWidget {
    Q_OBJECT
public:
    explicit ChangeDeliverySection(OrderItemChangeDeliveryCubit &cubit, QWidget *parent = nullptr);

    // Shows or hides the section for the state and builds its content again when its key changed;
    // the focus inside goes to the same stop of the new content.
    void refresh(const OrderItemChangeDeliveryState &state);
    virtual bool isShownFor(const OrderItemChangeDeliveryState &) const { return true; }

protected:
    virtual QString keyOf(const OrderItemChangeDeliveryState &state) const = 0;
    virtual QWidget *build(const OrderItemChangeDeliveryState &state) = 0;
    virtual void afterBuild() {}

    QPointer<OrderItemChangeDeliveryCubit> cubit_;

private:
    QVBoxLayout *layout_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<QString> key_;
};

// A busy bar while something loads.
QWidget *changeDeliveryLoadingIndicator(int height = 50);
// The heading of a section.
QWidget *changeDeliveryHeading(const QString &text);
// A blue box with an info icon and the text.
QWidget *changeDeliveryInfoBox(const QString &text, const QString &objectName = {});

class DeliverOutOptionsSectionWidget final : public ChangeDeliverySection {
    Q_OBJECT
public:
    // itemSourceFocus: the item source's warehouse button, where Arrow Down goes while it shows.
    DeliverOutOptionsSectionWidget(OrderItemChangeDeliveryCubit &cubit, std::function<QWidget *()> itemSourceFocus,
                                   QWidget *parent = nullptr);

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;

private:
    void onArrowDown(QWidget *from);

    std::function<QWidget *()> itemSourceFocus_;
    bool built_ = false;
};

class ItemSourceSectionWidget final : public ChangeDeliverySection {
    Q_OBJECT
public:
    ItemSourceSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent = nullptr);
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override { return state.showItemSource(); }
    // The warehouse button, or nullptr.
    QWidget *warehouseButton() const { return warehouseButton_; }
    // The purchase choice through the sale's purchase picker.
    static QCoro::Task<> onSelectPurchase(QWidget *from, OrderItemChangeDeliveryCubit &cubit);

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;

private:
    QPointer<QWidget> warehouseButton_;
};

class PurchaseOrderSectionWidget final : public ChangeDeliverySection {
    Q_OBJECT
public:
    using ChangeDeliverySection::ChangeDeliverySection;
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override {
        return state.showItemSource() && state.itemSource == ItemSource::purchase;
    }

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

class WarehouseSectionWidget final : public ChangeDeliverySection {
    Q_OBJECT
public:
    using ChangeDeliverySection::ChangeDeliverySection;
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override { return state.showWarehouses(); }

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

class SerialnumberSectionWidget final : public ChangeDeliverySection {
    Q_OBJECT
public:
    using ChangeDeliverySection::ChangeDeliverySection;

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

// The error view of a failed shared data read below the leaving deliveries.
class SharedDataErrorSectionWidget final : public ChangeDeliverySection {
    Q_OBJECT
public:
    using ChangeDeliverySection::ChangeDeliverySection;
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override;

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

} // namespace palvik

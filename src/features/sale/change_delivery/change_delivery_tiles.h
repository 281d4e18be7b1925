// The tiles of the change-delivery dialog: an address delivery (existing or new), a store pickup
// (existing or new) and no agreed pickup, each worked by its own order-delivery state holder that
// the dialog's holder keeps per tile key; and the sections that list them.
#pragma once

#include "features/orders/order_delivery/order_delivery_cubit.h"
#include "features/sale/change_delivery/change_delivery_sections.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace palvik {

class OrderDeliveryCubit;
class OrderDeliveryFocusManager;
class OrderDeliveryState;

// A radio mark that neither takes the focus nor the pointer: the tile around it does.
class ChangeDeliveryTileRadioWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ChangeDeliveryTileRadioWidget(bool selected, QWidget *parent = nullptr);
    bool isSelected() const { return selected_; }

private:
    bool selected_;
};

class ChangeDeliveryInfoLineWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ChangeDeliveryInfoLineWidget(const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *label_ = nullptr;
};

class ChangeDeliveryItemMarkChipWidget final : public QWidget {
    Q_OBJECT
public:
    ChangeDeliveryItemMarkChipWidget(const QString &text, ChangeDeliveryItemMarkType type, QWidget *parent = nullptr);
    QString text() const;
    ChangeDeliveryItemMarkType type() const { return type_; }

private:
    QLabel *label_ = nullptr;
    ChangeDeliveryItemMarkType type_;
};

// The lines of a tile after the change, then those leaving it, folded under their count.
class ChangeDeliveryItemsCaretWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ChangeDeliveryItemsCaretWidget(OrderDeliveryCubit &tile, QWidget *parent = nullptr);
    bool isExpanded() const { return expanded_; }
    QWidget *toggleButton() const { return button_; }

private:
    void rebuild(const OrderDeliveryState &state);

    QPointer<OrderDeliveryCubit> tile_;
    QVBoxLayout *layout_ = nullptr;
    QPointer<QWidget> content_;
    QWidget *button_ = nullptr;
    bool expanded_ = false;
};

// The common part of a delivery and a pickup tile: its holder by key, lent to what is inside.
class ChangeDeliveryTileBase : public QWidget {
    Q_OBJECT
public:
    ChangeDeliveryTileBase(OrderItemChangeDeliveryCubit &dialog, QString key, bool selected,
                           std::function<void()> onTap, QWidget *parent = nullptr);
    ~ChangeDeliveryTileBase() override;

    const QString &key() const { return key_; }
    bool isSelected() const { return selected_; }
    // The tile's holder, or nullptr when the dialog's holder has none for the key.
    OrderDeliveryCubit *tileCubit() const { return tile_; }
    // Moves the keyboard focus into the tile.
    virtual void focusInside() {}

protected:
    // Builds the content again (not selected tiles follow every change of their holder).
    void rebuildContent();
    virtual QWidget *buildContent(const OrderDeliveryState &state) = 0;
    void followTile();

    QPointer<OrderItemChangeDeliveryCubit> dialog_;
    QString key_;
    bool selected_;
    std::function<void()> onTap_;
    QPointer<OrderDeliveryCubit> tile_;
    QVBoxLayout *layout_ = nullptr;
    QPointer<QWidget> content_;
};

class DeliveryTileWidget final : public ChangeDeliveryTileBase {
    Q_OBJECT
public:
    DeliveryTileWidget(OrderItemChangeDeliveryCubit &dialog, QString key, bool selected, std::function<void()> onTap,
                       QWidget *parent = nullptr);
    void focusInside() override;

protected:
    QWidget *buildContent(const OrderDeliveryState &state) override;

private:
    QWidget *notes(const OrderDeliveryState &state);
    QCoro::Task<> onFindDeliveryOption();

    OrderDeliveryFocusManager *focus_ = nullptr;
};

class StorePickupTileWidget final : public ChangeDeliveryTileBase {
    Q_OBJECT
public:
    StorePickupTileWidget(OrderItemChangeDeliveryCubit &dialog, QString key, bool selected,
                          std::function<void()> onTap, QWidget *parent = nullptr);
    void focusInside() override;

protected:
    QWidget *buildContent(const OrderDeliveryState &state) override;

private:
    QWidget *body(const OrderDeliveryState &state, QWidget *radio, QWidget *content);
    QPointer<QWidget> dateField_;
};

class NoAgreedPickupTile final : public QWidget {
    Q_OBJECT
public:
    NoAgreedPickupTile(bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
};

// The tiles of a section: selects a tile and, once it is built again as selected, moves the focus in.
class ChangeDeliveryTilesSection : public ChangeDeliverySection {
    Q_OBJECT
public:
    using ChangeDeliverySection::ChangeDeliverySection;

protected:
    // The tap action: select, then focus the tile of key after the rebuild.
    std::function<void()> selecting(std::function<void(OrderItemChangeDeliveryCubit &)> select, QString key);
    QString tilesKey(const OrderItemChangeDeliveryState &state, const QList<QString> &keys) const;
};

class DeliverToAddressSectionWidget final : public ChangeDeliveryTilesSection {
    Q_OBJECT
public:
    explicit DeliverToAddressSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent = nullptr);
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override {
        return state.deliverOutOption == DeliverOutOption::deliverToAddress;
    }

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

class StorePickupSectionWidget final : public ChangeDeliveryTilesSection {
    Q_OBJECT
public:
    explicit StorePickupSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent = nullptr);
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override {
        return state.isDeliverOutOptionChosen && state.deliverOutOption == DeliverOutOption::pickedUpLater;
    }

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

class LeavingDeliveriesSectionWidget final : public ChangeDeliveryTilesSection {
    Q_OBJECT
public:
    explicit LeavingDeliveriesSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent = nullptr);
    bool isShownFor(const OrderItemChangeDeliveryState &state) const override {
        return state.deliverOutOption != DeliverOutOption::deliverToAddress && !state.leavingTileKeys().isEmpty();
    }

protected:
    QString keyOf(const OrderItemChangeDeliveryState &state) const override;
    QWidget *build(const OrderItemChangeDeliveryState &state) override;
};

} // namespace palvik

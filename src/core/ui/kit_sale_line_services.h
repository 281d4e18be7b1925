// KitSaleLineServices: what the kit's sale line body reads and does through the sale: whether
// gross profit shows, the quantity rules of a line, and the quantity steps. The sale installs
// it over its state holder; a body may also be given one of its own.
#pragma once

class QWidget;

namespace palvik {

struct OrderItem;
struct OrderLine;

class KitSaleLineServices {
public:
    virtual ~KitSaleLineServices() = default;
    virtual bool displayGrossProfit() const = 0;
    virtual bool canEditQuantity(const OrderLine &line) const = 0;
    virtual bool canIncreaseQuantity(const OrderLine &line) const = 0;
    virtual bool canDecreaseQuantity(const OrderLine &line) const = 0;
    // Neither waits for the backend.
    virtual void increaseQuantity(const OrderItem &item) = 0;
    virtual void decreaseQuantity(const OrderItem &item) = 0;
    // The touch dialog that changes the line's quantity.
    virtual void openChangeQuantity(QWidget *from, const OrderLine &line) = 0;

    // The installed services, or nullptr. The caller keeps ownership.
    static KitSaleLineServices *current();
    static void install(KitSaleLineServices *services);
};

} // namespace palvik

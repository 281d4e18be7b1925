// SaleLineServices: the kit's sale line services over the sale state holder.
#pragma once

#include "core/ui/kit_sale_line_services.h"

#include <QPointer>

namespace palvik {

class SaleCubit;

class SaleLineServices final : public KitSaleLineServices {
public:
    explicit SaleLineServices(SaleCubit &sale);
    // Uninstalls itself when installed.
    ~SaleLineServices() override;

    bool displayGrossProfit() const override;
    bool canEditQuantity(const OrderLine &line) const override;
    bool canIncreaseQuantity(const OrderLine &line) const override;
    bool canDecreaseQuantity(const OrderLine &line) const override;
    void increaseQuantity(const OrderItem &item) override;
    void decreaseQuantity(const OrderItem &item) override;
    // The touch quantity dialog of the line.
    void openChangeQuantity(QWidget *from, const OrderLine &line) override;

private:
    QPointer<SaleCubit> sale_;
};

} // namespace palvik

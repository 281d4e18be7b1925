// FraWarehouseDropdownWidget: the change-delivery dialog's from-warehouse for lines sent to an
// address: the warehouse the selected delivery chose, read-only, or a drop-down over the
// warehouses the lines may come from.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/warehouse/warehouse.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalTextFieldWidget;
class OrderItemChangeDeliveryCubit;
struct OrderItemChangeDeliveryState;

class FraWarehouseDropdownWidget : public QWidget {
public:
    explicit FraWarehouseDropdownWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent = nullptr);

    // The drop-down, or nullptr while the selected delivery chooses the warehouse.
    GlobalDropDownButtonWidget<WarehouseAccess> *dropDown() const { return dropDown_; }
    // The read-only warehouse and the note under it, or nullptr while the drop-down is shown.
    GlobalTextFieldWidget *lockedField() const { return locked_; }
    QLabel *lockedNote() const { return note_; }

private:
    void follow(const OrderItemChangeDeliveryState &state);
    void clear();

    QPointer<OrderItemChangeDeliveryCubit> cubit_;
    QVBoxLayout *layout_ = nullptr;
    // What the shown controls were built for.
    QString builtFor_;
    GlobalDropDownButtonWidget<WarehouseAccess> *dropDown_ = nullptr;
    GlobalTextFieldWidget *locked_ = nullptr;
    QLabel *note_ = nullptr;
};

} // namespace palvik

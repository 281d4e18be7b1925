// SerialnumberInputDialog: asks for the serial number of one unit of a product, checks it
// (taken numbers, a known number, or the warehouse's stock) and answers it with the warehouse
// and reserve choices made in it.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/items_action/items_action_services.h"
#include "features/products/product_services.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class GlobalButtonPrimary;
class GlobalCheckboxWidget;
class GlobalTextFieldWidget;
class WarehouseRepository;
class StockRepository;

namespace serialnumber_dialog {
class SerialnumberInputCubit;
}

class SerialnumberInputDialog : public GlobalDialog {
    Q_OBJECT
public:
    // args.warehouseUid must be resolved (open puts the default warehouse there).
    SerialnumberInputDialog(SerialnumberInputDialogArgs args, WarehouseRepository &warehouses,
                            StockRepository *stock, QWidget *parent = nullptr);
    ~SerialnumberInputDialog() override;

    // No warehouse given: the device store's default warehouse.
    static QCoro::Task<std::optional<SerialnumberInputDialogResult>> open(QWidget *from,
                                                                          SerialnumberInputDialogArgs args);
    // A request of the handler: always validated, no reserve option, no warehouse choice.
    static QCoro::Task<std::optional<SerialnumberInputDialogResult>> openWithArgs(QWidget *from,
                                                                                  SingleSerialnumberInputArgs args);

    serialnumber_dialog::SerialnumberInputCubit &cubit() const { return *cubit_; }
    GlobalTextFieldWidget *serialnumberField() const { return field_; }
    GlobalCheckboxWidget *reserveCheckbox() const { return reserve_; }
    QWidget *warehouseDropdown() const { return warehouseDropdown_; }
    QWidget *onlyReservedChip() const { return onlyReserved_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }

    QCoro::Task<> submit();

private:
    void render();
    void closeWith(SerialnumberInputDialogResult result);

    SerialnumberInputDialogArgs args_;
    serialnumber_dialog::SerialnumberInputCubit *cubit_ = nullptr;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalCheckboxWidget *reserve_ = nullptr;
    QWidget *warehouseDropdown_ = nullptr;
    QWidget *onlyReserved_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    bool submitting_ = false;
};

} // namespace palvik

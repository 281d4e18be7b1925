// SupplierDropdownWidget and FutureSupplierDropdownWidget: the supplier choice over a given
// list, or over the tenant's suppliers read once when the control is made.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/supplier/supplier.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class SupplierRepository;

struct SupplierDropdownArgs {
    QList<Supplier> items;
    std::optional<QString> selectedSupplierUid;
    std::function<void(const std::optional<Supplier> &)> onChanged;
};

class SupplierDropdownWidget : public GlobalDropDownButtonWidget<Supplier> {
public:
    explicit SupplierDropdownWidget(SupplierDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<Supplier> dropDownArgs(SupplierDropdownArgs args);
};

struct FutureSupplierDropdownArgs {
    std::optional<QString> selectedSupplierUid;
    bool isRequired = false;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void(const std::optional<Supplier> &)> onChanged;
};

class FutureSupplierDropdownWidget : public QWidget {
    Q_OBJECT
public:
    // The logged-in user's tenant is read at creation.
    FutureSupplierDropdownWidget(SupplierRepository &suppliers, FutureSupplierDropdownArgs args,
                                 QWidget *parent = nullptr);
    GlobalDropDownButtonWidget<Supplier> *dropDown() const;

private:
    GlobalFutureDropDownButtonWidget<Supplier, SupplierListResponse> *future_ = nullptr;
};

} // namespace palvik

// The supplier drop-downs.
#include "core/ui/dropdowns/supplier_dropdown_widget.h"

#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/user_manager.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

QString supplierName(const Supplier &supplier) { return supplier.name; }

} // namespace

GlobalDropDownArgs<Supplier> SupplierDropdownWidget::dropDownArgs(SupplierDropdownArgs args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<Supplier> a;
    a.items = args.items;
    a.itemLabel = &supplierName;
    a.initialValueSelector = selectWhere(&Supplier::supplierUid, args.selectedSupplierUid);
    a.label = l10n.supplier();
    a.searchHintText = l10n.supplierSearchHintText();
    a.isRequired = true;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

SupplierDropdownWidget::SupplierDropdownWidget(SupplierDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<Supplier>(dropDownArgs(std::move(args)), parent) {}

FutureSupplierDropdownWidget::FutureSupplierDropdownWidget(SupplierRepository &suppliers,
                                                           FutureSupplierDropdownArgs args, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<Supplier> a;
    a.itemLabel = &supplierName;
    a.initialValueSelector = selectWhere(&Supplier::supplierUid, args.selectedSupplierUid);
    a.label = requiredFieldLabel(l10n.supplier(), args.isRequired);
    a.searchHintText = l10n.supplierSearchHintText();
    a.isRequired = args.isRequired;
    a.variant = args.variant;
    a.onChanged = args.onChanged;
    future_ = new GlobalFutureDropDownButtonWidget<Supplier, SupplierListResponse>(
        suppliers.listSuppliers(UserManager::instance().user().tenantUid), std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<Supplier> *FutureSupplierDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<Supplier> *>();
}

} // namespace palvik

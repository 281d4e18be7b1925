// The single customer group drop-down.
#include "core/ui/dropdowns/future_customer_group_dropdown_widget.h"

#include "api/device_context.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "data/repository/customer_group_repository.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

FutureCustomerGroupDropdownWidget::FutureCustomerGroupDropdownWidget(CustomerGroupRepository &groups,
                                                                     FutureCustomerGroupDropdownArgs args,
                                                                     QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<CustomerGroup> a;
    a.itemLabel = [](const CustomerGroup &group) { return group.name; };
    a.initialValueSelector = selectWhere(&CustomerGroup::customerGroupUid, args.selectedCustomerGroupUid);
    a.label = l10n.customerGroup();
    a.searchHintText = l10n.searchCustomerGroups();
    a.isRequired = false;
    a.variant = args.variant;
    a.onChanged = args.onChanged;
    future_ = new GlobalFutureDropDownButtonWidget<CustomerGroup, CustomerGroupListResponse>(
        groups.listCustomerGroups(requireDeviceContext().tenantUid(), std::nullopt, std::nullopt, QStringLiteral("name")),
        std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<CustomerGroup> *FutureCustomerGroupDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<CustomerGroup> *>();
}

} // namespace palvik

// The till drop-down over TillRepository.listTills for the device's tenant.
#include "core/ui/dropdowns/future_till_dropdown_widget.h"

#include "api/device_context.h"
#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "data/repository/till_repository.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

QString FutureTillDropdownWidget::tillLabel(const Till &till) {
    return till.name + QStringLiteral(" (") + QString::number(till.tillNumber) + QLatin1Char(')');
}

FutureTillDropdownWidget::FutureTillDropdownWidget(TillRepository &tills, FutureTillDropdownArgs args,
                                                   QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<Till> a;
    const QList<QString> excluded = args.excludedTillUids;
    a.excludeWhere = [excluded](const Till &till) { return excluded.contains(till.tillUid); };
    a.initialValueSelector = selectWhere(&Till::tillUid, args.selectedTillUid);
    a.itemLabel = &FutureTillDropdownWidget::tillLabel;
    a.label = requiredFieldLabel(l10n.selectTill(), true);
    a.searchHintText = l10n.tillSearchHintText();
    a.isRequired = true;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    future_ = new GlobalFutureDropDownButtonWidget<Till, TillListResponse>(
        tills.listTills(args.storeUid, requireDeviceContext().tenantUid()), std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<Till> *FutureTillDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<Till> *>();
}

} // namespace palvik

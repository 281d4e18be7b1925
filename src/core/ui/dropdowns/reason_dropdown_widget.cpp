// The reason drop-downs and the labels of the reason types.
#include "core/ui/dropdowns/reason_dropdown_widget.h"

#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "data/repository/reasons_repository.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <algorithm>

namespace palvik {

namespace {

// Codes compare as text: "10" before "2".
template <typename T> QList<T> sortedByCode(QList<T> items) {
    std::stable_sort(items.begin(), items.end(), [](const T &x, const T &y) { return x.code < y.code; });
    return items;
}

} // namespace

QString reasonTypeLabel(ReasonTypeENUM type) {
    const AppLocalizations &l10n = AppLocalizations::current();
    switch (type) {
    case ReasonTypeENUM::discount:
        return l10n.discountReason();
    case ReasonTypeENUM::return_:
        return l10n.returnReason();
    case ReasonTypeENUM::rma:
        return l10n.rmaReason();
    default:
        return {};
    }
}

GlobalDropDownArgs<Reason> ReasonDropdownWidget::dropDownArgs(ReasonDropdownArgs args) {
    GlobalDropDownArgs<Reason> a;
    a.items = sortedByCode(args.items);
    a.itemLabel = [](const Reason &reason) { return reason.description; };
    a.initialValueSelector = selectWhere(&Reason::code, args.selectedReasonCode);
    a.label = requiredFieldLabel(reasonTypeLabel(args.reasonType), args.isRequired);
    a.searchHintText = AppLocalizations::current().reasonSearchHintText();
    a.isRequired = args.isRequired;
    a.autofocus = args.autofocus;
    a.width = args.width;
    a.menuMaxHeight = args.menuMaxHeight;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

ReasonDropdownWidget::ReasonDropdownWidget(ReasonDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<Reason>(dropDownArgs(std::move(args)), parent) {}

GlobalDropDownArgs<DeviceReason> DeviceReasonDropdownWidget::dropDownArgs(DeviceReasonDropdownArgs args) {
    GlobalDropDownArgs<DeviceReason> a;
    a.items = sortedByCode(args.items);
    a.itemLabel = [](const DeviceReason &reason) { return reason.description; };
    a.initialValueSelector = selectWhere(&DeviceReason::code, args.selectedReasonCode);
    a.label = requiredFieldLabel(reasonTypeLabel(args.reasonType), args.isRequired);
    a.searchHintText = AppLocalizations::current().reasonSearchHintText();
    a.isRequired = args.isRequired;
    a.autofocus = args.autofocus;
    a.menuMaxHeight = args.menuMaxHeight;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

DeviceReasonDropdownWidget::DeviceReasonDropdownWidget(DeviceReasonDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<DeviceReason>(dropDownArgs(std::move(args)), parent) {}

FutureReasonDropdownWidget::FutureReasonDropdownWidget(ReasonsRepository &reasons, QString tenantUid,
                                                       FutureReasonDropdownArgs args, QWidget *parent)
    : QWidget(parent) {
    GlobalFutureDropDownArgs<Reason> a;
    a.itemLabel = [](const Reason &reason) { return reason.description; };
    a.initialValueSelector = selectWhere(&Reason::code, args.selectedReasonCode);
    a.label = requiredFieldLabel(reasonTypeLabel(args.reasonType), true);
    a.searchHintText = AppLocalizations::current().reasonSearchHintText();
    a.isRequired = true;
    a.autofocus = true;
    a.menuWidth = minMenuWidth;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    future_ = new GlobalFutureDropDownButtonWidget<Reason, ReasonListResponse>(
        reasons.listReasons(args.reasonType, std::move(tenantUid), QStringLiteral("code")), std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<Reason> *FutureReasonDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<Reason> *>();
}

} // namespace palvik

// The delivery time slot drop-down.
#include "core/ui/dropdowns/timeslot_dropdown_widget.h"

#include "core/ui/dropdowns/dropdown_selectors.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace palvik {

QString TimeslotDropdownWidget::timeslotLabel(const DeliveryProviderMethodTimeslotResponseSchema &slot) {
    return slot.name + QStringLiteral(" \n(") + slot.startTime + QStringLiteral(" - ") + slot.endTime +
           QLatin1Char(')');
}

QList<SimpleTextSpanItem>
TimeslotDropdownWidget::deliveryCountSpans(const DeliveryProviderMethodTimeslotResponseSchema &slot) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString word = slot.deliveryCount == 1 ? l10n.delivery() : l10n.deliveries();
    return {SimpleRichTextX::bold(QString::number(slot.deliveryCount)), SimpleRichTextX::normal(word.toLower())};
}

GlobalDropDownArgs<DeliveryProviderMethodTimeslotResponseSchema>
TimeslotDropdownWidget::dropDownArgs(TimeslotDropdownArgs args) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<DeliveryProviderMethodTimeslotResponseSchema> a;
    a.items = args.items;
    a.itemLabel = &TimeslotDropdownWidget::timeslotLabel;
    a.initialValueSelector = selectWhere(&DeliveryProviderMethodTimeslotResponseSchema::deliveryProviderMethodTimeslotUid,
                                         args.selectedTimeslotUid);
    a.itemTrailingBuilder = [](const DeliveryProviderMethodTimeslotResponseSchema &slot) -> QWidget * {
        QLabel *label = RichTextBuilder{.spans = deliveryCountSpans(slot)}.build();
        label->setWordWrap(false);
        return label;
    };
    a.label = l10n.timeslot();
    a.searchHintText = l10n.selectTimeslot();
    a.isRequired = false;
    a.checkSelectedAtEnd = false;
    a.variant = DropdownVariant::outlined;
    a.onChanged = args.onChanged;
    return a;
}

TimeslotDropdownWidget::TimeslotDropdownWidget(TimeslotDropdownArgs args, QWidget *parent)
    : GlobalDropDownButtonWidget<DeliveryProviderMethodTimeslotResponseSchema>(dropDownArgs(std::move(args)), parent) {}

} // namespace palvik

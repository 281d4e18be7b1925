// The reason of a price reduction and its reference.
#include "features/sale/widgets/price_reduction_reason_widget.h"

#include "core/form_validator.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

PriceReductionReasonWidget::PriceReductionReasonWidget(QList<DeviceReason> reasons, bool required, bool autofocus,
                                                       QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<PriceReductionReasonWidget> self(this);
    DeviceReasonDropdownArgs dropdown;
    dropdown.items = std::move(reasons);
    dropdown.reasonType = ReasonTypeENUM::discount;
    dropdown.isRequired = required;
    dropdown.autofocus = autofocus;
    dropdown.onChanged = [self](const std::optional<DeviceReason> &reason) {
        if (self) self->onReasonChosen(reason);
    };
    dropdown_ = new DeviceReasonDropdownWidget(std::move(dropdown));
    column->addWidget(dropdown_);
    referenceHost_ = new QWidget;
    auto *referenceColumn = new QVBoxLayout(referenceHost_);
    referenceColumn->setContentsMargins(0, 12, 0, 0);
    referenceHost_->hide();
    column->addWidget(referenceHost_);
}

void PriceReductionReasonWidget::onReasonChosen(const std::optional<DeviceReason> &reason) {
    reasonCode_ = reason ? std::optional<QString>(reason->code) : std::nullopt;
    syncReferenceField(reason && reason->requiresReference);
    if (onChanged_) onChanged_();
    // On to the next field, once the closing menu has given the focus back to the drop-down.
    QPointer<PriceReductionReasonWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (self->reference_) self->reference_->focusNode()->setFocus(Qt::TabFocusReason);
        else if (self->next_) self->next_->setFocus(Qt::TabFocusReason);
    });
}

void PriceReductionReasonWidget::syncReferenceField(bool wanted) {
    if (wanted == (reference_ != nullptr)) return;
    if (!wanted) {
        // A reference typed for another reason does not go with this one.
        referenceText_.reset();
        QLayoutItem *item = referenceHost_->layout()->takeAt(0);
        if (item && item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
        reference_ = nullptr;
        referenceHost_->hide();
        return;
    }
    QPointer<PriceReductionReasonWidget> self(this);
    GlobalTextFieldArgs args;
    args.label = requiredFieldLabel(AppLocalizations::current().reference(), true);
    args.required = true;
    args.requiredErrorText = AppLocalizations::current().fieldIsRequired();
    args.onChanged = [self](const QString &text) {
        if (!self) return;
        self->referenceText_ = text;
        if (self->onChanged_) self->onChanged_();
    };
    reference_ = new GlobalTextFieldWidget(std::move(args));
    reference_->setObjectName(QStringLiteral("priceReductionReference"));
    GlobalKeyboardTraversalConfig traversal;
    traversal.handleEnter = true;
    traversal.handleTab = true;
    traversal.handleArrowDown = true;
    referenceHost_->layout()->addWidget(new GlobalKeyboardTraversalWidget(reference_, traversal));
    referenceHost_->show();
}

} // namespace palvik

// The amount and percentage fields as configurations of the text field.
#include "core/ui/global_amount_text_field_widget.h"

#include "core/form_validator.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

using Validate = std::function<std::optional<QString>(const QString &)>;

// The one validation step: the amount rules, then the caller's validator; onValidated hears
// the result either way.
Validate amountValidation(const GlobalAmountTextFieldArgs &a) {
    const AmountValidation rules{.allowDecimal = a.allowDecimal,
                                 .allowMultiplyCharacter = a.allowMultiplyCharacter,
                                 .allowNegative = a.allowNegative,
                                 .allowPercentageCharacter = a.allowPercentageCharacter,
                                 .allowZero = a.allowZero,
                                 .defaultErrorText = a.defaultErrorText,
                                 .forceNegative = a.forceNegative,
                                 .maxAmount = a.maxAmount,
                                 .minAmount = a.minAmount,
                                 .required = a.required};
    return [rules, validator = a.validator, onValidated = a.onValidated](const QString &text) {
        std::optional<QString> error = FormValidator::ensureAmount(text, rules);
        if (!error && validator) error = validator(text);
        if (onValidated) onValidated(error);
        return error;
    };
}

InputFormatter numberFormatter(const GlobalAmountTextFieldArgs &a) {
    if (a.forceNegative)
        return NumberNegativeInputFormatter{a.allowDecimal, a.allowMultiplyCharacter, a.allowPercentageCharacter,
                                            a.isPercentage};
    return NumberInputFormatter{a.allowDecimal, a.allowMultiplyCharacter, a.allowPercentageCharacter,
                                a.isPercentage};
}

GlobalTextFieldArgs amountFieldArgs(GlobalAmountTextFieldArgs a) {
    const Validate validate = amountValidation(a);
    std::optional<InputDecoration> decoration = a.decoration;
    if (decoration) decoration->errorMaxLines = 2;
    return {
        .autofocus = a.autofocus,
        .readOnly = a.readOnly,
        .initialValue = a.initialValue,
        .label = requiredFieldLabel(a.label.value_or(AppLocalizations::current().amount()),
                                    a.required && !a.hideRequiredMark),
        .helperText = a.helperText,
        .errorText = a.errorText,
        .prefixText = a.prefixText,
        .suffixText = a.suffixText,
        .onSubmitted = a.onSubmitted,
        .onChanged =
            [validate, onChanged = a.onChanged, onChangedValidated = a.onChangedValidated](const QString &text) {
                if (onChanged) onChanged(text);
                if (onChangedValidated) onChangedValidated(text, validate(text));
            },
        .onFocusChanged = a.onFocusChanged,
        .selectAllOnFocus = a.selectAllOnFocus,
        .inputFormatters = {numberFormatter(a)},
        .validator = validate,
        .style = a.style,
        .decoration = decoration,
        .autovalidateMode = a.autovalidateMode,
        .textInputAction = a.textInputAction,
        .textAlign = a.textAlign,
        .required = a.required,
        .enabled = a.enabled,
        .leaveOnArrowLeft = a.leaveOnArrowLeft,
        .leaveOnArrowRight = a.leaveOnArrowRight,
        .fillColor = a.fillColor,
        .hideErrorLine = a.hideErrorLine,
    };
}

GlobalTextFieldArgs percentageFieldArgs(GlobalPercentageTextFieldArgs a) {
    const bool required = a.required;
    return {
        .autofocus = a.autofocus,
        .initialValue = a.initialValue,
        .label = requiredFieldLabel(a.label.value_or(AppLocalizations::current().percentage()), a.required),
        .prefixText = a.prefixText,
        .onChanged = a.onChanged,
        .inputFormatters = {PercentageInputFormatter{}},
        .validator = [required](const QString &text) { return FormValidator::ensurePercentage(text, required); },
        .decoration = a.decoration,
        .textInputAction = a.textInputAction,
        .textAlign = a.textAlign,
        .required = a.required,
    };
}

} // namespace

GlobalAmountTextFieldWidget::GlobalAmountTextFieldWidget(GlobalAmountTextFieldArgs args, QWidget *parent)
    : GlobalTextFieldWidget(amountFieldArgs(std::move(args)), parent) {}

GlobalPercentageTextFieldWidget::GlobalPercentageTextFieldWidget(GlobalPercentageTextFieldArgs args, QWidget *parent)
    : GlobalTextFieldWidget(percentageFieldArgs(args), parent) {
    if (args.selectInitialText && !text().isEmpty()) setSelection(0, int(text().size()));
}

} // namespace palvik

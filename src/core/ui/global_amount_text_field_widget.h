// GlobalAmountTextFieldWidget: the input of every amount and quantity: the text field with the
// number formatters (never a spin box), its label with the required mark, and the amount
// check of FormValidator::ensureAmount before the caller's own validator.
#pragma once

#include "core/ui/global_text_field_widget.h"

namespace palvik {

struct GlobalAmountTextFieldArgs {
    bool autofocus = false;
    std::optional<QString> initialValue;
    // "Amount" when none.
    std::optional<QString> label;
    std::optional<QString> prefixText;
    std::optional<QString> suffixText;
    std::optional<QString> helperText;
    std::optional<QString> errorText;
    // Replaces every amount error, not the required one.
    std::optional<QString> defaultErrorText;
    std::function<void(const QString &)> onSubmitted;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &, const std::optional<QString> &)> onChangedValidated;
    std::function<void(bool)> onFocusChanged;
    std::function<void(const std::optional<QString> &)> onValidated;
    bool selectAllOnFocus = true;
    Qt::Alignment textAlign = Qt::AlignLeft;
    std::optional<InputDecoration> decoration;
    std::optional<QFont> style;
    AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
    bool required = true;
    bool hideRequiredMark = false;
    bool enabled = true;
    bool readOnly = false;
    bool leaveOnArrowLeft = false;
    bool leaveOnArrowRight = false;
    bool allowDecimal = true;
    bool allowNegative = false;
    bool forceNegative = false;
    bool allowZero = true;
    bool isPercentage = false;
    bool allowPercentageCharacter = false;
    bool allowMultiplyCharacter = false;
    // In currency units.
    std::optional<double> minAmount;
    std::optional<double> maxAmount;
    TextInputAction textInputAction = TextInputAction::none;
    std::optional<QColor> fillColor;
    bool hideErrorLine = false;
    // Runs only after the amount check found nothing.
    std::function<std::optional<QString>(const QString &)> validator;
};

class GlobalAmountTextFieldWidget : public GlobalTextFieldWidget {
    Q_OBJECT
public:
    explicit GlobalAmountTextFieldWidget(GlobalAmountTextFieldArgs args, QWidget *parent = nullptr);
};

// GlobalPercentageTextFieldWidget: the input of a percentage (the sale's discount).
struct GlobalPercentageTextFieldArgs {
    bool autofocus = false;
    std::optional<QString> initialValue;
    // "Percentage" when none.
    std::optional<QString> label;
    std::optional<QString> prefixText;
    std::function<void(const QString &)> onChanged;
    Qt::Alignment textAlign = Qt::AlignLeft;
    std::optional<InputDecoration> decoration;
    bool required = false;
    // The start text is selected when the field is made.
    bool selectInitialText = false;
    TextInputAction textInputAction = TextInputAction::none;
};

class GlobalPercentageTextFieldWidget : public GlobalTextFieldWidget {
    Q_OBJECT
public:
    explicit GlobalPercentageTextFieldWidget(GlobalPercentageTextFieldArgs args, QWidget *parent = nullptr);
};

} // namespace palvik

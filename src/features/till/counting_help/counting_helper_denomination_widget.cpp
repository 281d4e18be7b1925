// The counting help's row.
#include "features/till/counting_help/counting_helper_denomination_widget.h"

#include "core/input_formatters.h"
#include "core/price.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_denomination_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/till/counting_help/counting_help_cubit.h"

#include <QHBoxLayout>

namespace palvik {

namespace {
constexpr char32_t minusIcon = 0xE15B;
constexpr char32_t plusIcon = 0xE145;
constexpr int tileSize = 40;

// Whole counts only: a minus or a comma would stand for a count that cannot be.
InputFormatter quantityFormatter() {
    return [](const TextEditingValue &oldValue, const TextEditingValue &newValue) {
        for (const QChar c : newValue.text)
            if (!c.isDigit() && !c.isSpace()) return oldValue;
        return NumberInputFormatter{.allowDecimal = false}(oldValue, newValue);
    };
}
} // namespace

CountingHelperDenominationWidget::CountingHelperDenominationWidget(CurrencyDenominationMaterialENUM material,
                                                                   qint64 denomination, qint64 quantity,
                                                                   std::function<void(qint64)> onQuantity,
                                                                   std::function<void()> onSubmitted, QWidget *parent)
    : QWidget(parent), material_(material), denomination_(denomination), onQuantity_(std::move(onQuantity)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *tile = new GlobalDenominationWidget(material, Price::fromInt(denomination).displayableRawNoDecicmasIfZero(),
                                              tileSize);
    tile->setFocusPolicy(Qt::NoFocus);
    row->addWidget(tile);
    minus_ = new GlobalButtonIcon({.icon = minusIcon, .onPressed = [this] { step(-1); }});
    minus_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(minus_);
    GlobalTextFieldArgs args;
    args.initialValue = QString::number(quantity);
    args.selectAllOnFocus = true;
    args.textAlign = Qt::AlignCenter;
    args.inputFormatters = {quantityFormatter()};
    args.onSubmitted = [onSubmitted = std::move(onSubmitted)](const QString &) {
        if (onSubmitted) onSubmitted();
    };
    args.onChanged = [this](const QString &text) {
        if (onQuantity_) onQuantity_(CountingHelpCubit::quantityOfText(text));
    };
    field_ = new GlobalTextFieldWidget(std::move(args));
    row->addWidget(field_, 1);
    plus_ = new GlobalButtonIcon({.icon = plusIcon, .onPressed = [this] { step(1); }});
    plus_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(plus_);
}

void CountingHelperDenominationWidget::step(int by) {
    const qint64 now = CountingHelpCubit::quantityOfText(field_->text());
    const qint64 next = now + by;
    if (next < 0) return;
    field_->setText(QString::number(next));
    if (onQuantity_) onQuantity_(next);
}

} // namespace palvik

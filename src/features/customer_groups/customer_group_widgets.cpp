// The customer group screens' small views.
#include "features/customer_groups/customer_group_widgets.h"

#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

QWidget *customerGroupAlreadyAddedChip() {
    const ColorTheme &theme = currentColorTheme();
    GlobalChipArgs chip;
    chip.backgroundColor = theme.infoBackground;
    chip.foregroundColor = theme.infoDark;
    chip.dense = true;
    chip.child = GlobalChipWidget::textChild(AppLocalizations::current().alreadyAdded());
    auto *widget = new GlobalChipWidget(std::move(chip));
    widget->setObjectName(QStringLiteral("customerGroupAlreadyAddedChip"));
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget, 0, Qt::AlignLeft);
    return cell;
}

CustomerGroupNameField customerGroupNameField(const QString &initial, std::function<void(const QString &)> onChanged,
                                              std::function<void()> onSubmitted) {
    const AppLocalizations &t = AppLocalizations::current();
    CustomerGroupNameField out;
    out.box = new QWidget;
    auto *column = new QVBoxLayout(out.box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    GlobalTextFieldArgs name;
    name.autofocus = true;
    name.label = t.name();
    name.initialValue = initial;
    name.required = true;
    // The field's own check passes blanks.
    name.validator = [](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return AppLocalizations::current().fieldIsRequired();
        return std::nullopt;
    };
    name.onChanged = std::move(onChanged);
    name.onSubmitted = [submit = std::move(onSubmitted)](const QString &) {
        if (submit) submit();
    };
    out.field = new GlobalTextFieldWidget(std::move(name));
    column->addWidget(out.field);
    out.sameNameNote = new QLabel(t.customerGroupNameFieldCustomerGroupWithSameNameAlreadyExistsHelperText());
    out.sameNameNote->setTextFormat(Qt::PlainText);
    QPalette p = out.sameNameNote->palette();
    p.setColor(QPalette::WindowText, currentColorTheme().secondaryText);
    out.sameNameNote->setPalette(p);
    out.sameNameNote->setVisible(false);
    column->addWidget(out.sameNameNote);
    return out;
}

} // namespace palvik

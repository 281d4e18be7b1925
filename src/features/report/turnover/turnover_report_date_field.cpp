// The period field of the turnover tabs and its keys.
#include "features/report/turnover/turnover_report_date_field.h"

#include "core/keys/key_router.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace palvik {

bool presetFieldHasFocus(const GlobalDateRangeFieldWidget *field) {
    QWidget *focus = QApplication::focusWidget();
    QWidget *preset = field ? field->dropDown() : nullptr;
    return focus && preset && (focus == preset || preset->isAncestorOf(focus));
}

GlobalDateRangeFieldWidget *buildTurnoverReportDateField(TurnoverReportDateFieldArgs args) {
    GlobalDateRangeFieldArgs a;
    a.value = args.value;
    a.items = currentAndPastDates<DateRangeIntervalTypeENUM>();
    a.label = dateLabel(args.basis);
    a.isRequired = true;
    a.onChanged = [onChanged = args.onChanged](const std::optional<DateRange> &range) {
        if (!range || !range->start || !range->end) return;
        if (onChanged) onChanged(*range);
    };
    a.onNext = args.onLeaveCustomDates;
    auto *field = new GlobalDateRangeFieldWidget(std::move(a));
    field->setObjectName(QStringLiteral("turnoverReportDateField"));
    field->setMaximumWidth(400);
    QPointer<GlobalDateRangeFieldWidget> self(field);
    const auto inCustomDates = [self] {
        QWidget *focus = QApplication::focusWidget();
        return self && focus && self->isAncestorOf(focus) && !presetFieldHasFocus(self);
    };
    KeyRouter &keys = KeyRouter::instance();
    keys.bind(field, KeyCombination(Qt::Key_Up), [self, up = args.onUpFromPreset] {
        if (!presetFieldHasFocus(self) || !up) return KeyResult::ignored;
        up();
        return KeyResult::handled;
    });
    keys.bind(field, KeyCombination(Qt::Key_Down), [self, inCustomDates, down = args.onDownFromPreset,
                                                    leave = args.onLeaveCustomDates] {
        if (presetFieldHasFocus(self)) {
            if (self->value() && self->value()->isCustom() && self->fromDayFocusNode())
                self->fromDayFocusNode()->setFocus(Qt::TabFocusReason);
            else if (down)
                down();
            return KeyResult::handled;
        }
        if (inCustomDates() && leave) {
            leave();
            return KeyResult::handled;
        }
        return KeyResult::ignored;
    });
    for (const KeyCombination &k : {KeyCombination(Qt::Key_Return), KeyCombination(Qt::Key_Tab)})
        keys.bind(field, k, [inCustomDates, leave = args.onLeaveCustomDates] {
            if (!inCustomDates() || !leave) return KeyResult::ignored;
            leave();
            return KeyResult::handled;
        });
    return field;
}

} // namespace palvik

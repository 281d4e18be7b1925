// The date range field: the preset drop-down, the choice of a preset, and the custom from and
// to fields that start from the period shown before.
#include "core/ui/global_date_range_field_widget.h"

#include "core/day_boundaries.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

// A range end carries its local calendar date in its own fields (00:00:00 or 23:59:59 in UTC
// fields); the date fields show and compare local days, so they get local midnight of that date.
std::optional<DateTime> fieldDay(const std::optional<DateTime> &end) {
    if (!end) return std::nullopt;
    return localMidnight(calendarDate(*end));
}

} // namespace

GlobalDateRangeFieldWidget::GlobalDateRangeFieldWidget(GlobalDateRangeFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildDropDown();
    buildCustomFields();
    firstBuild_ = false;
}

std::optional<DateRangeIntervalTypeENUM> GlobalDateRangeFieldWidget::type() const {
    if (!args_.value) return std::nullopt;
    return args_.value->type;
}

QLineEdit *GlobalDateRangeFieldWidget::fromDayFocusNode() const {
    return from_ ? from_->dayFocusNode() : nullptr;
}

void GlobalDateRangeFieldWidget::buildDropDown() {
    // The drop-down takes its choice once, so a new period makes it anew in the same place.
    const bool hadFocus = dropDown_ && dropDown_->isAncestorOf(QApplication::focusWidget());
    const bool hadFocusItself = dropDown_ && QApplication::focusWidget() == dropDown_;
    if (dropDown_) delete dropDown_;
    GlobalDropDownArgs<DateRangeIntervalTypeENUM> a;
    a.items = args_.items;
    a.itemLabel = [](const DateRangeIntervalTypeENUM &t) { return label(t); };
    a.label = args_.label;
    a.searchHintText = QString();
    if (!args_.isRequired) a.emptyText = AppLocalizations::current().all();
    a.isRequired = args_.isRequired;
    a.autofocus = firstBuild_ && args_.autofocus && type() != DateRangeIntervalTypeENUM::custom;
    a.variant = DropdownVariant::outlined;
    a.value = type();
    QPointer<GlobalDateRangeFieldWidget> self(this);
    a.onChanged = [self](const std::optional<DateRangeIntervalTypeENUM> &chosen) {
        if (self) self->onChosen(chosen);
    };
    dropDown_ = new DropDown(std::move(a), this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, dropDown_);
    if (hadFocus || hadFocusItself) dropDown_->setFocus(Qt::OtherFocusReason);
}

void GlobalDateRangeFieldWidget::buildCustomFields() {
    const bool custom = args_.value && args_.value->isCustom();
    if (!custom) {
        if (custom_) delete custom_;
        return;
    }
    const std::optional<DateTime> from = fieldDay(args_.value->start);
    const std::optional<DateTime> to = fieldDay(args_.value->end);
    if (custom_) {
        from_->setInitialDate(from);
        from_->setLastDate(to);
        to_->setInitialDate(to);
        to_->setFirstDate(from);
        return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<GlobalDateRangeFieldWidget> self(this);
    auto *row = new QWidget;
    auto *fields = new QHBoxLayout(row);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    from_ =
        new GlobalDateFieldWidget({.label = t.fromDate(),
                                   .initialDate = from,
                                   .lastDate = to,
                                   .isRequired = args_.isRequired,
                                   .onChanged =
                                       [self](const std::optional<DateTime> &d) {
                                           if (!self || !self->args_.value) return;
                                           self->report(DateRange{DateRangeIntervalTypeENUM::custom,
                                                                  startOfDate(d), self->args_.value->end});
                                       }},
                                  row);
    to_ = new GlobalDateFieldWidget({.label = t.toDate(),
                                     .initialDate = to,
                                     .firstDate = from,
                                     .isRequired = args_.isRequired,
                                     .onChanged =
                                         [self](const std::optional<DateTime> &d) {
                                             if (!self || !self->args_.value) return;
                                             self->report(DateRange{DateRangeIntervalTypeENUM::custom,
                                                                    self->args_.value->start, endOfDate(d)});
                                         }},
                                    row);
    fields->addWidget(from_, 1);
    fields->addWidget(to_, 1);
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    traversal.handleArrowDown = true;
    traversal.handleArrowUp = true;
    traversal.onNext = args_.onNext;
    auto *keys = new GlobalKeyboardTraversalWidget(row, traversal);
    custom_ = new QWidget(this);
    auto *area = new QVBoxLayout(custom_);
    area->setContentsMargins(0, 16, 0, 0);
    area->addWidget(keys);
    layout()->addWidget(custom_);
}

void GlobalDateRangeFieldWidget::onChosen(const std::optional<DateRangeIntervalTypeENUM> &chosen) {
    if (chosen == type()) return;
    if (!chosen) {
        report(std::nullopt);
        return;
    }
    // A newly chosen custom period starts from the dates of the period shown before it.
    report(toDateRange(*chosen, args_.value ? args_.value->start : std::nullopt,
                       args_.value ? args_.value->end : std::nullopt));
}

void GlobalDateRangeFieldWidget::report(const std::optional<DateRange> &range) {
    if (args_.onChanged) std::function(args_.onChanged)(range);
}

void GlobalDateRangeFieldWidget::setValue(const std::optional<DateRange> &value) {
    if (args_.value == value) return;
    const std::optional<DateRangeIntervalTypeENUM> before = type();
    args_.value = value;
    // Deferred: the drop-down that reported the choice is still on the stack.
    if (type() != before) {
        QPointer<GlobalDateRangeFieldWidget> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (!self) return;
                self->buildDropDown();
                self->buildCustomFields();
            },
            Qt::QueuedConnection);
        return;
    }
    buildCustomFields();
}

} // namespace palvik

// The period entry: the titled column and the range field that reports to the owner.
#include "core/ui/list/date_range_filter_list_item.h"

#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

DateRangeFilterListItem::DateRangeFilterListItem(DateRangeFilterListItemArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("dateRangeFilterListItem"));
    // The owner's callback as it stands at each report, not at construction.
    QPointer<DateRangeFilterListItem> self(this);
    field_ = new GlobalDateRangeFieldWidget({.value = args_.selectedRange,
                                             .items = args_.presets,
                                             .autofocus = args_.autofocus,
                                             .onChanged = [self](const std::optional<DateRange> &range) {
                                                 if (!self) return;
                                                 if (const auto changed = self->args_.onChanged)
                                                     changed(range);
                                             }});
    column_ = new GlobalFilterCheckboxColumnWidget(args_.title, 8, {field_}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column_);
    setFocusProxy(field_);
}

void DateRangeFilterListItem::setArgs(DateRangeFilterListItemArgs args) {
    args_ = std::move(args);
    column_->titleLabel()->setText(args_.title);
    field_->setValue(args_.selectedRange);
}

} // namespace palvik

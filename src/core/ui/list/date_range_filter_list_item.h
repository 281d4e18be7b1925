// DateRangeFilterListItem: a filter entry for a period: a titled column holding the date range
// field with the presets the owner passes ("All" gives nothing). The owner hands it each new
// range (setArgs); the field makes itself anew when the range's preset changes.
#pragma once

#include "data/models/enums/screens_enum_operations.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalDateRangeFieldWidget;
class GlobalFilterCheckboxColumnWidget;

struct DateRangeFilterListItemArgs {
    // For the preset drop-down while the range is not custom, on the first build only.
    bool autofocus = false;
    QString title;
    std::function<void(const std::optional<DateRange> &)> onChanged;
    QList<DateRangeIntervalTypeENUM> presets;
    std::optional<DateRange> selectedRange;
};

// Without Q_OBJECT, as the range field: its client enumerations clash with the kit's mocs.
class DateRangeFilterListItem final : public QWidget {
public:
    explicit DateRangeFilterListItem(DateRangeFilterListItemArgs args, QWidget *parent = nullptr);

    void setArgs(DateRangeFilterListItemArgs args);
    const DateRangeFilterListItemArgs &args() const { return args_; }

    GlobalFilterCheckboxColumnWidget *column() const { return column_; }
    // The field's drop-down is the entry's focus stop.
    GlobalDateRangeFieldWidget *field() const { return field_; }

private:
    DateRangeFilterListItemArgs args_;
    GlobalFilterCheckboxColumnWidget *column_;
    GlobalDateRangeFieldWidget *field_;
};

} // namespace palvik

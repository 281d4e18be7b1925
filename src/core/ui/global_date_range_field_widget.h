// GlobalDateRangeFieldWidget: a period chosen from presets ("Today", "This week", "Custom" and
// the like) in a drop-down, with from and to date fields while the period is custom. It keeps
// no period of its own: it shows the owner's value and reports every change back.
#pragma once

#include "data/models/enums/screens_enum_operations.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace palvik {

class GlobalDateFieldWidget;
template <typename T> class GlobalDropDownButtonWidget;

struct GlobalDateRangeFieldArgs {
    // None: no period chosen.
    std::optional<DateRange> value;
    QList<DateRangeIntervalTypeENUM> items;
    std::optional<QString> label;
    // No empty choice in the drop-down; the custom date fields are required.
    bool isRequired = false;
    // The drop-down takes the focus when first shown, unless the period is custom.
    bool autofocus = false;
    std::function<void(const std::optional<DateRange> &)> onChanged;
    // Replaces the move of Tab and Arrow Down inside the custom date fields.
    std::function<void()> onNext;
};

// Without Q_OBJECT: the client enumerations it needs clash with two enumerations that other
// kit headers declare by hand, and automoc compiles every moc of the kit in one unit.
class GlobalDateRangeFieldWidget : public QWidget {
public:
    using DropDown = GlobalDropDownButtonWidget<DateRangeIntervalTypeENUM>;

    explicit GlobalDateRangeFieldWidget(GlobalDateRangeFieldArgs args, QWidget *parent = nullptr);

    // The owner's new period.
    void setValue(const std::optional<DateRange> &value);
    const std::optional<DateRange> &value() const { return args_.value; }

    DropDown *dropDown() const { return dropDown_; }
    // The custom date fields; null unless the period is custom.
    GlobalDateFieldWidget *fromField() const { return from_; }
    GlobalDateFieldWidget *toField() const { return to_; }
    QLineEdit *fromDayFocusNode() const;

private:
    std::optional<DateRangeIntervalTypeENUM> type() const;
    void buildDropDown();
    void buildCustomFields();
    void onChosen(const std::optional<DateRangeIntervalTypeENUM> &chosen);
    void report(const std::optional<DateRange> &range);

    GlobalDateRangeFieldArgs args_;
    QPointer<DropDown> dropDown_;
    QPointer<QWidget> custom_;
    QPointer<GlobalDateFieldWidget> from_;
    QPointer<GlobalDateFieldWidget> to_;
    bool firstBuild_ = true;
};

} // namespace palvik

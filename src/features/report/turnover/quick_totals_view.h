// QuickTotalsView: the store tab of the turnover report: the period on top and the report area
// of the store tab's state holder below, with the tab's keys (Escape goes back a level, and
// closes the dialog at the top).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalDateRangeFieldWidget;
class QuickTotalsCubit;
class TurnoverReportAreaWidget;
struct TurnoverReportStoresState;

class QuickTotalsView : public QWidget {
public:
    QuickTotalsView(QuickTotalsCubit &cubit, std::function<void()> onFocusTabBar, std::function<void()> onClose,
                    QWidget *parent = nullptr);

    // The tab's first control: the period's preset field.
    QWidget *initialFocusWidget() const;
    GlobalDateRangeFieldWidget *dateField() const { return dateField_; }
    TurnoverReportAreaWidget *area() const { return area_; }
    bool focusFirstRowFlag() const { return focusFirstRow_; }

private:
    void onState(const TurnoverReportStoresState *previous, const TurnoverReportStoresState &current);
    void focusTable();
    void focusDateForm();
    void focusCustomDates();

    QuickTotalsCubit &cubit_;
    std::function<void()> onFocusTabBar_;
    std::function<void()> onClose_;
    GlobalDateRangeFieldWidget *dateField_ = nullptr;
    TurnoverReportAreaWidget *area_ = nullptr;
    bool focusFirstRow_ = false;
};

} // namespace palvik

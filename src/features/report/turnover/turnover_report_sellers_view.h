// TurnoverReportSellersView: the seller tab of the turnover report: the store and the period on
// top, the seller name filter at the seller level, and the report area of the seller tab's
// state holder, with the tab's keys.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class FutureStoreDropdownWidget;
class GlobalDateRangeFieldWidget;
class GlobalTextFieldWidget;
class StoreRepository;
class TurnoverReportAreaWidget;
class TurnoverReportSellersCubit;
struct TurnoverReportSellersState;

class TurnoverReportSellersView : public QWidget {
public:
    TurnoverReportSellersView(TurnoverReportSellersCubit &cubit, StoreRepository &stores,
                              std::function<void()> onFocusTabBar, std::function<void()> onClose,
                              QWidget *parent = nullptr);

    // The tab's first control: the store drop-down.
    QWidget *initialFocusWidget() const;
    FutureStoreDropdownWidget *storeField() const { return storeField_; }
    GlobalDateRangeFieldWidget *dateField() const { return dateField_; }
    GlobalTextFieldWidget *nameFilter() const { return nameFilter_; }
    TurnoverReportAreaWidget *area() const { return area_; }

private:
    void onState(const TurnoverReportSellersState *previous, const TurnoverReportSellersState &current);
    void focusTable();
    // Below the top row: the name filter at the seller level, else the table.
    void focusBelowTopRow();
    // Out of the table upwards: the name filter at the seller level, else the top row.
    void focusAboveTable();
    void focusTopRow();

    TurnoverReportSellersCubit &cubit_;
    std::function<void()> onFocusTabBar_;
    std::function<void()> onClose_;
    FutureStoreDropdownWidget *storeField_ = nullptr;
    GlobalDateRangeFieldWidget *dateField_ = nullptr;
    GlobalTextFieldWidget *nameFilter_ = nullptr;
    TurnoverReportAreaWidget *area_ = nullptr;
    bool focusFirstRow_ = false;
};

} // namespace palvik

// WarehouseStockLogListWidget: the stock log page of one warehouse: the filter row (transaction
// type, product, date range with Update) over the seven-column table of movements, whose
// references open the documents behind them. ReportsDateRangeFormWidget: the date range form.
#pragma once

#include "core/ui/list/list_search_page_layout_widget.h"
#include "features/report/warehouse_history/warehouse_history_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;

namespace palvik {

class GlobalButtonPrimary;
class GlobalDateFieldWidget;
class GlobalDropDownButtonCore;
class GlobalDropdownButtonWithoutItemsCore;

struct ReportsDateRangeFormArgs {
    DateTime fromDate;
    DateTime toDate;
    std::function<void(const DateTime &)> onFromDateChanged;
    std::function<void(const DateTime &)> onToDateChanged;
    std::function<void()> onArrowDown;
    std::function<void()> onArrowLeft;
    // Runs only when both dates are valid.
    std::function<void()> onSubmitted;
};

class ReportsDateRangeFormWidget : public QWidget {
    Q_OBJECT
public:
    explicit ReportsDateRangeFormWidget(ReportsDateRangeFormArgs args, QWidget *parent = nullptr);

    GlobalDateFieldWidget *fromField() const { return from_; }
    GlobalDateFieldWidget *toField() const { return to_; }
    GlobalButtonPrimary *updateButton() const { return update_; }
    // The latest from date follows the to date.
    void setToDate(const DateTime &toDate);
    void submit();

private:
    ReportsDateRangeFormArgs args_;
    GlobalDateFieldWidget *from_ = nullptr;
    GlobalDateFieldWidget *to_ = nullptr;
    GlobalButtonPrimary *update_ = nullptr;
};

class WarehouseStockLogListWidget : public QWidget {
    Q_OBJECT
public:
    using Layout = ListSearchPageLayoutWidget<WarehouseHistoryItem, WarehouseHistoryListResponse,
                                              WarehouseHistoryFilter, WarehouseHistoryCubit>;

    // The holders are taken (children of the page). dialog: where dialogs and the overlay go
    // (outside the inner pages).
    WarehouseStockLogListWidget(WarehouseHistoryCubit *cubit, WarehouseHistoryReferenceCubit *references,
                                QWidget *dialog, std::function<void()> onBack, QWidget *parent = nullptr);
    ~WarehouseStockLogListWidget() override;

    WarehouseHistoryCubit *cubit() const { return cubit_; }
    WarehouseHistoryReferenceCubit *referenceCubit() const { return references_; }
    Layout *table() const { return table_; }
    // Null while a product is chosen.
    GlobalDropDownButtonCore *typeDropDown() const { return typeDropDown_; }
    GlobalDropdownButtonWithoutItemsCore *productSelector() const { return productSelector_; }
    ReportsDateRangeFormWidget *dateForm() const { return dateForm_; }

    // The reference cell's bold label and number as shown ("Sales order: 1001").
    static QString referenceText(const StockLogReference &reference);
    // The inventory cell as plain text ("10 ( -2 )") and the colour of its change, if any.
    static QString inventoryText(const WarehouseHistoryItem &item);
    static std::optional<QColor> inventoryChangeColor(const WarehouseHistoryItem &item);
    static QString costText(const WarehouseHistoryItem &item);

    void onReferencePressed(const StockLogReference &reference);

private:
    void buildFilterRow();
    void onStateChanged(const WarehouseHistoryCubit::State &previous, const WarehouseHistoryCubit::State &current);
    void onReferenceState(const WarehouseHistoryReferenceState &previous, const WarehouseHistoryReferenceState &current);
    QCoro::Task<> pickProduct();
    QList<GlobalTableCell> cellsOf(const WarehouseHistoryItem &item);
    void focusTable();

    WarehouseHistoryCubit *cubit_;
    WarehouseHistoryReferenceCubit *references_;
    QPointer<QWidget> dialog_;
    std::function<void()> onBack_;
    QWidget *filterRow_ = nullptr;
    QHBoxLayout *filterLayout_ = nullptr;
    GlobalDropDownButtonCore *typeDropDown_ = nullptr;
    GlobalDropdownButtonWithoutItemsCore *productSelector_ = nullptr;
    ReportsDateRangeFormWidget *dateForm_ = nullptr;
    Layout *table_ = nullptr;
    bool overlayShown_ = false;
};

} // namespace palvik

// SerialHistoryDialog: the serial search: a search row (serial, product, Search) with its hint
// line over the result area (the prompt without a serial, else the page-by-page table of the
// serial's events), whose entries open the record behind them one at a time.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/list/list_search_page_layout_widget.h"
#include "features/report/serial_history/serial_history_cubit.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class GlobalButtonPrimary;
class GlobalDataEmptyWidget;
class GlobalDropdownButtonWithoutItemsCore;
class GlobalTextFieldWidget;

// No Q_OBJECT: the client enumerations clash with hand-declared ones in the moc unit.
class SerialHistoryDialog : public GlobalDialog {
public:
    using Layout = ListSearchPageLayoutWidget<SerialTimelineEntry, SerialTimelineListResponse, SerialHistoryFilter,
                                              SerialHistoryCubit>;

    SerialHistoryDialog(AppScope &scope, QString serial, std::optional<SerialTimelineProduct> product,
                        QWidget *parent = nullptr);
    ~SerialHistoryDialog() override;

    // True when a record opened from it reported a change.
    static QCoro::Task<bool> open(QWidget *from, QString serial = QString(),
                                  std::optional<SerialTimelineProduct> product = std::nullopt);
    // Under the name the main menu opens it by (without a serial).
    static void registerView();

    SerialHistoryCubit *cubit() const { return cubit_; }
    GlobalTextFieldWidget *serialField() const { return serial_; }
    GlobalDropdownButtonWithoutItemsCore *productDropDown() const { return productDropDown_; }
    GlobalButtonPrimary *searchButton() const { return search_; }
    const std::optional<SerialTimelineProduct> &chosenProduct() const { return product_; }
    // Null while the other is shown.
    GlobalDataEmptyWidget *prompt() const { return prompt_; }
    Layout *table() const { return table_; }
    bool changed() const { return changed_; }

    void submit();
    void setChosenProduct(std::optional<SerialTimelineProduct> product);

private:
    SerialHistoryDialog(AppScope &scope, QString serial, std::optional<SerialTimelineProduct> product,
                        std::shared_ptr<std::function<void()>> onClose, QWidget *parent);
    void buildSearchRow(QWidget *parent);
    void rebuildProductDropDown();
    void rebuildResult();
    void onState(const SerialHistoryCubit::State &previous, const SerialHistoryCubit::State &current);
    QCoro::Task<> pickProduct();
    QCoro::Task<> openEntry(SerialTimelineEntry entry);
    void onBelowSearchRow();
    QList<GlobalTableCell> cellsOf(const SerialTimelineEntry &entry);
    void closeWithResult();

    AppScope &scope_;
    SerialHistoryCubit *cubit_ = nullptr;
    QTimeZone timeZone_;
    std::optional<SerialTimelineProduct> product_;
    GlobalTextFieldWidget *serial_ = nullptr;
    QWidget *searchRow_ = nullptr;
    GlobalDropdownButtonWithoutItemsCore *productDropDown_ = nullptr;
    GlobalButtonPrimary *search_ = nullptr;
    QWidget *resultArea_ = nullptr;
    GlobalDataEmptyWidget *prompt_ = nullptr;
    Layout *table_ = nullptr;
    bool changed_ = false;
    bool opening_ = false;
    int openCounter_ = 0;
};

} // namespace palvik

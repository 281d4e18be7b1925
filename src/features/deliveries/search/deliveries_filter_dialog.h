// DeliveriesFilterDialog: the filter panel of the deliveries list: the delivery days, stores,
// delivery and order states, paid orders and the providers with their methods nested. It works
// on the list's own search state holder and changes the filter with every tick or choice.
#pragma once

#include "features/deliveries/search/deliveries_infinite_pagination_search_cubit.h"

#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class DateRangeFilterListItem;
class GlobalCheckboxListTileWidget;
class GlobalFilterCheckboxColumnWidget;
class StoreFilterListItem;
class StoreRepository;
class UpdateDeliveriesCubit;

class DeliveriesFilterDialog : public QWidget {
    Q_OBJECT
public:
    // Completes when the panel closes; nothing opens without the list's holder above from.
    static QCoro::Task<> open(QWidget *from);

    DeliveriesFilterDialog(DeliveriesInfinitePaginationSearchCubit *cubit, const UpdateDeliveriesState &updates,
                           StoreRepository &stores, QWidget *parent = nullptr);

    DateRangeFilterListItem *dateEntry() const { return date_; }
    StoreFilterListItem *storeEntry() const { return stores_; }
    // The checkbox columns top to bottom.
    const QList<GlobalCheckboxListTileWidget *> &stateBoxes() const { return states_; }
    const QList<GlobalCheckboxListTileWidget *> &orderStateBoxes() const { return orderStates_; }
    const QList<GlobalCheckboxListTileWidget *> &providerBoxes() const { return providers_; }
    // The method boxes, nested under their provider's box, in provider order.
    const QList<GlobalCheckboxListTileWidget *> &methodBoxes() const { return methods_; }

    // The initial filter again, then the focus on the date entry.
    void onResetFilter();
    // The date entry's focus stop.
    void focusDateEntry();

private:
    using Refresh = std::function<void(const DeliveriesSearchFilter &)>;
    GlobalCheckboxListTileWidget *addBox(const QString &label, std::function<bool(const DeliveriesSearchFilter &)> ticked,
                                         std::function<void()> toggle, QList<GlobalCheckboxListTileWidget *> nested = {});
    void addColumn(const QString &title, const QList<GlobalCheckboxListTileWidget *> &boxes);
    void addEntry(QWidget *entry);

    QPointer<DeliveriesInfinitePaginationSearchCubit> cubit_;
    std::vector<Refresh> refreshers_;
    DateRangeFilterListItem *date_ = nullptr;
    StoreFilterListItem *stores_ = nullptr;
    QList<GlobalCheckboxListTileWidget *> states_;
    QList<GlobalCheckboxListTileWidget *> orderStates_;
    QList<GlobalCheckboxListTileWidget *> providers_;
    QList<GlobalCheckboxListTileWidget *> methods_;
};

} // namespace palvik

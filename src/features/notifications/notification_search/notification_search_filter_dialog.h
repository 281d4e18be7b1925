// NotificationSearchFilterDialog: the filter panel of a notification list: the created date, the
// type, the customer and the store, each only while the preset shows it. It works on the list's
// own state holder and follows its filter at once.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class DateRangeFilterListItem;
class FutureStoreDropdownWidget;
class NotificationInfinitePaginationSearchCubit;
class SingleCustomerFilterListItem;
class StoreRepository;
struct NotificationSearchFilter;
template <typename T> class GlobalRadioListTileWidget;

class NotificationSearchFilterDialog : public QWidget {
    Q_OBJECT
public:
    // Completes when the panel closes; nothing opens when no notification list is above from.
    static QCoro::Task<> open(QWidget *from);

    NotificationSearchFilterDialog(NotificationInfinitePaginationSearchCubit *cubit, StoreRepository &stores,
                                   QWidget *parent = nullptr);

    // Each null while its criterion is hidden.
    DateRangeFilterListItem *createdAtEntry() const { return createdAt_; }
    const QList<GlobalRadioListTileWidget<MessageTypeENUM> *> &typeRows() const { return typeRows_; }
    SingleCustomerFilterListItem *customerEntry() const { return customer_; }
    FutureStoreDropdownWidget *storeDropdown() const { return store_; }

    // Back to the preset, then the focus on the date entry.
    void onResetFilter();
    void focusFirst();

private:
    void refresh(bool filterChanged);

    QPointer<NotificationInfinitePaginationSearchCubit> cubit_;
    std::vector<std::function<void(const NotificationSearchFilter &)>> refreshers_;
    DateRangeFilterListItem *createdAt_ = nullptr;
    QList<GlobalRadioListTileWidget<MessageTypeENUM> *> typeRows_;
    SingleCustomerFilterListItem *customer_ = nullptr;
    FutureStoreDropdownWidget *store_ = nullptr;
};

} // namespace palvik

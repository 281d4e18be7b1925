// InternalPurchaseOrdersFilterDialog: the filter panel of the internal orders list. It works on
// the list's own state holder (found above the caller, never owned), so every change filters the
// list behind it at once: the sending and the receiving store, the creation period and the
// statuses.
#pragma once

#include "data/models/store/store.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DateRangeFilterListItem;
class GlobalCheckboxListTileWidget;
class GlobalDropDownButtonCore;
class InternalPurchaseOrdersCubit;
struct InternalPurchaseOrderFilter;

class InternalPurchaseOrdersFilterDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *routeName = "InternalPurchaseOrdersFilterDialog";

    // stores: the tenant's stores as the page read them; the pickers offer those of the device's
    // organisation that the user may use. Completes when the panel closes; nothing opens
    // without an internal orders list above from.
    static QCoro::Task<> open(QWidget *from, QList<Store> stores);

    InternalPurchaseOrdersFilterDialog(InternalPurchaseOrdersCubit *cubit, QList<Store> stores,
                                       QWidget *parent = nullptr);

    // What the pickers offer: the organisation's stores the user may use as back office or admin.
    static QList<Store> offeredStores(const QList<Store> &stores);

    GlobalDropDownButtonCore *fromStoreDropDown() const { return from_; }
    GlobalDropDownButtonCore *toStoreDropDown() const { return to_; }
    DateRangeFilterListItem *dateCreatedEntry() const { return dateCreated_; }
    // In the declared order of the valid statuses.
    const QList<GlobalCheckboxListTileWidget *> &statusBoxes() const { return statusBoxes_; }

    void onResetFilter();

private:
    void follow(const InternalPurchaseOrderFilter &filter);
    void buildPicker(bool sending, const std::optional<QString> &selected);

    QPointer<InternalPurchaseOrdersCubit> cubit_;
    QList<Store> stores_;
    QWidget *fromSlot_ = nullptr;
    QWidget *toSlot_ = nullptr;
    QPointer<GlobalDropDownButtonCore> from_;
    QPointer<GlobalDropDownButtonCore> to_;
    std::optional<QString> fromShown_;
    std::optional<QString> toShown_;
    DateRangeFilterListItem *dateCreated_ = nullptr;
    QList<GlobalCheckboxListTileWidget *> statusBoxes_;
};

} // namespace palvik

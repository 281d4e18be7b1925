// StoreProductSupplierSwitch: "Only from <supplier>" over a store product search: on while the
// search is narrowed to that supplier; off searches every product of the store.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace palvik {

class GlobalTouchSwitchWidget;
class StoreProductInfinitePaginationSearchCubit;

class StoreProductSupplierSwitch final : public QWidget {
    Q_OBJECT
public:
    StoreProductSupplierSwitch(StoreProductInfinitePaginationSearchCubit *search, QString supplierUid,
                               QString supplierName, QWidget *parent = nullptr);
    bool value() const;

private:
    // A new switch for every change: it shows the value it was made with.
    void build();

    QPointer<StoreProductInfinitePaginationSearchCubit> search_;
    QString supplierUid_;
    QString supplierName_;
    QPointer<GlobalTouchSwitchWidget> switch_;
    bool shown_ = false;
};

} // namespace palvik

// StoreSelectionView: ticks any number of the given stores (chosen ones listed first, then by
// name), with a name search and a switch for the device's organization; openStoreSelectionDialog
// shows it 600 wide and answers the chosen stores in list order.
#pragma once

#include "data/models/store/store.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalCheckboxListTileWidget;
class GlobalTextFieldSearchWidget;
class GlobalTouchSwitchWidget;

class StoreSelectionView : public QWidget {
    Q_OBJECT
public:
    StoreSelectionView(QList<Store> stores, QList<QString> selectedStoreUids, bool showCampaignStoreWarning,
                       std::function<void(QList<Store>)> onSubmit, QWidget *parent = nullptr);

    // Chosen first, then by name in code-unit order; fixed when the view starts.
    static QList<Store> sorted(QList<Store> stores, const QList<QString> &selectedStoreUids);

    const QList<Store> &stores() const { return stores_; }
    QList<Store> filteredStores() const;
    const QList<QString> &selectedStoreUids() const { return selected_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    GlobalTouchSwitchWidget *organizationSwitch() const { return organization_; }
    GlobalTextFieldSearchWidget *searchField() const { return search_; }
    GlobalCheckboxListTileWidget *allRow() const { return all_; }
    const QList<GlobalCheckboxListTileWidget *> &storeRows() const { return rows_; }

    void toggleStore(const QString &uid);
    void toggleAll();
    void submit();

private:
    void rebuildList();
    void refreshValues();

    QList<Store> stores_;
    QList<QString> selected_;
    std::function<void(QList<Store>)> onSubmit_;
    QString organizationUid_;
    bool onlyOrganization_ = false;
    QString searchText_;
    GlobalButtonPrimary *confirm_ = nullptr;
    GlobalTouchSwitchWidget *organization_ = nullptr;
    GlobalTextFieldSearchWidget *search_ = nullptr;
    QWidget *list_ = nullptr;
    GlobalCheckboxListTileWidget *all_ = nullptr;
    QList<GlobalCheckboxListTileWidget *> rows_;
    QList<QString> rowUids_;
};

// The chosen stores, or none when dismissed.
QCoro::Task<std::optional<QList<Store>>> openStoreSelectionDialog(QWidget *from, QList<QString> selectedStoreUids,
                                                                 QList<Store> stores, QString title,
                                                                 bool showCampaignStoreWarning = false);

} // namespace palvik

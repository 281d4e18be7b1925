// SelectOnboardingDialog: the device-link chooser: the links stored on this machine, the
// current one first, searchable; log on to another link, view or remove one, add a further
// link, or reset the device.
#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class AppScope;
class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalListItem;
class GlobalTextFieldSearchWidget;
class OnboardingSearchCubit;
struct DeviceOnboardingData;
struct OnboardingSearchState;

class SelectOnboardingDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 740;
    static constexpr int listMaxHeight = 500;

    explicit SelectOnboardingDialog(AppScope &scope, QWidget *parent = nullptr);

    // Completes when the dialog closes; nothing without a scope above from.
    static QCoro::Task<> open(QWidget *from);

    OnboardingSearchCubit &cubit() const { return *cubit_; }
    GlobalTextFieldSearchWidget *searchField() const { return search_; }
    // One row per link shown, in order.
    const QList<GlobalListItem *> &rows() const { return rows_; }
    // The list, and the view shown in its place while it has no link (a search without a match).
    QWidget *list() const { return list_; }
    QWidget *emptyView() const { return empty_; }
    GlobalButtonSecondary *deleteAllButton() const { return deleteAll_; }
    GlobalButtonPrimary *addButton() const { return add_; }

    // What the row actions and buttons do.
    QCoro::Task<> logOn(QString onboardingUid);
    QCoro::Task<> askRemove(QString onboardingUid);
    QCoro::Task<> addOnboarding();
    QCoro::Task<> askDeleteAll();
    QCoro::Task<> showInfo(DeviceOnboardingData link);

private:
    void onState(const OnboardingSearchState &previous, const OnboardingSearchState &current);
    void rebuildRows();
    GlobalListItem *buildRow(const DeviceOnboardingData &link, bool current);

    QPointer<AppScope> scope_;
    OnboardingSearchCubit *cubit_;
    GlobalTextFieldSearchWidget *search_;
    QWidget *rowsBox_;
    QVBoxLayout *rowsLayout_;
    QList<GlobalListItem *> rows_;
    QWidget *list_;
    QWidget *empty_;
    GlobalButtonSecondary *deleteAll_;
    GlobalButtonPrimary *add_;
};

} // namespace palvik

// The time slot list: TimeslotListDialog over TimeslotListWidget, the week by week list of a
// delivery method's open slots, with its week selector (TimeslotDateSelectorWidget) and one row
// per slot (TimeslotListItemWidget); a click on a row chooses that slot on its day.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/list/global_list_item.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/deliveries/timeslots/list_timeslots_cubit.h"
#include "features/deliveries/timeslots/selected_timeslot.h"

#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace palvik {

// One side control of the week selector: never a focus stop, muted and inert while inactive.
class TimeslotWeekControl : public QWidget {
    Q_OBJECT
public:
    TimeslotWeekControl(const QString &text, char32_t chevron, bool chevronFirst, bool active,
                        std::function<void()> onPressed, QWidget *parent = nullptr);
    QString text() const;
    bool isActive() const { return active_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *label_;
    bool active_;
    std::function<void()> onPressed_;
};

class TimeslotDateSelectorWidget : public QWidget {
    Q_OBJECT
public:
    // onWeek gets the Monday of the week to show.
    TimeslotDateSelectorWidget(DateTime shownMonday, std::function<void(DateTime)> onWeek,
                               QWidget *parent = nullptr);

    TimeslotWeekControl *previousControl() const { return previous_; }
    TimeslotWeekControl *nextControl() const { return next_; }
    // "Week 53: Monday 28. December - Sunday 3. January".
    QString centreText() const;

private:
    TimeslotWeekControl *previous_;
    TimeslotWeekControl *next_;
    QLabel *week_;
    QLabel *range_;
};

class TimeslotListItemWidget : public GlobalListItem {
    Q_OBJECT
public:
    TimeslotListItemWidget(DateTime day, DeliveryProviderMethodTimeslotResponseSchema slot, bool chosen,
                           std::function<void()> onTap, QWidget *parent = nullptr);

    const DateTime &day() const { return day_; }
    const DeliveryProviderMethodTimeslotResponseSchema &slot() const { return slot_; }
    bool isChosen() const { return chosen_; }
    // "1 delivery", "3 deliveries".
    QString countText() const;
    static QString countText(qint64 count);

protected:
    // A row that takes the focus is scrolled into view (the chosen one may lie far down).
    void focusInEvent(QFocusEvent *event) override;

private:
    DateTime day_;
    DeliveryProviderMethodTimeslotResponseSchema slot_;
    bool chosen_;
};

class TimeslotListWidget : public QWidget {
    Q_OBJECT
public:
    TimeslotListWidget(QString deliveryProviderMethodUid, QString deliveryProviderUid,
                       std::optional<SelectedTimeslot> selectedTimeslot, ListTimeslotsCubit &cubit,
                       std::function<void(SelectedTimeslot)> onChosen, QWidget *parent = nullptr);

    const DateTime &selectedWeekStart() const { return selectedWeekStart_; }
    TimeslotDateSelectorWidget *selector() const { return selector_; }
    QList<TimeslotListItemWidget *> rows() const;
    // The day headings shown, in order ("Today", "Tuesday 16. December").
    QStringList headings() const;
    // The centred text shown when the week failed, or nullptr.
    QLabel *noTimeslotsLabel() const { return noTimeslots_; }
    void showWeek(DateTime monday);

private:
    bool canShowPreviousWeek() const;
    void rebuildSelector();
    void rebuildSlots();

    QString methodUid_;
    QString providerUid_;
    std::optional<SelectedTimeslot> selectedTimeslot_;
    ListTimeslotsCubit &cubit_;
    std::function<void(SelectedTimeslot)> onChosen_;
    DateTime selectedWeekStart_;
    QVBoxLayout *column_;
    TimeslotDateSelectorWidget *selector_ = nullptr;
    QPointer<QWidget> slotsArea_;
    QLabel *noTimeslots_ = nullptr;
};

class TimeslotListDialog : public GlobalDialog {
    Q_OBJECT
public:
    TimeslotListDialog(QString deliveryProviderMethodUid, QString deliveryProviderUid,
                       std::optional<SelectedTimeslot> selectedTimeslot, TimeslotRepository &repository,
                       int windowHeight, QWidget *parent = nullptr);
    ~TimeslotListDialog() override;

    // The slot clicked, or nothing when closed without a choice.
    static QCoro::Task<std::optional<SelectedTimeslot>>
    open(QWidget *from, QString deliveryProviderMethodUid, QString deliveryProviderUid,
         std::optional<SelectedTimeslot> selectedTimeslot = {});

    ListTimeslotsCubit &cubit() const { return *cubit_; }
    TimeslotListWidget *list() const { return list_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showOverlay(bool on);

    ListTimeslotsCubit *cubit_;
    TimeslotListWidget *list_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik

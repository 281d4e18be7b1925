// The week list of time slots: the week selector, the days with their open slots, the arrow
// keys between weeks, and the dialog around it.
#include "features/deliveries/timeslots/timeslot_list_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/time_source.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr QRgb checkGreen = 0xFF089F3F;

DateTime currentWeekStart() { return localStartOfWeek(TimeSource::current().now().toLocal()); }

QString weekText(const DateTime &monday) {
    return AppLocalizations::current().week() + u' ' + QString::number(isoWeekNumber(monday));
}

// The Sunday of the week that starts on monday, at local midnight.
DateTime sundayOf(const DateTime &monday) { return localMidnight(calendarDate(monday).addDays(6)); }

} // namespace

TimeslotWeekControl::TimeslotWeekControl(const QString &text, char32_t chevron, bool chevronFirst,
                                         bool active, std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent), active_(active), onPressed_(std::move(onPressed)) {
    setFocusPolicy(Qt::NoFocus);
    const ColorTheme &colors = currentColorTheme();
    const QColor color = active ? colors.mainText : colors.disabledBorder;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    label_ = plainLabel(text, currentTextTheme().bodyMedium.withColor(color));
    QLabel *icon = iconLabel(chevron, 20, color);
    if (chevronFirst) row->addWidget(icon);
    row->addWidget(label_);
    if (!chevronFirst) row->addWidget(icon);
    if (active) setCursor(Qt::PointingHandCursor);
}

QString TimeslotWeekControl::text() const { return label_->text(); }

void TimeslotWeekControl::mouseReleaseEvent(QMouseEvent *event) {
    QWidget::mouseReleaseEvent(event);
    if (active_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onPressed_) {
        const std::function<void()> press = onPressed_; // the press may delete this control
        press();
    }
}

TimeslotDateSelectorWidget::TimeslotDateSelectorWidget(DateTime shownMonday,
                                                       std::function<void(DateTime)> onWeek, QWidget *parent)
    : QWidget(parent) {
    const TextTheme text = currentTextTheme();
    const DateTime previous = localPreviousWeekStart(shownMonday);
    const DateTime next = localNextWeekStart(shownMonday);
    const bool previousActive = shownMonday.isAfter(currentWeekStart());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    previous_ = new TimeslotWeekControl(weekText(previous), Icons::chevronLeft, true, previousActive,
                                        [onWeek, previous] { onWeek(previous); });
    row->addWidget(previous_);
    row->addStretch(1);
    week_ = plainLabel(weekText(shownMonday) + u':', text.bodyMedium.withWeight(700));
    row->addWidget(week_);
    range_ = plainLabel(formatFullDate(shownMonday) + QStringLiteral(" - ") +
                            formatFullDate(sundayOf(shownMonday)),
                        text.bodyMedium);
    row->addWidget(range_);
    row->addStretch(1);
    next_ = new TimeslotWeekControl(weekText(next), Icons::chevronRight, false, true,
                                    [onWeek, next] { onWeek(next); });
    row->addWidget(next_);
}

QString TimeslotDateSelectorWidget::centreText() const { return week_->text() + u' ' + range_->text(); }

namespace {

QWidget *slotRowBody(const DeliveryProviderMethodTimeslotResponseSchema &slot, bool chosen,
                     const QString &count) {
    const TextTheme text = currentTextTheme();
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(plainLabel(slot.name, text.bodyLarge.withWeight(500)));
    left->addWidget(plainLabel(slot.startTime + QStringLiteral(" - ") + slot.endTime, text.bodyMedium));
    row->addLayout(left, 1);
    QLabel *check = iconLabel(Icons::check, 24, QColor::fromRgba(checkGreen));
    check->setObjectName(QStringLiteral("chosenMark"));
    row->addWidget(check, 0, Qt::AlignVCenter);
    check->setVisible(chosen); // once it has its parent, or it would open as a window of its own
    const qsizetype blank = count.indexOf(u' ');
    QLabel *number = plainLabel(count.left(blank), text.bodyMedium.withWeight(700));
    row->addWidget(number, 0, Qt::AlignVCenter);
    row->addWidget(plainLabel(count.mid(blank + 1), text.bodyMedium), 0, Qt::AlignVCenter);
    return body;
}

GlobalListItemArgs slotRowArgs(const DeliveryProviderMethodTimeslotResponseSchema &slot, bool chosen,
                               std::function<void()> onTap) {
    GlobalListItemArgs args;
    args.child = slotRowBody(slot, chosen, TimeslotListItemWidget::countText(slot.deliveryCount));
    args.onTap = std::move(onTap);
    return args;
}

} // namespace

TimeslotListItemWidget::TimeslotListItemWidget(DateTime day,
                                               DeliveryProviderMethodTimeslotResponseSchema slot, bool chosen,
                                               std::function<void()> onTap, QWidget *parent)
    : GlobalListItem(slotRowArgs(slot, chosen, std::move(onTap)), parent), day_(day), slot_(std::move(slot)),
      chosen_(chosen) {}

QString TimeslotListItemWidget::countText(qint64 count) {
    const AppLocalizations &t = AppLocalizations::current();
    return QString::number(count) + u' ' + (count == 1 ? t.delivery() : t.deliveries()).toLower();
}

QString TimeslotListItemWidget::countText() const { return countText(slot_.deliveryCount); }

void TimeslotListItemWidget::focusInEvent(QFocusEvent *event) {
    GlobalListItem::focusInEvent(event);
    // Queued behind the pending layout of rows just built, then in every scrolling area around.
    QPointer<TimeslotListItemWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->hasFocus()) return;
            for (QWidget *w = self->parentWidget(); w; w = w->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(w)) scroll->ensureWidgetVisible(self, 0, 16);
        },
        Qt::QueuedConnection);
}

TimeslotListWidget::TimeslotListWidget(QString deliveryProviderMethodUid, QString deliveryProviderUid,
                                       std::optional<SelectedTimeslot> selectedTimeslot,
                                       ListTimeslotsCubit &cubit,
                                       std::function<void(SelectedTimeslot)> onChosen, QWidget *parent)
    : QWidget(parent), methodUid_(std::move(deliveryProviderMethodUid)),
      providerUid_(std::move(deliveryProviderUid)), selectedTimeslot_(std::move(selectedTimeslot)),
      cubit_(cubit), onChosen_(std::move(onChosen)) {
    setObjectName(QStringLiteral("TimeslotListWidget"));
    setFocusPolicy(Qt::ClickFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    column_->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    KeyRouter &keys = KeyRouter::instance();
    keys.bind(this, {Qt::Key_Left}, [this] {
        if (!canShowPreviousWeek()) return KeyResult::ignored;
        showWeek(localPreviousWeekStart(selectedWeekStart_));
        return KeyResult::handled;
    });
    keys.bindAction(this, {Qt::Key_Right}, [this] { showWeek(localNextWeekStart(selectedWeekStart_)); });

    cubit_.listen(this, [this](const ListTimeslotsState &, const ListTimeslotsState &) { rebuildSlots(); });
    showWeek(localStartOfWeek(selectedTimeslot_ ? selectedTimeslot_->date.toLocal()
                                                : TimeSource::current().now().toLocal()));
}

bool TimeslotListWidget::canShowPreviousWeek() const {
    return selectedWeekStart_.isAfter(currentWeekStart());
}

void TimeslotListWidget::showWeek(DateTime monday) {
    selectedWeekStart_ = monday;
    rebuildSelector();
    rebuildSlots();
    startUnawaited(cubit_.loadTimeslotsForWeek(methodUid_, providerUid_, monday), this);
}

void TimeslotListWidget::rebuildSelector() {
    if (selector_) selector_->deleteLater();
    selector_ =
        new TimeslotDateSelectorWidget(selectedWeekStart_, [this](DateTime monday) { showWeek(monday); });
    column_->insertWidget(0, selector_);
}

void TimeslotListWidget::rebuildSlots() {
    // The focus stays in the list (and so do its arrow keys) while its rows are replaced.
    setFocus(Qt::OtherFocusReason);
    if (slotsArea_) slotsArea_->deleteLater();
    noTimeslots_ = nullptr;
    const AsyncData<QList<DayTimeslots>> &week = cubit_.state().weekTimeslots;
    QList<QWidget *> children;
    TimeslotListItemWidget *chosenRow = nullptr;
    TimeslotListItemWidget *firstRow = nullptr;
    const TextTheme text = currentTextTheme();
    if (week.isError()) {
        noTimeslots_ = plainLabel(AppLocalizations::current().noTimeslotsAvailable(), text.bodyLarge);
        noTimeslots_->setAlignment(Qt::AlignCenter);
        children << noTimeslots_;
    } else if (week.isComplete()) {
        const auto isChosen = [this](const DateTime &day,
                                     const DeliveryProviderMethodTimeslotResponseSchema &slot) {
            return selectedTimeslot_ && selectedTimeslot_->date.isAtSameMomentAs(day) &&
                   selectedTimeslot_->timeslot.deliveryProviderMethodTimeslotUid ==
                       slot.deliveryProviderMethodTimeslotUid;
        };
        QList<DayTimeslots> shown;
        bool anyChosen = false;
        for (const DayTimeslots &day : week.value()) {
            DayTimeslots open{day.day, {}};
            for (const auto &slot : day.timeslots)
                if (!isTimeInPast(day.day, slot.startTime)) {
                    open.timeslots << slot;
                    anyChosen = anyChosen || isChosen(day.day, slot);
                }
            if (!open.timeslots.isEmpty()) shown << open;
        }
        for (const DayTimeslots &day : shown) {
            const QString heading =
                isDateToday(day.day) ? AppLocalizations::current().today() : formatFullDate(day.day);
            QLabel *label = plainLabel(heading, text.titleMedium.withWeight(700));
            label->setObjectName(QStringLiteral("dayHeading"));
            children << label;
            for (const auto &slot : day.timeslots) {
                const bool chosen = isChosen(day.day, slot);
                const DateTime dayValue = day.day;
                auto *row = new TimeslotListItemWidget(dayValue, slot, chosen, [this, dayValue, slot] {
                    if (onChosen_) onChosen_(SelectedTimeslot{dayValue, slot});
                });
                // The chosen row takes the focus; without one the first row does.
                const bool focus = anyChosen ? chosen && !chosenRow : !firstRow;
                row->setAutofocus(focus);
                if (focus) chosenRow = row;
                if (!firstRow) firstRow = row;
                children << row;
            }
            auto *gap = new QWidget;
            gap->setFixedHeight(8);
            children << gap;
        }
    }
    auto *area = new GlobalKeyboardTraversalListWidget(
        children,
        {.gap = 8, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    area->setObjectName(QStringLiteral("timeslotDays"));
    slotsArea_ = area;
    column_->insertWidget(1, area);
    // The row focuses itself once shown (autofocus), after its layout.
}

QList<TimeslotListItemWidget *> TimeslotListWidget::rows() const {
    if (!slotsArea_) return {};
    return slotsArea_->findChildren<TimeslotListItemWidget *>();
}

QStringList TimeslotListWidget::headings() const {
    QStringList out;
    if (!slotsArea_) return out;
    for (QLabel *label : slotsArea_->findChildren<QLabel *>(QStringLiteral("dayHeading")))
        out << label->text();
    return out;
}

namespace {

GlobalDialogArgs listDialogArgs(int windowHeight) {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().timeslot();
    args.width = 700;
    args.height = int(windowHeight * 0.8);
    args.child = new QWidget;
    return args;
}

} // namespace

TimeslotListDialog::TimeslotListDialog(QString deliveryProviderMethodUid, QString deliveryProviderUid,
                                       std::optional<SelectedTimeslot> selectedTimeslot,
                                       TimeslotRepository &repository, int windowHeight, QWidget *parent)
    : GlobalDialog(listDialogArgs(windowHeight), parent), overlay_(this) {
    setObjectName(QStringLiteral("TimeslotListDialog"));
    cubit_ = new ListTimeslotsCubit(repository, this);
    cubit_->listen(this, [this](const ListTimeslotsState &previous, const ListTimeslotsState &state) {
        showOverlay(state.weekTimeslots.isInProgress());
        if (state.weekTimeslots.isError() && !previous.weekTimeslots.isError())
            GlobalBanner::showErrorBanner(state.weekTimeslots.error.value_or(QString()));
    });
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new TimeslotListWidget(std::move(deliveryProviderMethodUid), std::move(deliveryProviderUid),
                                   std::move(selectedTimeslot), *cubit_, [this](SelectedTimeslot chosen) {
                                       if (Route *r = route()) r->pop(chosen);
                                   });
    column->addWidget(list_);
}

TimeslotListDialog::~TimeslotListDialog() { cubit_->close(); }

void TimeslotListDialog::showEvent(QShowEvent *event) {
    GlobalDialog::showEvent(event);
    // The first week starts loading before the dialog has its place under the overlay.
    showOverlay(cubit_->state().weekTimeslots.isInProgress());
}

void TimeslotListDialog::showOverlay(bool on) { overlay_.set(on); }

QCoro::Task<std::optional<SelectedTimeslot>>
TimeslotListDialog::open(QWidget *from, QString deliveryProviderMethodUid, QString deliveryProviderUid,
                         std::optional<SelectedTimeslot> selectedTimeslot) {
    AppScope *scope = AppScope::of(from);
    if (!scope)
        throw AppException(QStringLiteral("StateError"),
                           QStringLiteral("No application scope above the caller"));
    const int height = from->window() ? from->window()->height() : 720;
    co_return co_await GlobalDialog::open<SelectedTimeslot>(
        from,
        new TimeslotListDialog(std::move(deliveryProviderMethodUid), std::move(deliveryProviderUid),
                               std::move(selectedTimeslot), scope->repositories().timeslotRepository(),
                               height),
        QStringLiteral("TimeslotListDialog"));
}

} // namespace palvik

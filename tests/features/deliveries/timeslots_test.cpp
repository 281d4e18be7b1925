// The time slots of a delivery method: the day and week reads on the stand-in, and the week
// list by keys with its selector, rows, focus and answer.
#include "core/day_boundaries.h"
#include "data/repository/timeslot_repository.h"
#include "features/deliveries/deliveries_fixture.h"
#include "features/deliveries/timeslots/delivery_timeslots_cubit.h"
#include "features/deliveries/timeslots/list_timeslots_cubit.h"
#include "features/deliveries/timeslots/timeslot_list_button.h"
#include "features/deliveries/timeslots/timeslot_list_dialog.h"
#include "support/run_task.h"

#include <QUrlQuery>

namespace palvik::test {
namespace {

DateTime day(int y, int m, int d) { return localMidnight(QDate(y, m, d)); }

class TimeslotsTest : public DeliveriesFixture {
protected:
    TimeslotRepository &repository() { return scope->repositories().timeslotRepository(); }

    QList<devbackend::BackendRequest> availableReads() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.path.endsWith("/timeslots/available")) out << r;
        return out;
    }

    // Opens the list from the page and waits for its first week.
    TimeslotListDialog *openList(std::optional<SelectedTimeslot> chosen = {},
                                 const QString &methodUid = "M1") {
        task.emplace(TimeslotListDialog::open(page, methodUid, "P1", chosen));
        settle();
        auto *dialog = window->findChild<TimeslotListDialog *>();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !dialog->cubit().state().weekTimeslots.isInProgress(); }, 5000));
        settle();
        return dialog;
    }
    static QStringList rowNames(TimeslotListDialog *dialog) {
        QStringList out;
        for (TimeslotListItemWidget *row : dialog->list()->rows())
            out << calendarDate(row->day()).toString(Qt::ISODate) + " " + row->slot().name;
        return out;
    }

    std::optional<QCoro::Task<std::optional<SelectedTimeslot>>> task;
};

// The backend reads the local calendar date in UTC fields, whatever the day's kind and hour.
TEST_F(TimeslotsTest, ADayIsAskedAsItsLocalCalendarDateLabelledUtc) {
    DeliveryTimeslotsCubit cubit("M1", "P1", repository());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().providerTimeslots.isComplete(); }, 5000));
    EXPECT_EQ(cubit.state().providerTimeslots.value().size(), 4);
    const DateTime cases[] = {day(2025, 3, 15), day(2025, 3, 15).addSeconds(23 * 3600 + 1800),
                              // 00:30 on the 15th in Oslo, held as UTC.
                              DateTime::fromQDateTime(QDateTime(QDate(2025, 3, 14), QTime(23, 30), Qt::UTC))};
    for (const DateTime &asked : cases) {
        backend.server().clearRequests();
        runTask(cubit.loadAvailableTimeslots(asked, "M1", "P1"));
        ASSERT_EQ(availableReads().size(), 1);
        const QUrlQuery query(availableReads().first().query);
        EXPECT_EQ(query.queryItemValue("fromDateTime", QUrl::FullyDecoded), "2025-03-15T00:00:00.000Z");
        EXPECT_EQ(query.queryItemValue("toDateTime", QUrl::FullyDecoded), "2025-03-15T23:59:59.000Z");
        EXPECT_TRUE(
            availableReads().first().path.endsWith("/delivery-providers/P1/methods/M1/timeslots/available"));
    }
    ASSERT_TRUE(cubit.state().availableTimeslots.isComplete());
    EXPECT_EQ(cubit.state().availableTimeslots.value().size(), 4);

    // Without a method nothing is read.
    backend.server().clearRequests();
    DeliveryTimeslotsCubit none("", "P1", repository());
    settle();
    EXPECT_TRUE(none.state().providerTimeslots.isIdle());
    EXPECT_TRUE(lines().isEmpty()) << lines().join(", ").toStdString();
}

TEST_F(TimeslotsTest, AWeekReadsItsSevenDaysTogetherAndFailsWhole) {
    ListTimeslotsCubit cubit(repository());
    const QString available = "/tenants/{t}/delivery-providers/{p}/methods/{m}/timeslots/available";
    devbackend::HeldAnswer held = backend.holdNext("GET", available);
    auto running = cubit.loadTimeslotsForWeek("M1", "P1", day(2025, 3, 24));
    // All seven are asked before the first answer is let go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return availableReads().size() == 7 && held.caught(); }, 5000));
    EXPECT_TRUE(cubit.state().weekTimeslots.isInProgress());
    QStringList froms;
    for (const auto &r : availableReads())
        froms << QUrlQuery(r.query).queryItemValue("fromDateTime", QUrl::FullyDecoded);
    froms.sort();
    EXPECT_EQ(froms.first(), "2025-03-24T00:00:00.000Z");
    // Daylight saving time starts on the Sunday: still its midnight.
    EXPECT_EQ(froms.last(), "2025-03-30T00:00:00.000Z");
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().weekTimeslots.isComplete(); }, 5000));
    const QList<DayTimeslots> week = cubit.state().weekTimeslots.value();
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.first().day, day(2025, 3, 24));
    EXPECT_EQ(week.last().day, day(2025, 3, 30));
    EXPECT_EQ(week.first().timeslots.size(), 4);

    backend.failNext("GET", available, 500, "ErrTimeslots", "Timeslots are down");
    runTask(cubit.loadTimeslotsForWeek("M1", "P1", day(2025, 3, 31)));
    ASSERT_TRUE(cubit.state().weekTimeslots.isError());
    EXPECT_EQ(cubit.state().weekTimeslots.error, "Timeslots are down");
    EXPECT_FALSE(cubit.state().weekTimeslots.data.has_value());
}

// The clock stands at Monday 15 December 2025, 10:00 in Oslo.
TEST_F(TimeslotsTest, TheListHidesPastSlotsAndStaysFromTheCurrentWeekBackwards) {
    clock.advance(30 * 60 * 1000);
    TimeslotListDialog *dialog = openList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), 700);
    EXPECT_EQ(dialog->list()->selectedWeekStart(), day(2025, 12, 15));
    const QStringList names = rowNames(dialog);
    ASSERT_GE(names.size(), 3);
    // 10:00 has passed at 10:30, 10:30 has not; a start that is no time is always listed.
    EXPECT_EQ(names.mid(0, 3), (QStringList{"2025-12-15 Half", "2025-12-15 Evening", "2025-12-15 Odd"}));
    EXPECT_EQ(names.size(), 3 + 6 * 4);
    EXPECT_EQ(dialog->list()->headings().mid(0, 2), (QStringList{"Today", "Tuesday 16. December"}));
    const QList<TimeslotListItemWidget *> rows = dialog->list()->rows();
    EXPECT_EQ(rows[0]->countText(), "0 deliveries");
    EXPECT_EQ(rows[3]->countText(), "1 delivery");
    EXPECT_EQ(rows[1]->countText(), "3 deliveries");
    // No slot is chosen: the first row takes the focus.
    EXPECT_TRUE(rows[0]->hasFocus());
    saveScreenshot(window.get(), "timeslot_list");

    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Left);
    settle();
    EXPECT_EQ(dialog->list()->selectedWeekStart(), day(2025, 12, 15));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(dialog->list()->selector()->previousControl()->isActive());

    keyTap(input(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().weekTimeslots.isComplete(); }, 5000));
    EXPECT_EQ(dialog->list()->selectedWeekStart(), day(2025, 12, 22));
    EXPECT_EQ(availableReads().size(), 7);
    EXPECT_TRUE(dialog->list()->selector()->previousControl()->isActive());
    keyTap(input(), Qt::Key_Left);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialog->list()->selectedWeekStart() == day(2025, 12, 15); }, 5000));

    // Closed without a click: nothing comes back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().weekTimeslots.isComplete(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task->isReady(); }, 5000));
    EXPECT_EQ(runTask(std::move(*task)), std::nullopt);
}

TEST_F(TimeslotsTest, ADayWhoseSlotsHaveAllPassedHasNoHeading) {
    clock.advance(30 * 60 * 1000);
    TimeslotListDialog *dialog = openList({}, "M2");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->list()->headings().first(), "Tuesday 16. December");
    EXPECT_EQ(dialog->list()->headings().size(), 6);
}

TEST_F(TimeslotsTest, AChosenSlotInALaterWeekIsShownMarkedAndFocusedAndAClickAnswersIt) {
    const SelectedTimeslot chosen{day(2025, 12, 31), clientSlot("M1", "S3")};
    TimeslotListDialog *dialog = openList(chosen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->list()->selectedWeekStart(), day(2025, 12, 29));
    TimeslotListItemWidget *marked = nullptr;
    for (TimeslotListItemWidget *row : dialog->list()->rows())
        if (row->isChosen()) {
            EXPECT_EQ(marked, nullptr);
            marked = row;
        }
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->day(), day(2025, 12, 31));
    EXPECT_EQ(marked->slot().name, "Evening");
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked->hasFocus(); }, 2000));
    // Wednesday's rows lie below the fold: the focused one is scrolled into view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marked->visibleRegion().isEmpty(); }, 2000));

    EXPECT_TRUE(marked->findChild<QWidget *>("chosenMark")->isVisibleTo(marked));
    // The previous week lies after the current one, so it can be shown.
    EXPECT_TRUE(dialog->list()->selector()->previousControl()->isActive());

    keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task->isReady(); }, 5000));
    const std::optional<SelectedTimeslot> answer = runTask(std::move(*task));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->date, day(2025, 12, 31));
    EXPECT_EQ(answer->timeslot.name, "Odd");
}

TEST_F(TimeslotsTest, AFailedWeekShowsTheBannerAndNoSlotsTextAnEmptyWeekTheSelectorAlone) {
    backend.failNext("GET", "/tenants/{t}/delivery-providers/{p}/methods/{m}/timeslots/available", 500,
                     "ErrTimeslots", "Timeslots are down");
    TimeslotListDialog *dialog = openList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(bannerText(), "Timeslots are down");
    ASSERT_NE(dialog->list()->noTimeslotsLabel(), nullptr);
    EXPECT_EQ(dialog->list()->noTimeslotsLabel()->text(), "No available timeslots ");
    EXPECT_TRUE(dialog->list()->rows().isEmpty());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task->isReady(); }, 5000));
    settle();

    TimeslotListDialog *empty = openList({}, "M3");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->cubit().state().weekTimeslots.isComplete());
    EXPECT_EQ(empty->list()->noTimeslotsLabel(), nullptr);
    EXPECT_TRUE(empty->list()->rows().isEmpty());
    EXPECT_TRUE(empty->list()->headings().isEmpty());
    EXPECT_TRUE(empty->list()->selector()->isVisible());
}

TEST_F(TimeslotsTest, TheWeekSelectorNamesIsoWeeksAndItsControlsTakeNoFocus) {
    struct Case {
        DateTime monday;
        QString previous, centre, next;
        bool previousActive;
    } cases[] = {
        {day(2026, 12, 28), "Week 52", "Week 53: Monday 28. December - Sunday 3. January", "Week 1", true},
        {day(2025, 12, 15), "Week 50", "Week 51: Monday 15. December - Sunday 21. December", "Week 52",
         false},
    };
    for (const Case &c : cases) {
        QList<DateTime> asked;
        TimeslotDateSelectorWidget selector(c.monday, [&](DateTime monday) { asked << monday; });
        EXPECT_EQ(selector.previousControl()->text(), c.previous);
        EXPECT_EQ(selector.centreText(), c.centre);
        EXPECT_EQ(selector.nextControl()->text(), c.next);
        EXPECT_EQ(selector.previousControl()->isActive(), c.previousActive);
        EXPECT_EQ(selector.previousControl()->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(selector.nextControl()->focusPolicy(), Qt::NoFocus);
        selector.resize(700, 40);
        QTest::mouseClick(selector.previousControl(), Qt::LeftButton);
        QTest::mouseClick(selector.nextControl(), Qt::LeftButton);
        const QList<DateTime> expected =
            c.previousActive ? QList<DateTime>{localPreviousWeekStart(c.monday), localNextWeekStart(c.monday)}
                             : QList<DateTime>{localNextWeekStart(c.monday)};
        EXPECT_EQ(asked, expected);
    }
    // Weeks step by local calendar days across daylight saving changes.
    EXPECT_EQ(localNextWeekStart(day(2025, 3, 24)), day(2025, 3, 31));
    EXPECT_EQ(localNextWeekStart(day(2025, 10, 20)), day(2025, 10, 27));
    EXPECT_EQ(localPreviousWeekStart(day(2025, 10, 27)), day(2025, 10, 20));
}

TEST_F(TimeslotsTest, TheButtonOpensNothingWithoutBothUids) {
    std::vector<SelectedTimeslot> chosen;
    for (const auto &[provider, method] : {std::pair<QString, QString>{"", "M1"}, {"P1", ""}}) {
        auto *button = new TimeslotListButton(
            {.deliveryProviderUid = provider,
             .deliveryProviderMethodUid = method,
             .onTimeslotSelected = [&](const SelectedTimeslot &s) { chosen.push_back(s); }},
            page);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        EXPECT_EQ(window->findChild<TimeslotListDialog *>(), nullptr);
        EXPECT_TRUE(lines().isEmpty());
        delete button;
    }
    EXPECT_TRUE(chosen.empty());
}

} // namespace
} // namespace palvik::test

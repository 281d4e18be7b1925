// The time field and the date range field on a fake clock on 5 March 2026: what the time field
// reports while typing and on Enter; the range field's empty choice, its presets, and the custom
// from and to fields that start from the period shown before.
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "kit_panel.h"
#include "local_days.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

using T = DateRangeIntervalTypeENUM;

// Range ends carry the local date in UTC fields.
DateTime dayStart(int y, int m, int d) { return *DateTime::fromFields({y, m, d, 0, 0, 0, 0}, true); }
DateTime dayEnd(int y, int m, int d) { return *DateTime::fromFields({y, m, d, 23, 59, 59, 0}, true); }

class TimeAndRangeTest : public KitPanelTest {
protected:
    void type(const QString &text) {
        typeText(QApplication::focusWindow(), text);
        settle();
    }

    FakeTimeSource clock{localMicros(2026, 3, 5, 12)};
};

TEST_F(TimeAndRangeTest, TheTimeFieldReportsOnlyAWholeTimeAndSubmitsOnEnter) {
    QList<std::optional<TimeOfDay>> reports;
    int submits = 0;
    auto *field = new GlobalTimeFormFieldWidget(
        {.onChanged = [&](const auto &t) { reports << t; }, .onSubmitted = [&] { ++submits; }});
    auto *preset = new GlobalTimeFormFieldWidget({.initialTime = TimeOfDay{7, 5},
                                                  .label = QString(),
                                                  .onChanged = [](const auto &) {},
                                                  .onSubmitted = [] {}});
    show({field, preset});
    EXPECT_EQ(field->lineEdit()->parentWidget()->width(), GlobalTimeFormFieldWidget::fieldWidth);
    EXPECT_EQ(field->field()->labelWidget()->text(), QStringLiteral("HH:MM"));
    EXPECT_FALSE(preset->field()->labelWidget()->isVisible());
    EXPECT_EQ(preset->text(), QStringLiteral("07:05"));

    field->lineEdit()->setFocus();
    QStringList shown;
    for (const QChar c : QStringLiteral("1345")) {
        type(QString(c));
        shown << field->text();
    }
    EXPECT_EQ(shown, (QStringList{"1", "13:", "13:4", "13:45"}));
    EXPECT_EQ(reports, (QList<std::optional<TimeOfDay>>{TimeOfDay{13, 45}}));
    tap(Qt::Key_Return);
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(submits, 2);

    // Letters, a colon and digits pass the formatter, fail the check and report no time.
    field->field()->setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("ab:12"));
    tap(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("ab:12"));
    EXPECT_EQ(reports.last(), std::nullopt);
    field->field()->setText(QString());
    type(QStringLiteral("9"));
    tap(Qt::Key_Colon, {}, QStringLiteral(":"));
    EXPECT_EQ(field->text(), QStringLiteral("9::"));
    EXPECT_EQ(field->field()->shownError(), QStringLiteral("Invalid time (HH:MM)"));
    settle();
    EXPECT_GE(preset->y(), field->y() + field->field()->height()) << "the error pushes the next field down";
    saveScreenshot(panel, QStringLiteral("time_fields"));
}

class RangeTest : public TimeAndRangeTest {
protected:
    GlobalDateRangeFieldWidget *showRange(std::optional<DateRange> value, bool required) {
        // The owner passes each reported period back, as a screen's state would.
        auto *field = new GlobalDateRangeFieldWidget({.value = value,
                                                      .items = currentAndFutureDates<T>(),
                                                      .label = QStringLiteral("Period"),
                                                      .isRequired = required,
                                                      .onChanged = [this](const std::optional<DateRange> &r) {
                                                          reports << r;
                                                          range->setValue(r);
                                                      }});
        range = field;
        show({field});
        return field;
    }
    // Chooses the menu entry with that label through the menu's search.
    void choose(const QString &label) {
        range->dropDown()->setFocus();
        tap(Qt::Key_Return);
        settle();
        clock.advance(GlobalDropDownButtonCore::focusDelayMs);
        ASSERT_TRUE(range->dropDown()->isMenuOpen());
        ASSERT_EQ(QApplication::focusWidget(), range->dropDown()->searchField());
        // The empty choice is no entry of the search: it is the first row.
        if (label == u"All") {
            for (QLabel *l : range->dropDown()->menu()->findChildren<QLabel *>()) {
                if (l->text() != label) continue;
                click(l->parentWidget());
                break;
            }
            settle();
            ASSERT_FALSE(range->dropDown()->isMenuOpen());
            return;
        }
        for (const QChar c : label)
            tap(Qt::Key_unknown, {}, QString(c));
        tap(Qt::Key_Return);
        settle();
        ASSERT_FALSE(range->dropDown()->isMenuOpen()) << label.toStdString();
    }
    QStringList menuTexts() {
        range->dropDown()->setFocus();
        tap(Qt::Key_Return);
        settle();
        QStringList out;
        for (QLabel *l : range->dropDown()->menu()->findChildren<QLabel *>())
            if (!l->text().isEmpty()) out << l->text();
        tap(Qt::Key_Escape);
        settle();
        return out;
    }

    QList<std::optional<DateRange>> reports;
    GlobalDateRangeFieldWidget *range = nullptr;
};

TEST_F(RangeTest, AllOnlyWhenOptionalAndItReportsNone) {
    showRange(DateRange::today(), true);
    EXPECT_FALSE(menuTexts().contains(QStringLiteral("All")));
    UiTest::TearDown();
    UiTest::SetUp();

    showRange(DateRange::today(), false);
    EXPECT_TRUE(menuTexts().contains(QStringLiteral("All")));
    choose(QStringLiteral("All"));
    EXPECT_EQ(reports, (QList<std::optional<DateRange>>{std::nullopt}));
    EXPECT_EQ(range->fromField(), nullptr);
    EXPECT_EQ(range->dropDown()->face()->text(), QStringLiteral("All"));
}

TEST_F(RangeTest, APresetGivesItsRangeFromToday) {
    showRange(DateRange::today(), true);
    choose(QStringLiteral("Next 10 days"));
    const DateRange next10{T::next10Days, dayStart(2026, 3, 5), dayEnd(2026, 3, 15)};
    EXPECT_EQ(reports, (QList<std::optional<DateRange>>{next10}));
    EXPECT_EQ(DateRange::next10Days(), next10);
    EXPECT_EQ(range->dropDown()->face()->text(), QStringLiteral("Next 10 days"));
    EXPECT_EQ(range->fromField(), nullptr);
}

TEST_F(RangeTest, ACustomPeriodStartsFromThePreviousDates) {
    showRange(DateRange::today(), true);
    choose(QStringLiteral("Custom"));
    EXPECT_EQ(reports, (QList<std::optional<DateRange>>{
                           DateRange{T::custom, dayStart(2026, 3, 5), dayEnd(2026, 3, 5)}}));
    ASSERT_NE(range->fromField(), nullptr);
    // Both ends show today, the end of the day included.
    EXPECT_EQ(range->fromField()->valueText(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(range->toField()->valueText(), QStringLiteral("05.03.2026"));
    EXPECT_TRUE(range->dropDown()->face()->text() == QStringLiteral("Custom"));

    // A typed from date moves only the start, to the start of its day.
    range->fromDayFocusNode()->setFocus();
    settle();
    type(QStringLiteral("04"));
    EXPECT_EQ(reports.last(), (DateRange{T::custom, dayStart(2026, 3, 4), dayEnd(2026, 3, 5)}));
    // The to date may not lie before the from date.
    range->toField()->dayFocusNode()->setFocus();
    settle();
    type(QStringLiteral("03"));
    EXPECT_EQ(reports.last(), (DateRange{T::custom, dayStart(2026, 3, 4), dayEnd(2026, 3, 3)}));
    EXPECT_EQ(range->toField()->shownError(), QStringLiteral("The earliest the date can be is 04.03.2026"));
    saveScreenshot(panel, QStringLiteral("date_range_field_custom"));

    choose(QStringLiteral("Today"));
    EXPECT_EQ(reports.last(), DateRange::today());
    EXPECT_EQ(range->fromField(), nullptr);
}

} // namespace

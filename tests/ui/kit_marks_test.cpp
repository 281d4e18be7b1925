// Chips, count bubbles, text icons, the tooltip on the fake clock, breadcrumbs and the stepper.
#include "core/service_type_icons.h"
#include "core/text_utils.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_stepper_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "kit_panel.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class KitMarksTest : public KitPanelTest {
protected:
    KitMarksTest() { alignment = Qt::AlignLeft; }
};

TEST(KitMarks, CountBubbles) {
    struct Case {
        int count;
        QString text;
        bool wide;
    };
    const QList<Case> cases = {{5, "5", false},      {99, "99", false},    {-99, "-99", false},
                               {100, "100", true},   {-150, "-150", true}, {999, "999", true},
                               {1000, "999+", true}, {12345, "999+", true}};
    for (const Case &c : cases) {
        GlobalCountBubbleWidget bubble(c.count, 20);
        EXPECT_EQ(bubble.text(), c.text) << c.count;
        EXPECT_EQ(bubble.isWide(), c.wide) << c.count;
        if (c.wide) {
            EXPECT_EQ(bubble.sizeHint().height(), 20) << c.count;
            EXPECT_EQ(bubble.sizeHint().width(), bubble.fontMetrics().horizontalAdvance(c.text) + 10)
                << c.count;
        } else {
            EXPECT_EQ(bubble.sizeHint(), QSize(20, 20)) << c.count;
        }
    }
}

TEST(KitMarks, ChipColours) {
    GlobalChipWidget plain(
        {.backgroundColor = QColor(0xFFE5E9FC), .child = GlobalChipWidget::textChild("Info")});
    EXPECT_EQ(plain.borderColor(), QColor(0xFFE5E9FC));
    GlobalChipWidget disabled({.backgroundColor = QColor(0xFFE5E9FC),
                               .borderColor = QColor(Qt::black),
                               .foregroundColor = QColor(Qt::red),
                               .child = GlobalChipWidget::textChild("Off"),
                               .disabled = true});
    EXPECT_EQ(disabled.fillColor(), disabled.borderColor());
    EXPECT_NE(disabled.fillColor(), QColor(0xFFE5E9FC));
    EXPECT_EQ(disabled.child()->palette().color(QPalette::WindowText), QColor(Qt::red));
    std::unique_ptr<GlobalChipWidget> named(
        GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild("AB"), "AB"));
    EXPECT_EQ(named->fillColor(), calculateColorFromString("AB"));
    EXPECT_EQ(named->child()->palette().color(QPalette::WindowText), QColor(Qt::white));
    std::unique_ptr<GlobalChipWidget> empty(
        GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(""), ""));
    EXPECT_EQ(empty->fillColor().alpha(), 0);
}

TEST(KitMarks, ATextIconOfALongWordIsWiderAndKeepsItsPadding) {
    GlobalTextIconWidget shortIcon("%", 16);
    EXPECT_EQ(shortIcon.sizeHint(), QSize(16, 16));
    GlobalTextIconWidget longIcon("discounted", 16);
    EXPECT_GT(longIcon.sizeHint().width(), 16);
    EXPECT_EQ(longIcon.padding(), 2);
    EXPECT_EQ(longIcon.sizeHint().height(), 16);
}

TEST_F(KitMarksTest, TheTooltipShowsAfter200MsOnTheClock) {
    FakeTimeSource clock;
    auto *target = new QLabel(QStringLiteral("10042"));
    GlobalTooltip *tip = GlobalTooltip::pressToCopy(target);
    auto *other = new QLabel(QStringLiteral("elsewhere"));
    show({tip, other});
    EXPECT_EQ(tip->message(), QStringLiteral("Click to copy"));
    QTest::mouseMove(root.window->windowHandle(), target->mapTo(root.window, target->rect().center()));
    settle();
    clock.advance(199);
    EXPECT_EQ(tip->shownTip(), nullptr);
    clock.advance(1);
    ASSERT_NE(tip->shownTip(), nullptr);
    EXPECT_EQ(tip->shownTip()->text(), QStringLiteral("Click to copy"));
    EXPECT_EQ(tip->shownTip()->textFormat(), Qt::PlainText);
    QTest::mouseMove(root.window->windowHandle(), other->mapTo(root.window, other->rect().center()));
    settle();
    EXPECT_EQ(tip->shownTip(), nullptr);
    QTest::mouseMove(root.window->windowHandle(), QPoint(1, 1));
    settle();
}

TEST_F(KitMarksTest, TooltipMessages) {
    std::unique_ptr<GlobalTooltip> plain(GlobalTooltip::longPressToCopy(new QLabel));
    EXPECT_EQ(plain->message(), QStringLiteral("Long press to copy"));
    std::unique_ptr<GlobalTooltip> valued(
        GlobalTooltip::longPressToCopy(new QLabel, QStringLiteral("RMA-9")));
    EXPECT_EQ(valued->message(), QStringLiteral("Long press to copy RMA-9"));
    std::unique_ptr<GlobalTooltip> custom(GlobalTooltip::custom(new QLabel, QStringLiteral("<b>x</b>")));
    EXPECT_EQ(custom->message(), QStringLiteral("<b>x</b>"));
}

TEST_F(KitMarksTest, BreadcrumbsRunTheirStepButNeverTheLast) {
    QStringList ran;
    auto *crumbs = new GlobalBreadcrumbsWidget({{"All stores", [&] { ran << "root"; }},
                                                {"Oslo City", [&] { ran << "store"; }},
                                                {"Seller 7", [&] { ran << "seller"; }}});
    auto *single = new GlobalBreadcrumbsWidget({{"Only", [&] { ran << "only"; }}});
    show({crumbs, single});
    ASSERT_EQ(crumbs->steps().size(), 3);
    EXPECT_TRUE(GlobalBreadcrumbsWidget::hasArrow(crumbs->steps().at(0)));
    EXPECT_FALSE(GlobalBreadcrumbsWidget::hasArrow(crumbs->steps().at(2)));
    EXPECT_FALSE(GlobalBreadcrumbsWidget::hasArrow(single->steps().at(0)));
    click(crumbs->steps().at(1));
    click(crumbs->steps().at(2));
    click(single->steps().at(0));
    EXPECT_EQ(ran, QStringList{"store"});
    saveScreenshot(panel, QStringLiteral("kit_breadcrumbs"));
}

TEST_F(KitMarksTest, BreadcrumbsWrapWhenTheWidthRunsOut) {
    QList<GlobalBreadcrumbItem> items;
    for (int i = 0; i < 8; ++i)
        items << GlobalBreadcrumbItem{QStringLiteral("Product group %1").arg(i), [] {}};
    auto *crumbs = new GlobalBreadcrumbsWidget(items);
    alignment = {};
    show({crumbs}, 320);
    const QList<QWidget *> steps = crumbs->steps();
    EXPECT_EQ(steps.first()->y(), 0);
    EXPECT_GT(steps.last()->y(), steps.first()->y());
    EXPECT_EQ(steps.last()->geometry().bottom() + 1, crumbs->height());
    for (QWidget *step : steps)
        EXPECT_LT(step->geometry().right(), crumbs->width());
}

TEST_F(KitMarksTest, TheStepperMarksTheActiveStepOnly) {
    auto *stepper = new GlobalStepperWidget(1, {{Icons::editOutline, "New", "01.02.2026"},
                                                {Icons::check, "Waiting for approval", "02.02.2026"},
                                                {Icons::arrowForward, "Sent to supplier", ""},
                                                {Icons::checkCircle, "Complete", ""}});
    stepper->setFixedWidth(600);
    auto *none = new GlobalStepperWidget(-1, {{Icons::editOutline, "New", "x"}, {Icons::check, "Done", "y"}});
    none->setFixedWidth(300);
    show({stepper, none}, 640);
    EXPECT_EQ(stepper->titleLabel(1)->font().weight(), QFont::Bold);
    EXPECT_EQ(stepper->titleLabel(0)->font().weight(), QFont::Normal);
    EXPECT_EQ(stepper->subtitleLabel(0)->palette().color(QPalette::WindowText).alpha(), 0);
    EXPECT_NE(stepper->subtitleLabel(1)->palette().color(QPalette::WindowText).alpha(), 0);
    EXPECT_EQ(stepper->subtitleLabel(0)->height(), stepper->subtitleLabel(1)->height());
    EXPECT_EQ(none->titleLabel(0)->font().weight(), QFont::Normal);
    EXPECT_EQ(none->titleLabel(1)->font().weight(), QFont::Normal);
    EXPECT_LT(stepper->circleRect(0).right(), stepper->circleRect(1).left());
    saveScreenshot(panel, QStringLiteral("kit_stepper"));
}

TEST_F(KitMarksTest, ScreenshotOfChipsBubblesAndTextIcons) {
    auto *chips = new QWidget;
    auto *row = new QHBoxLayout(chips);
    row->addWidget(new GlobalChipWidget({.backgroundColor = QColor(0xFFE5E9FC),
                                         .foregroundColor = QColor(0xFF001B9F),
                                         .child = GlobalChipWidget::textChild("Information")}));
    row->addWidget(new GlobalChipWidget({.backgroundColor = QColor(0xFFDAF1E2),
                                         .foregroundColor = QColor(0xFF066F2C),
                                         .child = GlobalChipWidget::textChild("Done"),
                                         .dense = true}));
    row->addWidget(new GlobalChipWidget({.backgroundColor = QColor(0xFFF8DDD7),
                                         .foregroundColor = QColor(Qt::red),
                                         .child = GlobalChipWidget::textChild("Disabled"),
                                         .disabled = true}));
    row->addWidget(GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild("KN"), "Kari Nordmann"));
    auto *bubbles = new QWidget;
    auto *bubbleRow = new QHBoxLayout(bubbles);
    for (int count : {5, -99, 100, -150, 999, 1000})
        bubbleRow->addWidget(new GlobalCountBubbleWidget(count, 20));
    auto *icons = new QWidget;
    auto *iconRow = new QHBoxLayout(icons);
    for (const char *word : {"%", "rab", "discounted"})
        iconRow->addWidget(new GlobalTextIconWidget(word, 16));
    show({chips, bubbles, icons});
    EXPECT_TRUE(chips->isVisible());
    saveScreenshot(panel, QStringLiteral("kit_chips_bubbles_text_icons"));
}

} // namespace

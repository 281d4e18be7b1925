// Scanner bursts: the tracker's timing rules, and a scan's Enter swallowed in a window that
// ignores scans, on the fake clock.
#include "core/keys/key_router.h"
#include "core/keys/scan_detector.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace palvik;
using namespace palvik::test;

namespace {

// One key-down: the character (or a key without one), after ms since the previous step.
struct Step {
    qint64 afterMs;
    QString character;
    Qt::Key key = Qt::Key_unknown;
    bool control = false;
};

Step ch(qint64 afterMs, const char *c) { return {afterMs, QString::fromUtf8(c), Qt::Key_unknown}; }
Step key(qint64 afterMs, Qt::Key k, bool control = false) { return {afterMs, {}, k, control}; }

ScanKeyResult run(const std::vector<Step> &steps) {
    ScanBurstTracker tracker;
    qint64 now = 1'000'000;
    ScanKeyResult last;
    for (const auto &s : steps) {
        now += s.afterMs * 1000;
        const Qt::Key k = s.key != Qt::Key_unknown ? s.key : Qt::Key_A;
        last = tracker.onKeyDown(s.character, s.control, k, now);
    }
    return last;
}

struct BurstCase {
    const char *what;
    std::vector<Step> steps;
    ScanKeyAction action;
    int length;
    std::optional<qint64> gapMs;
};

} // namespace

TEST(ScanBurstTracker, TellsScansFromTypingByTiming) {
    const BurstCase cases[] = {
        {"four characters 80 ms apart, Enter after 150 ms",
         {ch(0, "1"), ch(80, "2"), ch(80, "3"), ch(80, "4"), key(150, Qt::Key_Return)},
         ScanKeyAction::suppress,
         4,
         150},
        {"81 ms inside restarts the count",
         {ch(0, "1"), ch(10, "2"), ch(10, "3"), ch(81, "4"), key(10, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         1,
         10},
        {"three fast characters",
         {ch(0, "a"), ch(5, "b"), ch(5, "c"), key(5, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         3,
         5},
        {"Enter after 151 ms",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), ch(5, "4"), key(151, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         4,
         151},
        {"keypad Enter",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), ch(5, "Z"), key(5, Qt::Key_Enter)},
         ScanKeyAction::suppress,
         4,
         5},
        {"hyphens, slashes and blanks neither count nor break",
         {ch(0, "1"), ch(5, "-"), ch(5, "2"), ch(5, "/"), ch(5, " "), ch(5, "3"), ch(5, "4"),
          key(5, Qt::Key_Return)},
         ScanKeyAction::suppress,
         4,
         5},
        {"a long run of hyphens pushes the next character past 80 ms",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), ch(30, "-"), ch(30, "-"), ch(30, "4"), ch(5, "5"),
          key(5, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         2,
         5},
        {"an arrow key starts again",
         {ch(0, "1"), ch(5, "2"), key(5, Qt::Key_Left), ch(5, "3"), ch(5, "4"), key(5, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         2,
         5},
        {"Backspace starts again",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), key(5, Qt::Key_Backspace), ch(5, "4"), key(5, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         1,
         5},
        {"letters outside ASCII do not count",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), ch(5, "ø"), key(5, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         3,
         10},
        {"Control held at the Enter",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), ch(5, "4"), key(5, Qt::Key_Return, true)},
         ScanKeyAction::passThrough,
         4,
         5},
        {"a key with Control held starts again",
         {ch(0, "1"), ch(5, "2"), ch(5, "3"), {5, "v", Qt::Key_V, true}, ch(5, "4"), key(5, Qt::Key_Return)},
         ScanKeyAction::passThrough,
         1,
         5},
        {"Enter with nothing counted", {key(0, Qt::Key_Return)}, ScanKeyAction::passThrough, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScanKeyResult r = run(c.steps);
        EXPECT_TRUE(r.isEnter);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.burstLength, c.length);
        EXPECT_EQ(r.gapBeforeEnterUs, c.gapMs ? std::optional<qint64>(*c.gapMs * 1000) : std::nullopt);
    }
    EXPECT_EQ(run({ch(0, "1")}), ScanKeyResult::kNotEnter);
}

TEST(ScanEnterEvaluation, LogText) {
    EXPECT_EQ((ScanEnterEvaluation{5, 12'999, true, false}).toString(),
              QStringLiteral("burstLength=5 gapBeforeEnterMs=12 detectedAsScan=true suppressed=false"));
    EXPECT_EQ((ScanEnterEvaluation{0, std::nullopt, false, false}).toString(),
              QStringLiteral("burstLength=0 gapBeforeEnterMs=null detectedAsScan=false suppressed=false"));
}

namespace {

struct ScanWindow {
    FakeTimeSource clock;
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    int submitted = 0;

    ScanWindow() {
        ScanDetector::instance().init();
        ScanDetector::instance().tracker().reset();
        (new QVBoxLayout(&window))->addWidget(edit);
        QObject::connect(edit, &QLineEdit::returnPressed, [this] { ++submitted; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    void type(const QString &text, qint64 gapMs, qint64 enterAfterMs) {
        for (const QChar c : text) {
            const Qt::Key k = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue())
                                          : Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
            keyTap(window.windowHandle(), k, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
            clock.advance(gapMs);
        }
        clock.advance(enterAfterMs - gapMs);
        keyTap(window.windowHandle(), Qt::Key_Return, {}, QStringLiteral("\r"));
    }
};

} // namespace

TEST(ScanDetector, SwallowsTheScansEnterOnlyWhileScansAreIgnored) {
    ScanWindow w;
    auto ignore = std::make_unique<GlobalIgnoreScan>(&w.window);

    w.type(QStringLiteral("AB1234"), 10, 20);
    EXPECT_EQ(w.edit->text(), QStringLiteral("AB1234"));
    EXPECT_EQ(w.submitted, 0);
    ASSERT_TRUE(ScanDetector::instance().lastEnterEvaluation());
    EXPECT_EQ(ScanDetector::instance().lastEnterEvaluation()->toString(),
              QStringLiteral("burstLength=6 gapBeforeEnterMs=20 detectedAsScan=true suppressed=true"));

    // The same characters typed by hand submit the field.
    w.edit->clear();
    w.type(QStringLiteral("AB1234"), 200, 200);
    EXPECT_EQ(w.edit->text(), QStringLiteral("AB1234"));
    EXPECT_EQ(w.submitted, 1);
    EXPECT_FALSE(ScanDetector::instance().lastEnterEvaluation()->detectedAsScan);

    // Without a dialog that ignores scans, a scan's Enter submits as any Enter does.
    ignore.reset();
    w.type(QStringLiteral("9876"), 10, 10);
    EXPECT_EQ(w.submitted, 2);
    EXPECT_TRUE(ScanDetector::instance().lastEnterEvaluation()->detectedAsScan);
    EXPECT_FALSE(ScanDetector::instance().lastEnterEvaluation()->suppressed);
}

TEST(ScanDetector, AutoRepeatedKeysDoNotCount) {
    ScanWindow w;
    GlobalIgnoreScan ignore(&w.window);
    QWindow *handle = w.window.windowHandle();
    keyDown(handle, Qt::Key_1, {}, QStringLiteral("1"));
    for (int i = 0; i < 5; ++i) {
        w.clock.advance(10);
        keyDown(handle, Qt::Key_1, {}, QStringLiteral("1"), true);
    }
    keyUp(handle, Qt::Key_1, {}, QStringLiteral("1"));
    w.clock.advance(10);
    keyTap(handle, Qt::Key_Return, {}, QStringLiteral("\r"));
    EXPECT_EQ(ScanDetector::instance().lastEnterEvaluation()->burstLength, 1);
    EXPECT_EQ(w.submitted, 1);
}

TEST(ScanDetector, ReportsMoreThanTwoSuppressorsAndNeverGoesBelowZero) {
    FakeTimeSource clock;
    auto &detector = ScanDetector::instance();
    std::vector<ScanDetector::Breadcrumb> crumbs;
    detector.setBreadcrumbSink([&](const ScanDetector::Breadcrumb &b) { crumbs.push_back(b); });
    const int before = detector.suppressorCount();
    {
        GlobalIgnoreScan first, second;
        EXPECT_TRUE(crumbs.empty());
        GlobalIgnoreScan third;
        ASSERT_EQ(crumbs.size(), 1u);
        EXPECT_EQ(crumbs[0].message, QStringLiteral("suppressorCount=3, expected at most 2"));
        EXPECT_EQ(crumbs[0].category, QStringLiteral("scan.suppressor_leak"));
        EXPECT_EQ(crumbs[0].suppressorCount, 3);
        EXPECT_EQ(crumbs[0].level, QStringLiteral("warning"));
        EXPECT_EQ(crumbs[0].timestamp, clock.nowUtc());
        EXPECT_EQ(detector.suppressorCount(), before + 3);
    }
    EXPECT_EQ(detector.suppressorCount(), before);
    detector.removeSuppressor();
    detector.removeSuppressor();
    EXPECT_EQ(detector.suppressorCount(), 0);
    detector.setBreadcrumbSink({});
}

// Scanner bursts: the tracker's timing rules, and a scan's Enter swallowed in a window that
// ignores scans, timed by the key events' own stamps whatever the delivery time.
#include "core/keys/key_router.h"
#include "core/keys/scan_detector.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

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

Qt::Key keyOf(QChar c) {
    return c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue())
                       : Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
}

struct ScanWindow {
    // The delivery time; the detector must not read it.
    FakeTimeSource clock;
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    int submitted = 0;
    ulong stampMs = 5'000'000;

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

    // Characters stamped gapMs apart and an Enter stamped enterAfterMs after the last one. With
    // deliveredApartMs the keys arrive one at a time that far apart on the clock; without, they
    // are held back and all arrive together after a stall of 100 ms.
    void type(const QString &text, qint64 gapMs, qint64 enterAfterMs,
              std::optional<qint64> deliveredApartMs = {}) {
        QWindow *handle = window.windowHandle();
        const auto deliver = [&] {
            if (!deliveredApartMs) return;
            QCoreApplication::processEvents();
            clock.advance(*deliveredApartMs);
        };
        for (int i = 0; i < text.size(); ++i) {
            if (i > 0) stampMs += ulong(gapMs);
            const QChar c = text[i];
            postStampedKeyTap(handle, keyOf(c), QString(c), stampMs,
                              c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            deliver();
        }
        stampMs += ulong(enterAfterMs);
        postStampedKeyTap(handle, Qt::Key_Return, QStringLiteral("\r"), stampMs);
        if (!deliveredApartMs) clock.advance(100);
        QCoreApplication::processEvents();
        stampMs += 10'000;
    }
};

} // namespace

TEST(ScanDetector, CountsOnTheKeysOwnTimeStampsNotTheirDelivery) {
    struct Case {
        const char *name;
        QString text;
        qint64 gapMs;
        qint64 enterAfterMs;
        std::optional<qint64> deliveredApartMs;
        bool scan;
        QString evaluation;
    } table[] = {
        {"scanner burst delivered in one batch after a stall",
         QStringLiteral("7038010013034"),
         5,
         5,
         {},
         true,
         QStringLiteral("burstLength=13 gapBeforeEnterMs=5 detectedAsScan=true suppressed=true")},
        {"scanner burst delivered 100 ms apart by a busy loop", QStringLiteral("AB1234"), 5, 20, 100, true,
         QStringLiteral("burstLength=6 gapBeforeEnterMs=20 detectedAsScan=true suppressed=true")},
        {"hand typing delivered together after a stall",
         QStringLiteral("1234"),
         120,
         120,
         {},
         false,
         QStringLiteral("burstLength=1 gapBeforeEnterMs=120 detectedAsScan=false suppressed=false")},
        {"fast characters but a late Enter",
         QStringLiteral("1234"),
         5,
         151,
         {},
         false,
         QStringLiteral("burstLength=4 gapBeforeEnterMs=151 detectedAsScan=false suppressed=false")},
        {"a burst one character short", QStringLiteral("123"), 5, 5, 100, false,
         QStringLiteral("burstLength=3 gapBeforeEnterMs=5 detectedAsScan=false suppressed=false")},
    };
    ScanWindow w;
    GlobalIgnoreScan ignore(&w.window);
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        w.edit->clear();
        const int before = w.submitted;
        w.type(c.text, c.gapMs, c.enterAfterMs, c.deliveredApartMs);
        // The characters always reach the field; only a scan's Enter is swallowed.
        EXPECT_EQ(w.edit->text(), c.text);
        EXPECT_EQ(w.submitted - before, c.scan ? 0 : 1);
        ASSERT_TRUE(ScanDetector::instance().lastEnterEvaluation());
        EXPECT_EQ(ScanDetector::instance().lastEnterEvaluation()->toString(), c.evaluation);
    }
}

TEST(ScanDetector, AScansEnterSubmitsWhileNoDialogIgnoresScans) {
    ScanWindow w;
    w.type(QStringLiteral("9876"), 10, 10);
    EXPECT_EQ(w.submitted, 1);
    EXPECT_TRUE(ScanDetector::instance().lastEnterEvaluation()->detectedAsScan);
    EXPECT_FALSE(ScanDetector::instance().lastEnterEvaluation()->suppressed);
}

TEST(ScanDetector, AutoRepeatedKeysDoNotCount) {
    ScanWindow w;
    GlobalIgnoreScan ignore(&w.window);
    QWindow *handle = w.window.windowHandle();
    keyDown(handle, Qt::Key_1, {}, QStringLiteral("1"));
    for (int i = 0; i < 5; ++i)
        keyDown(handle, Qt::Key_1, {}, QStringLiteral("1"), true);
    keyUp(handle, Qt::Key_1, {}, QStringLiteral("1"));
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

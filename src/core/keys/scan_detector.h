// ScanDetector: tells a barcode scanner's burst of characters from typing by its timing and
// swallows the Enter that ends a scan while a dialog that ignores scans (GlobalIgnoreScan) is
// open. The scanned characters themselves always reach the focused field.
#pragma once

#include "core/date_time.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;

namespace palvik {

enum class KeyResult;

enum class ScanKeyAction { passThrough, suppress };

// The tracker's answer for one key-down.
struct ScanKeyResult {
    ScanKeyAction action = ScanKeyAction::passThrough;
    bool isEnter = false;
    int burstLength = 0;
    // Microseconds from the last counted character to the Enter.
    std::optional<qint64> gapBeforeEnterUs;

    // The one answer for every key that is not Enter.
    static const ScanKeyResult kNotEnter;
    bool operator==(const ScanKeyResult &) const = default;
};

// The detector's record of one Enter.
struct ScanEnterEvaluation {
    int burstLength = 0;
    std::optional<qint64> gapBeforeEnterUs;
    bool detectedAsScan = false;
    bool suppressed = false;

    // "burstLength=5 gapBeforeEnterMs=12 detectedAsScan=true suppressed=false"
    QString toString() const;
    bool operator==(const ScanEnterEvaluation &) const = default;
};

// Counts fast runs of ASCII letters and digits; time stamps are microseconds.
class ScanBurstTracker {
public:
    static constexpr qint64 kMaxCharacterGapUs = 80'000;
    static constexpr qint64 kMaxEnterGapUs = 150'000;
    static constexpr int kMinScanLength = 4;

    // character: the text the key produces (empty for none).
    ScanKeyResult onKeyDown(const QString &character, bool controlOrMetaHeld, Qt::Key logicalKey,
                            qint64 timeStampUs);
    void reset();

    int burstLength() const { return length_; }

private:
    int length_ = 0;
    std::optional<qint64> lastTimeStampUs_;
};

class ScanDetector final : public QObject {
    Q_OBJECT
public:
    // A note for crash reporting, which a higher layer receives through setBreadcrumbSink.
    struct Breadcrumb {
        QString message;
        QString category;
        int suppressorCount = 0;
        QString level;
        DateTime timestamp;
    };

    static ScanDetector &instance();

    // Installs the early key handler on the key router; a second call does nothing.
    void init();
    bool isInstalled() const { return installed_; }

    // Sees every key event before the focused widget; handled swallows it.
    KeyResult handleKeyEvent(QKeyEvent *event);

    void addSuppressor();
    void removeSuppressor();
    int suppressorCount() const { return suppressorCount_; }

    const std::optional<ScanEnterEvaluation> &lastEnterEvaluation() const { return lastEnter_; }
    ScanBurstTracker &tracker() { return tracker_; }

    void setBreadcrumbSink(std::function<void(const Breadcrumb &)> sink) {
        breadcrumbSink_ = std::move(sink);
    }

private:
    ScanDetector() = default;

    ScanBurstTracker tracker_;
    int suppressorCount_ = 0;
    std::optional<ScanEnterEvaluation> lastEnter_;
    bool installed_ = false;
    std::function<void(const Breadcrumb &)> breadcrumbSink_;
};

// Holds one suppressor for its lifetime: make one with the dialog as its parent, and a scan's
// Enter no longer submits the dialog's fields.
class GlobalIgnoreScan final : public QObject {
    Q_OBJECT
public:
    explicit GlobalIgnoreScan(QObject *parent = nullptr);
    ~GlobalIgnoreScan() override;
};

} // namespace palvik

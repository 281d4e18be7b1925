// The scan burst rules, the detector's early key handler and the suppressor count.
#include "core/keys/scan_detector.h"

#include "core/keys/held_keys.h"
#include "core/keys/key_router.h"
#include "core/time_source.h"

#include <QKeyEvent>
#include <QLoggingCategory>

namespace palvik {

Q_LOGGING_CATEGORY(scanDetectorLog, "ScanDetector")

const ScanKeyResult ScanKeyResult::kNotEnter{};

namespace {

bool isBurstResetKey(Qt::Key key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Control:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

bool isLetterOrDigit(const QString &character) {
    if (character.size() != 1) return false;
    const char16_t c = character.at(0).unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

QString ScanEnterEvaluation::toString() const {
    const QString gap = gapBeforeEnterUs ? QString::number(*gapBeforeEnterUs / 1000) : QStringLiteral("null");
    return QStringLiteral("burstLength=%1 gapBeforeEnterMs=%2 detectedAsScan=%3 suppressed=%4")
        .arg(burstLength)
        .arg(gap, detectedAsScan ? QStringLiteral("true") : QStringLiteral("false"),
             suppressed ? QStringLiteral("true") : QStringLiteral("false"));
}

ScanKeyResult ScanBurstTracker::onKeyDown(const QString &character, bool controlOrMetaHeld,
                                          Qt::Key logicalKey, qint64 timeStampUs) {
    if (logicalKey == Qt::Key_Return || logicalKey == Qt::Key_Enter) {
        std::optional<qint64> gap;
        if (lastTimeStampUs_) gap = timeStampUs - *lastTimeStampUs_;
        const bool scan = length_ >= kMinScanLength && gap && *gap <= kMaxEnterGapUs && !controlOrMetaHeld;
        const int length = length_;
        reset();
        return {scan ? ScanKeyAction::suppress : ScanKeyAction::passThrough, true, length, gap};
    }
    if (controlOrMetaHeld || isBurstResetKey(logicalKey)) {
        reset();
        return ScanKeyResult::kNotEnter;
    }
    if (isLetterOrDigit(character)) {
        if (!lastTimeStampUs_ || timeStampUs - *lastTimeStampUs_ > kMaxCharacterGapUs)
            length_ = 1;
        else
            ++length_;
        lastTimeStampUs_ = timeStampUs;
    }
    return ScanKeyResult::kNotEnter;
}

void ScanBurstTracker::reset() {
    length_ = 0;
    lastTimeStampUs_.reset();
}

ScanDetector &ScanDetector::instance() {
    static auto *detector = new ScanDetector;
    return *detector;
}

void ScanDetector::init() {
    if (installed_) return;
    installed_ = true;
    KeyRouter::instance().addEarlyHandler([this](QKeyEvent *event) { return handleKeyEvent(event); });
}

KeyResult ScanDetector::handleKeyEvent(QKeyEvent *event) {
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat()) return KeyResult::ignored;
    // The event's own stamp (milliseconds), not the delivery time: a busy event loop delivers a
    // scanner's burst late and together, and a stall bunches up keys typed by hand.
    const qint64 stampUs = qint64(event->timestamp()) * 1000;
    const HeldKeys &held = KeyRouter::instance().heldKeys();
    const bool controlOrMeta = held.isControlHeld() || held.isMetaHeld() ||
                               (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    const ScanKeyResult result =
        tracker_.onKeyDown(event->text(), controlOrMeta, Qt::Key(event->key()), stampUs);
    if (!result.isEnter) return KeyResult::ignored;
    ScanEnterEvaluation evaluation;
    evaluation.burstLength = result.burstLength;
    evaluation.gapBeforeEnterUs = result.gapBeforeEnterUs;
    evaluation.detectedAsScan = result.action == ScanKeyAction::suppress;
    evaluation.suppressed = evaluation.detectedAsScan && suppressorCount_ >= 1;
    lastEnter_ = evaluation;
    return evaluation.suppressed ? KeyResult::handled : KeyResult::ignored;
}

void ScanDetector::addSuppressor() {
    ++suppressorCount_;
    if (suppressorCount_ > 2) {
        const QString message =
            QStringLiteral("suppressorCount=%1, expected at most 2").arg(suppressorCount_);
        qCInfo(scanDetectorLog).noquote() << message;
        if (breadcrumbSink_)
            breadcrumbSink_({message, QStringLiteral("scan.suppressor_leak"), suppressorCount_,
                             QStringLiteral("warning"), TimeSource::current().nowUtc()});
    }
}

void ScanDetector::removeSuppressor() {
    if (suppressorCount_ > 0) --suppressorCount_;
}

GlobalIgnoreScan::GlobalIgnoreScan(QObject *parent) : QObject(parent) {
    ScanDetector::instance().addSuppressor();
}

GlobalIgnoreScan::~GlobalIgnoreScan() { ScanDetector::instance().removeSuppressor(); }

} // namespace palvik

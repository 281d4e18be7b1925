// GlobalKeySequenceHandler: calls back when the keys of a short sequence (F2, F1, F3 on the
// sale screen) are pressed one after the other, each within a time limit of the one before.
#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace palvik {

class GlobalKeySequenceHandler : public QWidget {
    Q_OBJECT
public:
    // Binds each key of the sequence as the bare key around child (taken into a margin-free
    // layout); other keys are not bound and neither count nor reset the sequence.
    GlobalKeySequenceHandler(std::vector<Qt::Key> keySequence, std::function<void()> onKeySequence,
                             std::chrono::milliseconds maxInterval, QWidget *child,
                             QWidget *parent = nullptr);

    QWidget *child() const { return child_; }

private:
    void checkKeySequence(Qt::Key key);

    std::vector<Qt::Key> keySequence_;
    std::function<void()> onKeySequence_;
    qint64 maxIntervalUs_;
    QWidget *child_;
    std::vector<Qt::Key> keyBuffer_;
    // On the time source, in microseconds.
    std::optional<qint64> lastKeyTime_;
};

} // namespace palvik

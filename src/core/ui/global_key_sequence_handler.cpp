// Counting the presses of a key sequence against the time source.
#include "core/ui/global_key_sequence_handler.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/time_source.h"
#include "shortcuts.h"

#include <QVBoxLayout>

namespace palvik {

GlobalKeySequenceHandler::GlobalKeySequenceHandler(std::vector<Qt::Key> keySequence,
                                                   std::function<void()> onKeySequence,
                                                   std::chrono::milliseconds maxInterval, QWidget *child,
                                                   QWidget *parent)
    : QWidget(parent), keySequence_(std::move(keySequence)), onKeySequence_(std::move(onKeySequence)),
      maxIntervalUs_(std::chrono::duration_cast<std::chrono::microseconds>(maxInterval).count()),
      child_(child) {
    Q_ASSERT(child);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    std::vector<ShortcutBinding> entries;
    for (const Qt::Key key : keySequence_)
        entries.push_back(ShortcutsHelper::custom(key, false).bind([this, key] { checkKeySequence(key); }));
    new GlobalCallbackShortcuts(this, ShortcutsHelper::createBindings(std::move(entries)));
}

void GlobalKeySequenceHandler::checkKeySequence(Qt::Key key) {
    const qint64 now = TimeSource::current().nowMicrosecondsSinceEpoch();
    // A gap of exactly the limit still counts.
    if (lastKeyTime_ && now - *lastKeyTime_ > maxIntervalUs_) keyBuffer_.clear();
    lastKeyTime_ = now;
    keyBuffer_.push_back(key);
    if (keyBuffer_.size() > keySequence_.size()) keyBuffer_.erase(keyBuffer_.begin());
    if (keyBuffer_ == keySequence_) {
        keyBuffer_.clear();
        const auto callback = onKeySequence_; // it may delete this handler
        callback();
    }
}

} // namespace palvik

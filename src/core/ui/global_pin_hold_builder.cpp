// The PIN hold's ticks fall when the shown whole seconds change, not a fixed second after the
// previous tick, so the countdown never shows a stale second.
#include "core/ui/global_pin_hold_builder.h"

#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t warningAmberIcon = 0xE002;
const QColor warningColor = QColor::fromRgba(0xFFB06612);
} // namespace

GlobalPinHoldBuilder::GlobalPinHoldBuilder(GlobalPinHoldBuilderArgs args, QWidget *content, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) layout->addWidget(content);
    hold_ = PinHold::of(args_.pinLock, TimeSource::current().now());
    if (args_.builder) args_.builder(hold_);
    scheduleTick();
}

void GlobalPinHoldBuilder::setPinLock(const std::optional<TenantUserPinLock> &pinLock) {
    if (pinLock == args_.pinLock) return;
    args_.pinLock = pinLock;
    hold_ = PinHold::of(args_.pinLock, TimeSource::current().now());
    if (args_.builder) args_.builder(hold_);
    scheduleTick();
}

void GlobalPinHoldBuilder::scheduleTick() {
    ticker_.stop();
    if (!args_.pinLock || !args_.pinLock->lockedUntil || hold_.kind != PinHoldENUM::wait) return;
    const qint64 ms = args_.pinLock->lockedUntil->differenceMicroseconds(TimeSource::current().now()) / 1000;
    const qint64 rest = ((ms % 1000) + 1000) % 1000;
    // The timer stops with the builder, which ends the chain.
    ticker_.start(rest == 0 ? 1000 : rest, [this] { onTicked(); });
}

void GlobalPinHoldBuilder::onTicked() {
    const PinHoldENUM before = hold_.kind;
    hold_ = PinHold::of(args_.pinLock, TimeSource::current().now());
    if (args_.builder) args_.builder(hold_);
    if (before != PinHoldENUM::none && hold_.kind == PinHoldENUM::none) notifyWaitEnded();
    scheduleTick();
}

void GlobalPinHoldBuilder::notifyWaitEnded() {
    if (!args_.onWaitEnded) return;
    // After the rebuilt content is shown (the field is enabled again before it takes focus).
    QPointer<GlobalPinHoldBuilder> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->args_.onWaitEnded) self->args_.onWaitEnded();
        },
        Qt::QueuedConnection);
}

GlobalPinLockNoticeWidget::GlobalPinLockNoticeWidget(const PinHold &hold, QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    icon_ = new QLabel(this);
    setIcon(icon_, warningAmberIcon, 16, warningColor);
    icon_->setAlignment(Qt::AlignTop);
    row->addWidget(icon_);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    const ColorTheme &colors = currentColorTheme();
    text_->setFont(getTextTheme(colors, TextStyle{}, colors.setting).bodyMedium.toFont());
    QPalette p = text_->palette();
    p.setColor(QPalette::WindowText, warningColor);
    text_->setPalette(p);
    row->addWidget(text_, 1);
    setHold(hold);
}

void GlobalPinLockNoticeWidget::setHold(const PinHold &hold) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (hold.kind) {
    case PinHoldENUM::none: text_->clear(); break;
    case PinHoldENUM::locked: text_->setText(t.pinLockedNotice()); break;
    case PinHoldENUM::wait: text_->setText(t.pinWaitNotice(hold.waitLabel())); break;
    }
    // Hidden takes no room in a layout; shown again only when it was hidden here.
    if (hold.kind == PinHoldENUM::none)
        hide();
    else if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        show();
}

QString GlobalPinLockNoticeWidget::text() const { return text_->text(); }

} // namespace palvik

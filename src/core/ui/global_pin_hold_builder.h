// GlobalPinHoldBuilder: turns a user's PIN lock into a PinHold that follows the clock, applies
// it to the caller's PIN part at every change of the shown remaining time, and reports the end
// of a wait. GlobalPinLockNoticeWidget: the warning line under a held PIN field.
#pragma once

#include "core/pin_hold.h"
#include "core/time_source.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

struct GlobalPinHoldBuilderArgs {
    std::optional<TenantUserPinLock> pinLock;
    // Called with the current hold at creation and at every change; the caller disables its
    // PIN field and button while the hold is held and updates its notice.
    std::function<void(const PinHold &)> builder;
    // Once, after the frame in which a hold ended, while the builder still lives.
    std::function<void()> onWaitEnded;
};

class GlobalPinHoldBuilder : public QWidget {
    Q_OBJECT
public:
    // The content is the caller's PIN part; the builder takes it.
    explicit GlobalPinHoldBuilder(GlobalPinHoldBuilderArgs args, QWidget *content = nullptr,
                                  QWidget *parent = nullptr);

    const PinHold &hold() const { return hold_; }
    bool tickPending() const { return ticker_.isActive(); }
    // A new lock state from the caller; an equal one changes nothing.
    void setPinLock(const std::optional<TenantUserPinLock> &pinLock);

private:
    void scheduleTick();
    void onTicked();
    void notifyWaitEnded();

    GlobalPinHoldBuilderArgs args_;
    PinHold hold_;
    Timer ticker_;
};

class GlobalPinLockNoticeWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalPinLockNoticeWidget(const PinHold &hold, QWidget *parent = nullptr);

    void setHold(const PinHold &hold);
    QString text() const;

private:
    QLabel *icon_;
    QLabel *text_;
};

} // namespace palvik

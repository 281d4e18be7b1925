// GlobalTouchUserInitialsWidget: a round badge with a user's initials in the name's own colour;
// userChipWithTime: a user's chip with it (the name's colour) over a time of that user's.
#pragma once

#include "core/date_time.h"
#include "data/models/auth/device_user.h"

#include <QWidget>
#include <optional>

namespace palvik {

class GlobalTouchUserInitialsWidget : public QWidget {
    Q_OBJECT
public:
    // name is used when there is no device user; the owner sets the size.
    GlobalTouchUserInitialsWidget(std::optional<DeviceUser> user, QString name = {}, QWidget *parent = nullptr);

    QString initials() const { return initials_; }
    // Display name (or name), else first and last name, else user code, else "?".
    static QString initialsOf(const std::optional<DeviceUser> &user, const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString initials_;
};

// The chip (object name "userChip") of badge and name, with the time and date under it
// ("userChipTime") in small text.
QWidget *userChipWithTime(const QString &name, const DateTime &at);

} // namespace palvik

// GlobalTouchUserInitialsWidget: a round badge with a user's initials in the name's own colour.
#pragma once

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

} // namespace palvik

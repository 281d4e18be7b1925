// The initials rules and the badge.
#include "core/ui/global_touch_user_initials_widget.h"

#include "core/string_x.h"
#include "core/text_utils.h"

#include <QPainter>

namespace palvik {

QString GlobalTouchUserInitialsWidget::initialsOf(const std::optional<DeviceUser> &user, const QString &name) {
    const QString unknown = QStringLiteral("?");
    const QString shown = user ? user->displayName : name;
    QString result;
    if (!shown.isEmpty()) {
        result = StringX::getInitials(shown);
    } else if (user && !user->firstname.isEmpty()) {
        result = StringX::getInitials(user->firstname);
        const QString last = user->lastname.isEmpty() ? unknown : StringX::getInitials(user->lastname);
        if (last != unknown) result = result == unknown ? last : result.left(1) + last.left(1);
    } else if (user && !user->userCode.isEmpty()) {
        result = StringX::getInitials(user->userCode);
    } else {
        result = unknown;
    }
    result = result.toUpper();
    return result.isEmpty() ? unknown : result;
}

GlobalTouchUserInitialsWidget::GlobalTouchUserInitialsWidget(std::optional<DeviceUser> user, QString name,
                                                             QWidget *parent)
    : QWidget(parent), initials_(initialsOf(user, name)) {
    setObjectName(QStringLiteral("globalTouchUserInitials"));
}

void GlobalTouchUserInitialsWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(calculateColorFromString(initials_));
    p.drawEllipse(circle);
    // One line, scaled down to fit inside the circle.
    QFont f = font();
    f.setPixelSize(std::max(1, int(side * 0.4)));
    const QFontMetricsF metrics(f);
    const double room = side * 0.8;
    const double wide = metrics.horizontalAdvance(initials_);
    if (wide > room) f.setPixelSize(std::max(1, int(f.pixelSize() * room / wide)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, initials_);
}

} // namespace palvik

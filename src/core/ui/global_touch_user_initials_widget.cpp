// The initials rules and the badge.
#include "core/ui/global_touch_user_initials_widget.h"

#include "core/day_boundaries.h"
#include "core/string_x.h"
#include "core/text_theme.h"
#include "core/text_utils.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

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

QWidget *userChipWithTime(const QString &name, const DateTime &at) {
    auto *nameLabel = new GlobalElidedLabel(name, 2);
    applyTextStyle(nameLabel, currentTextTheme().bodySmall.withColor(Qt::white));
    auto *initials = new GlobalTouchUserInitialsWidget(std::nullopt, name);
    initials->setFixedSize(20, 20);
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(initials);
    row->addWidget(nameLabel);
    row->addStretch(1);
    auto *chip = GlobalChipWidget::colorByNameHash(inner, name, false);
    chip->setObjectName(QStringLiteral("userChip"));
    QLabel *time = plainLabel(DateTimeX::toUserFacedTime(at, {.includeDate = true}), currentTextTheme().bodySmall);
    time->setObjectName(QStringLiteral("userChipTime"));
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(chip, 0, Qt::AlignLeft);
    column->addWidget(time, 0, Qt::AlignLeft);
    return cell;
}

} // namespace palvik

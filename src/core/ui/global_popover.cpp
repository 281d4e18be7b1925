// The popover frame and its placement beside its anchor.
#include "core/ui/global_popover.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int gap = 4;
}

GlobalPopover::GlobalPopover(QWidget *content, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("globalPopover"));
    setMinimumWidth(minimumWidth);
    // Takes the focus itself when its content has no field, so Escape still reaches it.
    setFocusPolicy(Qt::ClickFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    if (content) column->addWidget(content, 0, Qt::AlignHCenter);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    // Escape from anywhere inside dismisses it as a click outside does; the content's own
    // handlers see the key first.
    KeyRouter::instance().bindAction(this, KeyCombination(Qt::Key_Escape), [this] {
        if (Route *route = Route::of(this)) route->maybePop();
    });
}

void GlobalPopover::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentColorTheme().surface);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

QRect GlobalPopover::placeBeside(const QRect &anchorRect, QSize size, PopoverDirection direction, const QRect &area) {
    QRect r(QPoint(), size.boundedTo(area.size()));
    switch (direction) {
    case PopoverDirection::bottom: r.moveTopLeft({anchorRect.center().x() - r.width() / 2, anchorRect.bottom() + 1 + gap}); break;
    case PopoverDirection::top: r.moveBottomLeft({anchorRect.center().x() - r.width() / 2, anchorRect.top() - 1 - gap}); break;
    case PopoverDirection::left: r.moveTopRight({anchorRect.left() - 1 - gap, anchorRect.center().y() - r.height() / 2}); break;
    case PopoverDirection::right: r.moveTopLeft({anchorRect.right() + 1 + gap, anchorRect.center().y() - r.height() / 2}); break;
    }
    // Kept inside the window.
    r.moveLeft(qBound(area.left(), r.left(), area.right() + 1 - r.width()));
    r.moveTop(qBound(area.top(), r.top(), area.bottom() + 1 - r.height()));
    return r;
}

Route *GlobalPopover::push(QWidget *anchor, std::function<QWidget *(QWidget *popover)> builder,
                           PopoverDirection direction) {
    RouteHost *host = RouteHost::of(anchor);
    if (!host) return nullptr;
    auto *popover = new GlobalPopover(nullptr);
    // Built inside the popover, so it takes the look of the calling element's window.
    popover->setPalette(anchor->palette());
    popover->setFont(anchor->font());
    if (QWidget *content = builder ? builder(popover) : nullptr)
        popover->layout()->addWidget(content);
    QPointer<QWidget> anchorGuard(anchor);
    RouteOptions options;
    options.name = QStringLiteral("GlobalPopover");
    options.barrierColor = Qt::transparent;
    options.place = [anchorGuard, host, direction](const QRect &area, QWidget *content) {
        const QSize size = content->sizeHint().expandedTo(QSize(minimumWidth, 0));
        if (!anchorGuard) {
            QRect centred(QPoint(), size);
            centred.moveCenter(area.center());
            return centred;
        }
        const QRect anchorRect(anchorGuard->mapTo(host, QPoint(0, 0)), anchorGuard->size());
        return placeBeside(anchorRect, size, direction, area);
    };
    return host->push(popover, std::move(options));
}

} // namespace palvik

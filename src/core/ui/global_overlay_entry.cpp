// Field strips: placement against the window's bottom, following the field's moves.
#include "core/ui/global_overlay_entry.h"

#include "core/color_theme.h"
#include "core/text_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace palvik {

namespace {

constexpr int sidePadding = 2;

// The kit's error message: text for strong backgrounds on the error red, padding 4, corners rounded by 4.
class ErrorStrip final : public QLabel {
public:
    ErrorStrip(const QString &message, QWidget *parent) : QLabel(parent) {
        setObjectName(QStringLiteral("fieldErrorStrip"));
        const ColorTheme &colors = currentColorTheme();
        const TextStyle style = getTextTheme(colors, TextStyle{}, colors.setting).bodySmall;
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setMargin(4);
        setFont(style.toFont());
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, colors.colorScheme().onPrimary);
        setPalette(palette);
        setText(message);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFFC20A0A));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

GlobalOverlayEntry::GlobalOverlayEntry(QWidget *field, QWidget *content) : field_(field) {
    setObjectName(QStringLiteral("globalOverlayEntry"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    if (content) row->addWidget(content);
    // Placed against the window once: near the bottom the strip goes above the field.
    QWidget *window = field->window();
    const int top = field->mapTo(window, QPoint(0, 0)).y();
    above_ = top + aboveOffset > window->height() - field->height();
    watchAncestors();
    QWidget::hide();
}

void GlobalOverlayEntry::watchAncestors() {
    for (QWidget *w = field_; w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.append(w);
    }
    // The strip goes with its field.
    connect(field_, &QObject::destroyed, this, &QObject::deleteLater);
}

void GlobalOverlayEntry::follow() {
    QWidget *host = parentWidget();
    if (!field_ || !host) return;
    // Not shown while the field is not laid out.
    if (!field_->isVisible()) {
        QWidget::hide();
        return;
    }
    const QPoint origin = field_->mapTo(field_->window(), QPoint(0, 0)) - host->mapTo(host->window(), QPoint(0, 0));
    const int height = sizeHint().height();
    const int y = above_ ? origin.y() - aboveOffset : origin.y() + field_->height();
    setGeometry(origin.x(), y, field_->width(), height);
    QWidget::show();
}

bool GlobalOverlayEntry::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange: follow(); break;
    default: break;
    }
    return false;
}

GlobalOverlayEntry *globalOverlayEntry(QWidget *field, QWidget *content) { return new GlobalOverlayEntry(field, content); }

GlobalOverlayEntry *globalFieldErrorOverlayEntry(QWidget *field, const QString &message) {
    return globalOverlayEntry(field, new ErrorStrip(message, nullptr));
}

} // namespace palvik

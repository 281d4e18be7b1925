// The content box and the messages box.
#include "core/ui/global_content_box_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

GlobalContentBoxWidget::GlobalContentBoxWidget(GlobalContentBoxArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *layout = new QVBoxLayout(this);
    const int padding = args_.dense ? 4 : 14;
    layout->setContentsMargins(padding, padding, padding, padding);
    if (args_.child) layout->addWidget(args_.child);
}

QColor GlobalContentBoxWidget::fillColor() const {
    return args_.color.value_or(currentColorTheme().enabledBorder);
}

void GlobalContentBoxWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double radius = args_.borderRadius;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    if (args_.squareBottom) {
        QPainterPath bottom;
        bottom.addRect(r.adjusted(0, r.height() / 2, 0, 0));
        path = path.united(bottom);
    }
    p.fillPath(path, fillColor());
}

GlobalInfoMessagesBoxWidget::GlobalInfoMessagesBoxWidget(const QStringList &messages,
                                                         GlobalInfoMessagesBoxTypeENUM type, QWidget *parent)
    : QWidget(parent) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (messages.isEmpty()) {
        hide();
        return;
    }
    const bool error = type == GlobalInfoMessagesBoxTypeENUM::error;
    const QColor fill(error ? 0xFFF8DDD7 : 0xFFE5E9FC);
    const QColor textColor(error ? 0xFFC20A0A : 0xFF001B9F);
    auto *lines = new QWidget;
    auto *column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    for (const QString &message : messages) {
        QLabel *line =
            plainLabel(QStringLiteral("- ") + message, currentTextTheme().bodyLarge.withColor(textColor));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    outer->addWidget(new GlobalContentBoxWidget({.color = fill, .child = lines}));
}

} // namespace palvik

// The elided label's lines.
#include "core/ui/global_elided_label.h"

#include "core/ui/global_pressable.h"

namespace palvik {

GlobalElidedLabel::GlobalElidedLabel(QString text, int maxLines, QWidget *parent)
    : QLabel(parent), full_(std::move(text)), maxLines_(qMax(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(maxLines_ > 1);
    setText(full_);
}

QSize GlobalElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void GlobalElidedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    const QString shown = maxLines_ == 1
                              ? fontMetrics().elidedText(full_, Qt::ElideRight, width())
                              : elidedLines(full_, font(), qMax(1, width()), maxLines_).join(u'\n');
    if (shown != text()) setText(shown);
}

} // namespace palvik

// The shortcut hint bar along the bottom edge of the window.
#include "core/ui/table/table_shortcut_hint_bar.h"

#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/route_host.h"

#include <QEvent>
#include <QHBoxLayout>

namespace palvik {

TableShortcutHintBar::TableShortcutHintBar(QList<GlobalShortcutHintTextWidget *> hints, QWidget *window)
    : QWidget(window), window_(window), bar_(new QWidget(this)), hints_(std::move(hints)) {
    setObjectName(QStringLiteral("tableShortcutHintBar"));
    // Only a look: clicks reach what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setSpacing(0);
    outer->addWidget(bar_);
    bar_->setFixedHeight(barHeight);
    bar_->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(bar_);
    row->setContentsMargins(hintSpacing, 0, hintSpacing, 0);
    row->setSpacing(hintSpacing);
    for (GlobalShortcutHintTextWidget *hint : hints_) {
        hint->setParent(bar_);
        row->addWidget(hint, 0, Qt::AlignVCenter);
    }
    row->addStretch();
    if (window_) window_->installEventFilter(this);
    follow();
}

TableShortcutHintBar *TableShortcutHintBar::insert(QWidget *from, QList<GlobalShortcutHintTextWidget *> hints) {
    RouteHost *host = RouteHost::of(from);
    QWidget *window = host ? static_cast<QWidget *>(host) : (from ? from->window() : nullptr);
    auto *bar = new TableShortcutHintBar(std::move(hints), window);
    if (host) host->insertOverlayEntry(bar);
    bar->follow();
    bar->show();
    bar->raise();
    return bar;
}

void TableShortcutHintBar::setHintsShown(bool shown) {
    shown_ = shown;
    bar_->setVisible(shown);
}

bool TableShortcutHintBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) follow();
    return QWidget::eventFilter(watched, event);
}

void TableShortcutHintBar::follow() {
    if (!window_) return;
    const int height = barHeight + 2 * margin;
    setGeometry(0, window_->height() - height, window_->width(), height);
    raise();
}

} // namespace palvik

// The loading overlay's counter, its layer and the hooks through which keys and key-binding
// layers stand still while it shows.
#include "core/ui/global_loading_overlay_widget.h"

#include "core/cubit.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/global_working_widget.h"
#include "data/models/enums/async_status_x.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The dark barrier: swallows every click and wheel turn, never takes the focus.
class LoadingLayer final : public QWidget {
public:
    LoadingLayer(const QString &text, QWidget *parent) : QWidget(parent) {
        setObjectName(QStringLiteral("loadingLayer"));
        setFocusPolicy(Qt::NoFocus);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new GlobalWorkingWidget(text, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 77)); }
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->accept(); }
};

} // namespace

void LoadingNotifier::setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    Q_EMIT changed(value);
}

GlobalLoadingOverlayWidget::GlobalLoadingOverlayWidget(QWidget *child, bool initiallyShowing, QWidget *parent)
    : QWidget(parent), child_(child), isLoadingNotifier_(new LoadingNotifier(this)) {
    installLoadingOverlayHooks();
    setObjectName(QStringLiteral("globalLoadingOverlay"));
    // Everything under the overlay is laid out left to right.
    setLayoutDirection(Qt::LeftToRight);
    if (child) {
        child->setParent(this);
        child->setGeometry(rect());
    }
    if (initiallyShowing) {
        isLoadingNotifier_->setValue(true);
        rebuild();
    }
}

GlobalLoadingOverlayWidget *GlobalLoadingOverlayWidget::of(const QObject *from) {
    return findAbove<GlobalLoadingOverlayWidget>(from);
}

bool GlobalLoadingOverlayWidget::isBlocking(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *overlay = qobject_cast<const GlobalLoadingOverlayWidget *>(w); overlay && overlay->isLoading())
            return true;
    return false;
}

void GlobalLoadingOverlayWidget::show(const std::optional<QString> &text) {
    if (isLoading()) return;
    text_ = text;
    ++counter_;
    isLoadingNotifier_->setValue(true);
    rebuild();
}

void GlobalLoadingOverlayWidget::hide() {
    if (counter_ == 0) return;
    const int before = counter_--;
    if (isLoading() && before == 1) {
        isLoadingNotifier_->setValue(false);
        text_.reset();
        rebuild();
    }
}

void GlobalLoadingOverlayWidget::showWhileAnyInProgress(std::initializer_list<AsyncStatus> statuses) {
    bool any = false;
    for (const AsyncStatus s : statuses) any = any || s == AsyncStatus::inProgress;
    any ? show() : hide();
}

void GlobalLoadingOverlayWidget::rebuild() {
    delete layer_;
    if (!isLoading()) return;
    layer_ = new LoadingLayer(text(), this);
    layer_->setGeometry(rect());
    layer_->raise();
    layer_->QWidget::show();
}

void GlobalLoadingOverlayWidget::resizeEvent(QResizeEvent *) {
    if (child_) child_->setGeometry(rect());
    if (layer_) layer_->setGeometry(rect());
}

LoadingOverlayScope::LoadingOverlayScope(const QObject *from, const std::optional<QString> &text)
    : LoadingOverlayScope(GlobalLoadingOverlayWidget::of(from), text) {}

LoadingOverlayScope::LoadingOverlayScope(GlobalLoadingOverlayWidget *overlay, const std::optional<QString> &text)
    : overlay_(overlay) {
    if (overlay_) overlay_->show(text);
}

LoadingOverlayScope::~LoadingOverlayScope() {
    if (overlay_) overlay_->hide();
}

GlobalLoadingWidget::GlobalLoadingWidget(QWidget *parent) : GlobalLoadingOverlayWidget(nullptr, true, parent) {}

void installLoadingOverlayHooks() {
    static const bool installed = [] {
        // One stop for every key while an overlay over the focus shows: before the focused
        // widget, its bindings and Qt's own editing and traversal.
        KeyRouter::instance().addEarlyHandler([](QKeyEvent *) {
            QWidget *target = QApplication::focusWidget();
            if (!target) target = QApplication::activeWindow();
            return GlobalLoadingOverlayWidget::isBlocking(target) ? KeyResult::handled : KeyResult::ignored;
        });
        GlobalCallbackShortcuts::setBusyLookup([](const QWidget *widget) {
            const auto *overlay = GlobalLoadingOverlayWidget::of(widget);
            return overlay && overlay->isLoading();
        });
        AsyncStatusX::setWorkingIndicatorFactory(
            [] { return new GlobalWorkingIndicatorWidget(50, Qt::AlignCenter); });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace palvik

// AppPageWidget.
#include "app/app_page_widget.h"

#include "app/app_view_registry.h"
#include "core/focus/exclude_focus_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>

namespace palvik {

namespace {

// The content's parent; a click that no element of the content takes calls onPress.
class PageBody : public QWidget {
public:
    explicit PageBody(std::function<void()> onPress) : onPress_(std::move(onPress)) {
        setObjectName(QStringLiteral("AppPageBody"));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        QWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) onPress_();
    }

private:
    std::function<void()> onPress_;
};

} // namespace

AppPageWidget::AppPageWidget(QWidget *child, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppPageWidget"));
    // Not a focus stop of Tab or the arrows: it takes the focus only by code.
    body_ = new PageBody([this] { takeFocusIfAway(); });
    auto *bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(child);

    GlobalKeyboardHandlerConfig keys;
    // A key held with an activator belongs to the shortcuts; the handler passes those on.
    keys.onEscapePressedDown = [self = QPointer(this)] {
        if (self)
            AppViewRegistry::instance().openDialog(self, QStringLiteral("AppMainMenuDialog"),
                                                   AppLocalizations::current().menu());
        return KeyResult::handled;
    };
    auto *handler = new GlobalKeyboardHandlerWidget(body_, std::move(keys));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ExcludeFocusWidget(handler, this));
}

void AppPageWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Queued: the content's own first focus comes first.
    QMetaObject::invokeMethod(this, [this] { takeFocusIfAway(); }, Qt::QueuedConnection);
}

void AppPageWidget::takeFocusIfAway() {
    if (!isVisible()) return;
    const QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) return;
    const RouteHost *host = RouteHost::of(this);
    if (host && host->topRoute() && host->topRoute() != Route::of(this)) return;
    body_->setFocus(Qt::OtherFocusReason);
}

} // namespace palvik

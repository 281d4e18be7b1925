// The route host's layers, the routes' single completion, their barrier and their focus rules.
#include "core/ui/route_host.h"

#include "core/cubit.h"
#include "core/focus/focus_search.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/kit_animations.h"
#include "core/network_exceptions.h"
#include "core/stack_trace.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

namespace palvik {

namespace {

Q_LOGGING_CATEGORY(routeLog, "RouteHost")

bool isInside(const QWidget *widget, const QWidget *ancestor) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

bool takesTabFocus(const QWidget *w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible();
}

QRect centredAtHint(const QRect &area, QWidget *content) {
    QSize size = content->sizeHint()
                     .expandedTo(content->minimumSizeHint())
                     .expandedTo(content->minimumSize())
                     .boundedTo(content->maximumSize())
                     .boundedTo(area.size());
    if (content->hasHeightForWidth()) size.setHeight(qMin(content->heightForWidth(size.width()), area.height()));
    QRect rect(QPoint(), size);
    rect.moveCenter(area.center());
    return rect;
}

} // namespace

bool focusFirstInside(QWidget *scope) {
    if (!scope) return false;
    for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
        if (isInside(w, scope) && takesTabFocus(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (scope->focusPolicy() != Qt::NoFocus) {
        scope->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// ---- RouteCompletion ----

void RouteCompletion::complete(std::optional<std::any> value) {
    if (done_) return;
    done_ = true;
    value_ = std::move(value);
    // Resumed on the next turn: the code that popped (often inside the route) runs to its end first.
    auto waiters = std::move(waiters_);
    for (auto h : waiters) QMetaObject::invokeMethod(qApp, [h] { h.resume(); }, Qt::QueuedConnection);
}

// ---- Route ----

Route::Route(RouteHost *host, QWidget *content, RouteOptions options)
    : QWidget(host), host_(host), content_(content), options_(std::move(options)),
      completion_(std::make_shared<RouteCompletion>()) {
    name_ = options_.name.isEmpty() ? QString::fromLatin1(content->metaObject()->className()) : options_.name;
    setObjectName(QStringLiteral("route:") + name_);
    setFocusPolicy(Qt::NoFocus);
    // Arrow keys look for the next focus stop inside the route, as Tab does: a stop on a
    // layer below could not keep the focus anyway.
    setFocusArea(this);
    content->setParent(this);
    content->installEventFilter(this);
    if (options_.fadeMs > 0) setOpacity(0.0);
}

Route::~Route() {
    completion_->complete(std::nullopt);
    if (host_ && !closing_) host_->leave(this, RouteHost::Leave::removed);
}

Route *Route::of(const QWidget *widget) {
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget())
        if (auto *route = qobject_cast<Route *>(w)) return route;
    return nullptr;
}

void Route::pop(std::any value) {
    if (!isPending()) return;
    completion_->complete(std::move(value));
    close(int(RouteHost::Leave::popped));
}

void Route::dismiss() {
    if (!isPending()) return;
    completion_->complete(std::nullopt);
    close(int(RouteHost::Leave::popped));
}

void Route::maybePop() {
    if (!isPending()) return;
    if (!allowPop_ || allowPop_()) {
        dismiss();
        return;
    }
    if (refusedPop_) refusedPop_();
}

void Route::setPopGuard(std::function<bool()> allow, std::function<void()> refused) {
    allowPop_ = std::move(allow);
    refusedPop_ = std::move(refused);
}

void Route::close(int how) {
    if (closing_) return;
    closing_ = true;
    if (host_) host_->leave(this, RouteHost::Leave(how));
    // No input while fading out; deleted later because the pop often comes from inside.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (options_.fadeMs > 0 && KitAnimations::scaled(options_.fadeMs) > 0) {
        if (fade_) fade_->stop();
        const double from = opacity_;
        auto *fade = new KitAnimation(options_.fadeMs, [this, from](double t) { setOpacity(from * (1.0 - t)); }, this);
        connect(fade, &KitAnimation::finished, this, &QObject::deleteLater);
        fade->start();
    } else {
        hide();
        deleteLater();
    }
}

void Route::enter() {
    if (options_.fadeMs <= 0) return;
    fade_ = new KitAnimation(options_.fadeMs, [this](double t) { setOpacity(t); }, this);
    fade_->start();
}

void Route::setOpacity(double opacity) {
    opacity_ = opacity;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (opacity >= 1.0) {
        if (effect) setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void Route::relayout() {
    if (!content_) return;
    const QRect area = rect();
    content_->setGeometry(options_.place ? options_.place(area, content_) : centredAtHint(area, content_));
}

void Route::paintEvent(QPaintEvent *) {
    if (options_.barrierColor.alpha() == 0) return;
    QPainter(this).fillRect(rect(), options_.barrierColor);
}

void Route::mousePressEvent(QMouseEvent *event) {
    // The barrier swallows every click; one outside the content asks for a pop.
    event->accept();
}

void Route::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (closing_ || event->button() != Qt::LeftButton) return;
    if (content_ && content_->geometry().contains(event->position().toPoint())) return;
    if (!rect().contains(event->position().toPoint())) return;
    if (options_.barrierDismissible && host_ && host_->topRoute() == this) maybePop();
}

void Route::resizeEvent(QResizeEvent *) { relayout(); }

bool Route::eventFilter(QObject *watched, QEvent *event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) relayout();
    return QWidget::eventFilter(watched, event);
}

bool Route::focusNextPrevChild(bool next) {
    QWidget *start = QApplication::focusWidget();
    if (!start || !isInside(start, this)) start = this;
    QWidget *w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != this && isInside(w, this) && takesTabFocus(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != start);
    // Nothing else inside: the focus stays where it is, never below the route.
    return true;
}

// ---- RouteHost ----

RouteHost::RouteHost(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("routeHost"));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { guardFocus(now); });
}

RouteHost::~RouteHost() {
    // The routes die with the host as its children; they must not call back into it.
    for (const auto &route : std::as_const(routes_))
        if (route) route->host_ = nullptr;
    routes_.clear();
}

RouteHost *RouteHost::of(const QObject *from) { return findAbove<RouteHost>(from); }

void RouteHost::setPage(QWidget *page) {
    if (page_ == page) return;
    delete page_;
    page_ = page;
    if (!page) return;
    page->setParent(this);
    page->setGeometry(rect());
    page->lower();
    page->show();
}

Route *RouteHost::makeRoute(QWidget *content, RouteOptions options) {
    auto *route = new Route(this, content, std::move(options));
    route->setGeometry(rect());
    return route;
}

namespace {
RouteHost::ErrorViewBuilder &errorViewBuilder() {
    static RouteHost::ErrorViewBuilder builder;
    return builder;
}

QWidget *built(const std::function<QWidget *()> &build) {
    try {
        return build();
    } catch (...) {
        return RouteHost::buildErrorView(std::current_exception(), currentStackTrace());
    }
}
} // namespace

void RouteHost::setErrorViewBuilder(ErrorViewBuilder builder) { errorViewBuilder() = std::move(builder); }

QWidget *RouteHost::buildErrorView(const std::exception_ptr &error, const QString &stackTrace) {
    if (const ErrorViewBuilder &builder = errorViewBuilder()) return builder(error, stackTrace);
    auto *label = new QLabel(errorText(error));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

Route *RouteHost::pushBuilt(const std::function<QWidget *()> &build, RouteOptions options) {
    return push(built(build), std::move(options));
}

void RouteHost::setPageBuilt(const std::function<QWidget *()> &build) { setPage(built(build)); }

Route *RouteHost::push(QWidget *content, RouteOptions options) {
    QWidget *focused = QApplication::focusWidget();
    auto *route = makeRoute(content, std::move(options));
    route->returnFocus_ = focused;
    routes_.append(route);
    route->relayout();
    route->show();
    route->raise();
    content->show();
    route->enter();
    // Nothing below may keep the focus, even when the content takes none.
    if (!focusFirstInside(content) && focused && isInside(focused, this)) focused->clearFocus();
    Q_EMIT routePushed(route->name());
    return route;
}

Route *RouteHost::replace(Route *old, QWidget *content, RouteOptions options) {
    const qsizetype index = routes_.indexOf(old);
    if (!old || index < 0) return push(content, std::move(options));
    auto *route = makeRoute(content, std::move(options));
    route->returnFocus_ = old->returnFocus_;
    routes_[index] = route;
    route->stackUnder(old);
    route->relayout();
    route->show();
    content->show();
    route->enter();
    // The old route leaves unreported; its caller sees none.
    old->completion_->complete(std::nullopt);
    old->close(int(Leave::replaced));
    if (topRoute() == route) focusFirstInside(content);
    return route;
}

void RouteHost::remove(Route *route) {
    if (!route || !routes_.contains(route)) return;
    route->completion_->complete(std::nullopt);
    route->close(int(Leave::removed));
}

QList<Route *> RouteHost::routes() const {
    QList<Route *> list;
    for (const auto &r : routes_)
        if (r) list.append(r);
    return list;
}

Route *RouteHost::topRoute() const {
    for (auto it = routes_.crbegin(); it != routes_.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void RouteHost::insertOverlayEntry(QWidget *entry) {
    entries_.removeIf([](const QPointer<QWidget> &e) { return e.isNull(); });
    entry->setParent(this);
    entries_.append(entry);
    entry->raise();
    if (auto *strip = qobject_cast<GlobalOverlayEntry *>(entry))
        strip->follow();
    else
        entry->show();
}

void RouteHost::leave(Route *route, Leave how) {
    const bool wasTop = topRoute() == route;
    routes_.removeAll(route);
    routes_.removeIf([](const QPointer<Route> &r) { return r.isNull(); });
    if (how == Leave::popped) Q_EMIT routePopped(route->name());
    if (how == Leave::removed) Q_EMIT routeRemoved(route->name());
    if (!wasTop) return;
    // The focus goes back to where it was before the route came, if that is still reachable.
    QWidget *back = route->returnFocus_;
    Route *top = topRoute();
    if (back && back->isVisible() && (!top || isInside(back, top)))
        back->setFocus(Qt::OtherFocusReason);
    else if (top)
        focusFirstInside(top->lastFocus_ ? top->lastFocus_.data() : top->content());
}

void RouteHost::guardFocus(QWidget *now) {
    Route *top = topRoute();
    if (!now || !top || !isInside(now, this)) return;
    if (isInside(now, top)) {
        top->lastFocus_ = now;
        return;
    }
    for (const auto &entry : std::as_const(entries_))
        if (entry && isInside(now, entry)) return;
    // Something below the top route took the focus (a refocus timer, a click that got through):
    // it goes back inside the route.
    if (top->lastFocus_ && top->lastFocus_->isVisible())
        top->lastFocus_->setFocus(Qt::OtherFocusReason);
    else if (!focusFirstInside(top->content()))
        now->clearFocus();
}

void RouteHost::resizeEvent(QResizeEvent *) {
    if (page_) page_->setGeometry(rect());
    for (const auto &route : std::as_const(routes_))
        if (route) route->setGeometry(rect());
}

void RouteHost::warnTypeMismatch() { qCWarning(routeLog) << "A route was popped with a value of another type"; }

} // namespace palvik

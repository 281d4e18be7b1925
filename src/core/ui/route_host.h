// RouteHost: the layers that dialogs, popovers and pages are drawn in inside the main window
// (the page at the bottom, then each route's barrier and content), and Route, one such layer
// whose result completes exactly once. No separate windows and no nested event loops.
#pragma once

#include "core/ui/kit_animations.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <any>
#include <exception>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class RouteHost;

struct RouteOptions {
    // Reported to the host's listeners; the content's class name when empty.
    QString name;
    // A click on the barrier asks the route to pop (see Route::maybePop).
    bool barrierDismissible = true;
    QColor barrierColor = QColor(0, 0, 0, 138);
    // Fade in and out over this many milliseconds (under the kit's animation switch).
    int fadeMs = 0;
    // The content's geometry in the route's rectangle (the host's); centred at its size hint
    // when not given. Called again whenever the host or the content's size hint changes.
    std::function<QRect(const QRect &area, QWidget *content)> place;
};

// What a route completes with: a value, or none when it was dismissed or went away.
class RouteCompletion {
public:
    bool isDone() const { return done_; }
    // The first call wins; the waiting caller resumes on the next turn of the event loop.
    void complete(std::optional<std::any> value);

    struct Awaiter {
        std::shared_ptr<RouteCompletion> state;
        bool await_ready() const noexcept { return state->done_; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters_.push_back(h); }
        std::optional<std::any> await_resume() const { return state->value_; }
    };

private:
    bool done_ = false;
    std::optional<std::any> value_;
    std::vector<std::coroutine_handle<>> waiters_;
};

class Route : public QWidget {
    Q_OBJECT
public:
    ~Route() override; // completes with none while still pending

    QString name() const { return name_; }
    QWidget *content() const { return content_; }
    RouteHost *host() const { return host_; }
    bool isPending() const { return !completion_->isDone(); }
    const std::shared_ptr<RouteCompletion> &completion() const { return completion_; }

    // Completes with value and closes; later pops do nothing.
    void pop(std::any value);
    // Completes with none and closes.
    void dismiss();
    // A pop that the route may refuse (a barrier click, the system's back action): pops with
    // none when the pop guard allows it, else hands the refusal to the guard.
    void maybePop();
    // allow() says whether a direct pop is allowed now; refused() runs when it is not.
    void setPopGuard(std::function<bool()> allow, std::function<void()> refused);

    // Lays the content out again (after a change that its size hint does not show).
    void relayout();

    // Route of widget: the nearest route that holds it, or nullptr.
    static Route *of(const QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Shift+Tab cycle inside the route.
    bool focusNextPrevChild(bool next) override;

private:
    friend class RouteHost;
    Route(RouteHost *host, QWidget *content, RouteOptions options);
    void close(int how); // a RouteHost::Leave
    void enter(); // fades in when the route fades
    void setOpacity(double opacity);

    QPointer<RouteHost> host_;
    QPointer<QWidget> content_;
    QString name_;
    RouteOptions options_;
    std::shared_ptr<RouteCompletion> completion_;
    std::function<bool()> allowPop_;
    std::function<void()> refusedPop_;
    QPointer<QWidget> returnFocus_;
    QPointer<QWidget> lastFocus_;
    bool closing_ = false;
    double opacity_ = 1.0;
    QPointer<KitAnimation> fade_;
};

class RouteHost : public QWidget {
    Q_OBJECT
public:
    explicit RouteHost(QWidget *parent = nullptr);
    ~RouteHost() override;

    // The nearest host above from (findAbove), or nullptr.
    static RouteHost *of(const QObject *from);

    // The bottom layer; the host owns it.
    void setPage(QWidget *page);
    QWidget *page() const { return page_; }

    // Puts content on a new top route; the route owns the content.
    Route *push(QWidget *content, RouteOptions options = {});
    // What is shown in place of content whose building threw; start-up installs the
    // application's own. Without one, the error's text.
    using ErrorViewBuilder = std::function<QWidget *(const std::exception_ptr &error, const QString &stackTrace)>;
    static void setErrorViewBuilder(ErrorViewBuilder builder);
    static QWidget *buildErrorView(const std::exception_ptr &error, const QString &stackTrace);
    // Builds the content and pushes it, or the error view when the building throws.
    Route *pushBuilt(const std::function<QWidget *()> &build, RouteOptions options = {});
    // The same for the bottom layer.
    void setPageBuilt(const std::function<QWidget *()> &build);
    // Puts content in place of old without reporting either (old completes with none).
    Route *replace(Route *old, QWidget *content, RouteOptions options = {});
    // Takes a route away, completing it with none.
    void remove(Route *route);

    QList<Route *> routes() const;
    Route *topRoute() const;

    // Floating content above the layers pushed so far (field strips); the host owns it.
    void insertOverlayEntry(QWidget *entry);

    // Pushes content on the nearest host above from and awaits the route's result. Nothing
    // here touches from after it resumes, so a caller deleted meanwhile is harmless.
    template <typename T>
    static QCoro::Task<std::optional<T>> open(QWidget *from, QWidget *content, RouteOptions options = {}) {
        RouteHost *host = of(from);
        if (!host) {
            delete content;
            co_return std::nullopt;
        }
        co_return co_await awaitResult<T>(host->push(content, std::move(options)));
    }

    template <typename T>
    static QCoro::Task<std::optional<T>> awaitResult(Route *route) {
        // A named awaiter: g++ 12 destroys a braced temporary of a co_await expression twice.
        RouteCompletion::Awaiter awaiter{route->completion()};
        const std::optional<std::any> result = co_await awaiter;
        co_return typedResult<T>(result);
    }

Q_SIGNALS:
    void routePushed(const QString &name);
    void routePopped(const QString &name);
    void routeRemoved(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class Route;
    enum class Leave { popped, removed, replaced };
    void leave(Route *route, Leave how);
    void guardFocus(QWidget *now);
    Route *makeRoute(QWidget *content, RouteOptions options);
    static void warnTypeMismatch();

    template <typename T>
    static std::optional<T> typedResult(const std::optional<std::any> &result) {
        if (!result) return std::nullopt;
        if (const T *value = std::any_cast<T>(&*result)) return *value;
        warnTypeMismatch();
        return std::nullopt;
    }

    QPointer<QWidget> page_;
    QList<QPointer<Route>> routes_;
    QList<QPointer<QWidget>> entries_;
};

// Moves the focus to the first widget inside scope that takes it from the keyboard (or scope
// itself); false when there is none.
bool focusFirstInside(QWidget *scope);

} // namespace palvik

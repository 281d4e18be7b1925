// Fading page routes.
#include "core/ui/global_fade_transition_page_route.h"

namespace palvik {

RouteOptions GlobalFadeTransitionPageRoute::options(QString name) {
    RouteOptions o;
    o.name = std::move(name);
    o.barrierDismissible = false;
    o.barrierColor = Qt::transparent;
    o.fadeMs = durationMs;
    o.place = [](const QRect &area, QWidget *) { return area; };
    return o;
}

Route *FadePageStack::showPage(QWidget *page, QString name) {
    auto o = GlobalFadeTransitionPageRoute::options(std::move(name));
    Route *top = topRoute();
    return top ? replace(top, page, std::move(o)) : push(page, std::move(o));
}

} // namespace palvik

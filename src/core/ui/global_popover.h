// GlobalPopover: content in a route of its own beside the widget that asked for it, on a chosen
// side, at least 220 wide; a click outside or Escape dismisses it with no value.
#pragma once

#include "core/ui/route_host.h"

#include <functional>

namespace palvik {

enum class PopoverDirection { top, bottom, left, right };

class GlobalPopover : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 220;
    static constexpr int padding = 16;

    // The padded frame around content.
    explicit GlobalPopover(QWidget *content, QWidget *parent = nullptr);

    // Pushes the popover on the host above anchor; builder makes the content with the popover
    // as its parent. The content closes it by popping its route (Route::of(content)).
    template <typename T>
    static QCoro::Task<std::optional<T>> show(QWidget *anchor, std::function<QWidget *(QWidget *popover)> builder,
                                              PopoverDirection direction = PopoverDirection::bottom) {
        Route *route = push(anchor, std::move(builder), direction);
        if (!route) co_return std::nullopt;
        co_return co_await RouteHost::awaitResult<T>(route);
    }
    static Route *push(QWidget *anchor, std::function<QWidget *(QWidget *popover)> builder,
                       PopoverDirection direction);

    // Where a popover of size goes beside anchorRect inside area.
    static QRect placeBeside(const QRect &anchorRect, QSize size, PopoverDirection direction, const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace palvik

// GtinCheckServiceImpl: the process-wide channel through which state holders ask for a product
// code check. One request is pending at a time and later ones share its answer; the most
// recently mounted handler opens the dialog and answers through provideResult.
#pragma once

#include "core/active_handler_list.h"
#include "core/ui/items_action/items_action_services.h"
#include "data/models/order/order_item.h"

#include <QObject>
#include <memory>

namespace palvik {

class GtinCheckServiceImpl final : public QObject, public GtinCheckService {
    Q_OBJECT
public:
    // Created on first use, never freed.
    static GtinCheckServiceImpl &instance();

    // Joins the pending request when there is one; answers none at once while no handler is
    // mounted, since nobody would ever answer it.
    QCoro::Task<std::optional<bool>> requestCheck(const OrderItem &orderItem) override;
    // Answers the pending request, if any, and clears it.
    void provideResult(std::optional<bool> result);
    bool hasPendingRequest() const { return pending_ != nullptr; }

    // Only the most recently mounted handler serves; unregistering hands the role back.
    void registerHandler(QObject *handler) { handlers_.add(handler); }
    void unregisterHandler(QObject *handler) { handlers_.remove(handler); }
    bool isActiveHandler(const QObject *handler) const { return handlers_.isActive(handler); }

Q_SIGNALS:
    // Delivered from the event loop, never inside requestCheck.
    void checkRequested(const palvik::OrderItem &orderItem);
    void answered();

private:
    GtinCheckServiceImpl() = default;
    void publish(OrderItem item);

    struct Pending {
        bool done = false;
        std::optional<bool> result;
    };
    std::shared_ptr<Pending> pending_;
    ActiveHandlerList handlers_;
};

} // namespace palvik

// The installed product-code check and serial number services.
#include "core/ui/items_action/items_action_services.h"

namespace palvik::ItemsActionServices {

namespace {
GtinCheckService *&gtin() {
    static GtinCheckService *service = nullptr;
    return service;
}
SerialnumberInputService *&serial() {
    static SerialnumberInputService *service = nullptr;
    return service;
}
HandlerWrapper &wrapper() {
    static HandlerWrapper w;
    return w;
}
} // namespace

void installGtinCheck(GtinCheckService *service) { gtin() = service; }
void installSerialnumberInput(SerialnumberInputService *service) { serial() = service; }
GtinCheckService *gtinCheck() { return gtin(); }
SerialnumberInputService *serialnumberInput() { return serial(); }
void installHandlerWrapper(HandlerWrapper w) { wrapper() = std::move(w); }
QWidget *wrapInHandlers(QWidget *content) { return wrapper() ? wrapper()(content) : content; }

} // namespace palvik::ItemsActionServices

// The product code check handler.
#include "features/gtin_check/gtin_check_handler.h"

#include "features/gtin_check/gtin_check_dialog.h"
#include "features/gtin_check/gtin_check_service.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

GtinCheckHandler::GtinCheckHandler(QWidget *child, QWidget *parent) : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("GtinCheckHandler"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    GtinCheckServiceImpl &service = GtinCheckServiceImpl::instance();
    service.registerHandler(this);
    connect(&service, &GtinCheckServiceImpl::checkRequested, this, [this](const OrderItem &item) {
        if (GtinCheckServiceImpl::instance().isActiveHandler(this)) serve(item);
    });
}

GtinCheckHandler::~GtinCheckHandler() { GtinCheckServiceImpl::instance().unregisterHandler(this); }

QCoro::Task<> GtinCheckHandler::serve(OrderItem item) {
    const std::optional<bool> result = co_await GtinCheckDialog::open(this, std::move(item));
    // Answered even when the handler went meanwhile: the caller is still waiting.
    GtinCheckServiceImpl::instance().provideResult(result);
}

} // namespace palvik

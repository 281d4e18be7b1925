// The product-code check and the serial number input that the items action dialogs ask for.
// The products feature installs its services at start-up; until then every request is
// answered as cancelled. Tests install fakes.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct OrderItem;

// A request for serial numbers of one line.
struct SerialnumberItem {
    QString productUid;
    std::optional<QString> orderItemUid;
    std::optional<QString> warehouseUid;
    std::optional<AvailabilityTypeENUM> availabilityType;
    // Hundredths; none when any number of serial numbers will do.
    std::optional<qint64> expectedQuantity;
    QStringList serialnumbers;
    bool operator==(const SerialnumberItem &) const = default;
};

struct SerialnumberInputResult {
    QStringList serialnumbers;
    std::optional<qint64> expectedQuantity;

    // At least one, and as many as expected when a quantity is expected.
    bool isValid() const {
        if (serialnumbers.isEmpty()) return false;
        return !expectedQuantity || qint64(serialnumbers.size()) * 100 == *expectedQuantity;
    }
    bool operator==(const SerialnumberInputResult &) const = default;
};

class GtinCheckService {
public:
    virtual ~GtinCheckService() = default;
    // True when the scanned or typed code matched, false when not, none when cancelled.
    virtual QCoro::Task<std::optional<bool>> requestCheck(const OrderItem &orderItem) = 0;
};

class SerialnumberInputService {
public:
    virtual ~SerialnumberInputService() = default;
    virtual QCoro::Task<SerialnumberInputResult> requestInput(const SerialnumberItem &item) = 0;
};

namespace ItemsActionServices {

// Not owned; nullptr uninstalls.
void installGtinCheck(GtinCheckService *service);
void installSerialnumberInput(SerialnumberInputService *service);
GtinCheckService *gtinCheck();
SerialnumberInputService *serialnumberInput();

// Wraps a dialog's content in the handlers that show the prompts over it (the check and serial
// number handlers of the products feature); the content itself while none is installed.
using HandlerWrapper = std::function<QWidget *(QWidget *content)>;
void installHandlerWrapper(HandlerWrapper wrapper);
QWidget *wrapInHandlers(QWidget *content);

} // namespace ItemsActionServices

} // namespace palvik

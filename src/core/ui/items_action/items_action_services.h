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

// What the single serial number dialog needs of a request for exactly one number.
struct SingleSerialnumberInputArgs {
    bool single = true;
    QString productUid;
    QString productName;
    int quantity = 1;
    AvailabilityTypeENUM availabilityType = AvailabilityTypeENUM::deliver;
    std::optional<QString> serialnumberToCompareWith;
    QStringList unavailableSerialnumbers;
    std::optional<QString> warehouseUid;
    std::optional<QString> unused;
    bool skipAvailabilityCheck = false;
    QString helperText;
    bool operator==(const SingleSerialnumberInputArgs &) const = default;
};

// A request for serial numbers of one line.
struct SerialnumberItem {
    // The order line's uid, or the product's where the caller has no line; tells two lines'
    // requests apart.
    QString itemUid;
    QString productUid;
    QString productName;
    // The store whose warehouse the multi dialog checks.
    QString storeUid;
    // None: the single dialog checks the device store's default warehouse.
    std::optional<QString> warehouseUid;
    AvailabilityTypeENUM availabilityType = AvailabilityTypeENUM::deliver;
    // Hundredths; none when any number of serial numbers will do.
    std::optional<qint64> expectedQuantity;
    QStringList serialnumbers;
    bool skipAvailabilityCheck = false;
    // The numbers the line is known to carry; the single dialog accepts only the first.
    QStringList expectedSerialnumbers;
    // Shown under the single dialog's field.
    QString helperText;
    bool operator==(const SerialnumberItem &) const = default;

    static SerialnumberItem fromOrderItem(const OrderItem &orderItem, AvailabilityTypeENUM availabilityType,
                                          std::optional<qint64> expectedQuantity, bool skipAvailabilityCheck,
                                          QString storeUid, std::optional<QString> warehouseUid);
    // The warehouse is replaced only when one is given.
    SerialnumberItem copyWith(QStringList serialnumbers, std::optional<QString> warehouseUid = std::nullopt) const;
    bool isSingleSerialnumberExpected() const { return expectedQuantity == 100; }
    SingleSerialnumberInputArgs toSingleSerialnumberInputArgs() const;
};

// The request as it came back: with the numbers entered, or unchanged when dismissed.
struct SerialnumberInputResult {
    SerialnumberItem item;

    // At least one, and with an expected quantity exactly that many whole pieces.
    bool isValid() const {
        const qint64 count = item.serialnumbers.size();
        if (count == 0) return false;
        return !item.expectedQuantity || count == *item.expectedQuantity / 100;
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

// GlobalNotificationStateChipWidget: the state of a sent SMS or e-mail in its colours; a message
// still in progress with an error from the backend reads "Delivery uncertain".
#pragma once

#include "core/ui/global_chip_widget.h"
#include "data/models/enums/customers_enums.h"

#include <optional>

class QLabel;

namespace palvik {

struct NotificationStateChipLook {
    QString text;
    QColor background;
    QColor foreground;
    bool operator==(const NotificationStateChipLook &) const = default;
};

class GlobalNotificationStateChipWidget : public GlobalChipWidget {
    Q_OBJECT
public:
    explicit GlobalNotificationStateChipWidget(NotificationStateENUM state,
                                               std::optional<QString> errorText = {},
                                               QWidget *parent = nullptr);
    static NotificationStateChipLook lookFor(NotificationStateENUM state,
                                             const std::optional<QString> &errorText);
    QLabel *label() const;
};

} // namespace palvik

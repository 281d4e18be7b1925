// GlobalOrderDeviationChipWidget: the amber chip that marks an order deviation.
#pragma once

#include "core/ui/global_chip_widget.h"

#include <QString>
#include <optional>

class QLabel;

namespace palvik {

class GlobalOrderDeviationChipWidget : public GlobalChipWidget {
    Q_OBJECT
public:
    // "Deviation" without a text.
    explicit GlobalOrderDeviationChipWidget(const std::optional<QString> &text = {},
                                            bool showWarningIcon = false, QWidget *parent = nullptr);
    QLabel *textLabel() const { return text_; }
    // The warning icon, or nullptr.
    QLabel *warningIcon() const { return icon_; }

private:
    GlobalOrderDeviationChipWidget(QWidget *content, QWidget *parent);
    QLabel *text_ = nullptr;
    QLabel *icon_ = nullptr;
};

} // namespace palvik

// GlobalVatFreeChipWidget: the blue "VAT Free Sale" chip of the open sale, with a close button
// while the sale may still drop it.
#pragma once

#include "core/ui/global_chip_widget.h"

#include <functional>

class QAbstractButton;
class QLabel;

namespace palvik {

class GlobalVatFreeChipWidget : public GlobalChipWidget {
    Q_OBJECT
public:
    // The close button shows only when removable and onRemove is given.
    explicit GlobalVatFreeChipWidget(std::function<void()> onRemove = {}, bool removable = false,
                                     QWidget *parent = nullptr);
    QLabel *label() const { return label_; }
    QAbstractButton *removeButton() const { return remove_; }

private:
    QLabel *label_ = nullptr;
    QAbstractButton *remove_ = nullptr;
};

} // namespace palvik

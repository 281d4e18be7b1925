// GlobalInterStoreConnectionInfoWidget: the blue box that names the order linked to this one in
// another store; a click copies the linked order's number. GlobalInterStoreIconWidget: the
// icon that marks such orders in lists.
#pragma once

#include "core/ui/global_pressable.h"
#include "data/models/enums/products_enums.h"

#include <QLabel>

namespace palvik {

class GlobalInterStoreIconWidget : public QLabel {
    Q_OBJECT
public:
    static constexpr char32_t symbol = 0xE8D4; // two opposed arrows
    explicit GlobalInterStoreIconWidget(QWidget *parent = nullptr);
};

class GlobalInterStoreConnectionInfoWidget : public GlobalPressable {
    Q_OBJECT
public:
    GlobalInterStoreConnectionInfoWidget(GlobalInterStoreConnectionInfoShownOnENUM shownOn,
                                         QString orderNumber, QString storeName, QWidget *parent = nullptr);
    QLabel *textLabel() const { return text_; }

protected:
    // The box inside draws everything.
    void paintEvent(QPaintEvent *) override {}

private:
    QString orderNumber_;
    QLabel *text_;
};

} // namespace palvik

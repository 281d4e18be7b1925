// Filled boxes: GlobalContentBoxWidget (a rounded fill around one child) and
// GlobalInfoMessagesBoxWidget (short messages, "- " each, in an information or error box; no
// messages, no space).
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace palvik {

struct GlobalContentBoxArgs {
    // The light outline colour when none.
    std::optional<QColor> color;
    int borderRadius = 6;
    // Square bottom corners, for a box that continues into what lies below.
    bool squareBottom = false;
    // Padding 4 instead of 14.
    bool dense = false;
    QWidget *child = nullptr;
};

class GlobalContentBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalContentBoxWidget(GlobalContentBoxArgs args, QWidget *parent = nullptr);
    QColor fillColor() const;
    QWidget *child() const { return args_.child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalContentBoxArgs args_;
};

class GlobalInfoMessagesBoxWidget : public QWidget {
    Q_OBJECT
public:
    GlobalInfoMessagesBoxWidget(const QStringList &messages, GlobalInfoMessagesBoxTypeENUM type,
                                QWidget *parent = nullptr);
};

} // namespace palvik

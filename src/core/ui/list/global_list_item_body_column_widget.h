// The column views of list rows and their headers: GlobalListItemBodyColumnWidget places one
// child by a fixed width, a flex share or its natural size; GlobalTouchListItemBodyColumnsWidget
// lays such columns side by side. A header and its rows made from the same ListColumnConfig
// line up.
#pragma once

#include "core/app_paging.h"

#include <QList>
#include <QWidget>
#include <optional>

namespace palvik {

struct GlobalListItemBodyColumnArgs {
    QWidget *child = nullptr;
    std::optional<int> fixedWidth;
    std::optional<int> flex;
    Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft;
};

class GlobalListItemBodyColumnWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemBodyColumnWidget(GlobalListItemBodyColumnArgs args, QWidget *parent = nullptr);
    // The child placed by the config's layout.
    static GlobalListItemBodyColumnWidget *of(const ListColumnConfig &config, QWidget *child);

    QWidget *child() const { return args_.child; }

private:
    GlobalListItemBodyColumnArgs args_;
};

class GlobalTouchListItemBodyColumnsWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 16;
    // Takes the columns; 16 between neighbours unless noGaps.
    explicit GlobalTouchListItemBodyColumnsWidget(QList<QWidget *> columns, bool noGaps = false,
                                                  QWidget *parent = nullptr);

    const QList<QWidget *> &columns() const { return columns_; }

private:
    QList<QWidget *> columns_;
};

} // namespace palvik

// GlobalListHeaderWidget: the column labels above a list of rows, lined up with the rows'
// bodies: the optional select-all box, the columns, and room for the same actions as the rows.
#pragma once

#include "core/ui/list/global_list_item_action.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace palvik {

class GlobalTouchListItemBodyColumnsWidget;

struct GlobalListHeaderArgs {
    bool showSelectAll = false;
    // Required; taken by the header.
    GlobalTouchListItemBodyColumnsWidget *columns = nullptr;
    // Only their width is used: invisible copies of their buttons keep the rows' room.
    std::vector<GlobalListItemAction> actions;
    std::function<void()> onSelectAllToggle;
    bool allSelected = false;
    // The box invisible, its room kept.
    bool selectAllHidden = false;
    int actionsGap = 20;
};

class GlobalListHeaderWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListHeaderWidget(GlobalListHeaderArgs args, QWidget *parent = nullptr);

    QWidget *selectAllBox() const { return box_; }
    GlobalTouchListItemBodyColumnsWidget *columns() const { return args_.columns; }
    void setAllSelected(bool allSelected);

private:
    GlobalListHeaderArgs args_;
    QWidget *box_ = nullptr;
};

} // namespace palvik

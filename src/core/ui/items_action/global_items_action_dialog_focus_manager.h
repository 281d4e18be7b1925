// GlobalItemsActionDialogFocusManager: the focus nodes of an items action dialog (one per
// unfinished line, the hide-finished box, the first selected action and the right-side
// section), the line that has the focus, and where the focus goes after a line is marked.
#pragma once

#include "core/ui/items_action/global_items_action_dialog_cubit.h"

#include <QObject>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace palvik {

class FocusNode;

enum class GlobalItemsActionDialogFocusType { none, itemRowSelected, itemRowUnselected };

struct GlobalItemsActionDialogFocusItem {
    GlobalItemsActionDialogFocusType type = GlobalItemsActionDialogFocusType::none;
    std::shared_ptr<const GlobalItemsActionLine> item;
};

class GlobalItemsActionDialogFocusManager : public QObject {
    Q_OBJECT
public:
    using Lines = std::vector<std::shared_ptr<const GlobalItemsActionLine>>;

    explicit GlobalItemsActionDialogFocusManager(bool hasRightSideSection = false, QObject *parent = nullptr);
    ~GlobalItemsActionDialogFocusManager() override;

    // Once per manager: the section nodes, one node per line in order, then focusFirstItem().
    virtual void init(const Lines &lines);
    // Nodes of lines that left are disposed, new lines get one appended, the rest stay.
    virtual void updateItems(const Lines &lines);
    // After the next frame the first line's node asks for the focus; nothing without lines.
    void focusFirstItem();
    FocusNode *getItemFocusNode(const QString &uid) const;
    bool isAnyItemsFocused() const;
    const std::vector<std::pair<QString, FocusNode *>> &itemFocusNodes() const { return nodes_; }

    void onItemFocused(std::shared_ptr<const GlobalItemsActionLine> line);
    void onNoneFocused();
    // After a line was marked: to the actions (20 ms later) when it was the last one to mark,
    // else down to the next line or field.
    virtual void onFocusNext(QWidget *context);

    bool hasRightSideSection() const { return hasRightSideSection_; }
    const GlobalItemsActionDialogFocusItem &focusedItem() const { return focusedItem_; }
    FocusNode *hideFinishedFocusNode() const { return hideFinished_; }
    FocusNode *selectedActionInitialFocusNode() const { return selectedAction_; }
    FocusNode *rightSideSectionInitialFocusNode() const { return rightSide_; }

Q_SIGNALS:
    void changed();

private:
    FocusNode *makeItemNode(const QString &uid);

    bool hasRightSideSection_ = false;
    GlobalItemsActionDialogFocusItem focusedItem_;
    FocusNode *hideFinished_ = nullptr;
    FocusNode *selectedAction_ = nullptr;
    FocusNode *rightSide_ = nullptr;
    std::vector<std::pair<QString, FocusNode *>> nodes_;
};

} // namespace palvik

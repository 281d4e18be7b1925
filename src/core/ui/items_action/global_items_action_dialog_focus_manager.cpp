// The focus manager of the items action dialog.
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"

#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace palvik {

GlobalItemsActionDialogFocusManager::GlobalItemsActionDialogFocusManager(bool hasRightSideSection,
                                                                         QObject *parent)
    : QObject(parent), hasRightSideSection_(hasRightSideSection) {}

GlobalItemsActionDialogFocusManager::~GlobalItemsActionDialogFocusManager() {
    for (auto &[uid, node] : nodes_) {
        node->attach(nullptr);
        delete node;
    }
}

FocusNode *GlobalItemsActionDialogFocusManager::makeItemNode(const QString &uid) {
    auto *node = new FocusNode(this);
    node->setObjectName(uid + QStringLiteral(" item focus"));
    return node;
}

void GlobalItemsActionDialogFocusManager::init(const Lines &lines) {
    focusedItem_ = {GlobalItemsActionDialogFocusType::itemRowUnselected, nullptr};
    hideFinished_ = new FocusNode(this);
    selectedAction_ = new FocusNode(this);
    rightSide_ = new FocusNode(this);
    for (const auto &line : lines)
        nodes_.emplace_back(line->itemUid(), makeItemNode(line->itemUid()));
    focusFirstItem();
}

void GlobalItemsActionDialogFocusManager::updateItems(const Lines &lines) {
    QSet<QString> uids;
    for (const auto &line : lines)
        uids.insert(line->itemUid());
    for (auto it = nodes_.begin(); it != nodes_.end();) {
        if (uids.contains(it->first)) {
            ++it;
            continue;
        }
        it->second->attach(nullptr);
        delete it->second;
        it = nodes_.erase(it);
    }
    for (const auto &line : lines)
        if (!getItemFocusNode(line->itemUid()))
            nodes_.emplace_back(line->itemUid(), makeItemNode(line->itemUid()));
}

void GlobalItemsActionDialogFocusManager::focusFirstItem() {
    if (nodes_.empty()) return;
    QPointer<FocusNode> first(nodes_.front().second);
    // The rows are attached once the first frame has been laid out.
    QMetaObject::invokeMethod(
        this,
        [first] {
            if (first) first->requestFocus();
        },
        Qt::QueuedConnection);
}

FocusNode *GlobalItemsActionDialogFocusManager::getItemFocusNode(const QString &uid) const {
    for (const auto &[u, node] : nodes_)
        if (u == uid) return node;
    return nullptr;
}

bool GlobalItemsActionDialogFocusManager::isAnyItemsFocused() const {
    for (const auto &[u, node] : nodes_)
        if (node->hasFocus()) return true;
    return false;
}

void GlobalItemsActionDialogFocusManager::onItemFocused(std::shared_ptr<const GlobalItemsActionLine> line) {
    const auto type = line && line->isSelected() ? GlobalItemsActionDialogFocusType::itemRowSelected
                                                 : GlobalItemsActionDialogFocusType::itemRowUnselected;
    focusedItem_ = {type, std::move(line)};
    Q_EMIT changed();
}

void GlobalItemsActionDialogFocusManager::onNoneFocused() {
    focusedItem_ = {GlobalItemsActionDialogFocusType::none, nullptr};
    Q_EMIT changed();
}

void GlobalItemsActionDialogFocusManager::onFocusNext(QWidget *context) {
    GlobalItemsActionDialogCubitCore *cubit = GlobalItemsActionDialogCubitCore::of(context);
    const auto &line = focusedItem_.item;
    const bool toActions =
        cubit && cubit->isAnySelected() &&
        (!line || (cubit->isLastSelectableLine(*line) && !line->requiresAdditionalInformation()));
    if (toActions) {
        // The actions are shown from the first selection on; they are in place by then.
        (hasRightSideSection_ ? rightSide_ : selectedAction_)->requestFocusDelayed(20);
        return;
    }
    QWidget *from = QApplication::focusWidget();
    if (!from) from = context;
    if (from) moveFocusInDirection(from, FocusDirection::down);
}

} // namespace palvik

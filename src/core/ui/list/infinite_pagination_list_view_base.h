// InfinitePaginationListViewBase: the parts of the paginated list view that do not depend on the
// item type: the rows above and below the list, the focus chain upwards, the hints of the item
// keys and the key bindings.
#pragma once

#include "core/cubit.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/list/infinite_pagination_list_data.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalTextFieldSearchWidget;

namespace infinite_pagination_view {
// The "Mark" (Space) and "Mark all" (Ctrl+A) hint chips.
QWidget *markHint();
QWidget *markAllHint();
} // namespace infinite_pagination_view

// The parts of the view that do not depend on the item type.
class InfinitePaginationListViewBase : public QWidget {
    Q_OBJECT
public:
    // The nearest list view above widget (or widget itself); null when there is none.
    static InfinitePaginationListViewBase *of(QWidget *widget);

    // The search again; the selection stays. Screens call it after changing items.
    virtual void refreshResults() = 0;
    virtual CubitBase *stateHolder() const = 0;

    GlobalTextFieldSearchWidget *searchField() const { return searchField_; }
    // Null while no filter button shows.
    QWidget *filterButton() const { return filterButton_; }
    // Null while no toolbar shows.
    QWidget *selectionToolbar() const { return toolbar_; }
    QWidget *listHeader() const { return listHeader_; }
    QLabel *foundLine() const { return foundLine_; }
    // Null while the hints row does not show.
    QWidget *hintsRow() const { return hints_; }
    bool isFocusInsideList() const { return focusInsideList_; }

    // Stops following the application's focus first: deleting a focused row moves the focus
    // while the view's own members are gone.
    ~InfinitePaginationListViewBase() override;

protected:
    explicit InfinitePaginationListViewBase(QWidget *parent);

    // The top row: the filter slot, the search field (unless hidden) and the actions slot.
    void buildTopRow(const InfinitePaginationSearchData &search, bool autofocus, const QString &initialText,
                     std::function<void(const QString &)> onChanged, std::function<void()> onCleared,
                     std::function<void(const QString &)> onSubmitted);
    void setFilterButton(bool shown, qint64 activeCount, std::function<void()> onPressed);
    void setActions(const QList<QWidget *> &actions);
    // The toolbar: the actions, each followed by 16, then 20 and the "Show marked (n)" switch;
    // no actions factory, no toolbar. Made anew when its look changes or when forced.
    void setToolbar(std::function<QList<QWidget *>()> actions, qint64 markedCount, bool onlyMarked,
                    std::function<void()> onToggle, bool force);
    void setListHeader(QWidget *header, std::function<void()> onArrowUp);
    void setFoundLine(const std::optional<QString> &itemsLabel, qint64 totalCount);
    void setBody(QWidget *body);
    void setFooter(QWidget *footer);
    // Hints in the row's order; shown (reversed) while the focus is inside the list.
    void setHintsFactory(std::function<QList<QWidget *>()> hints);
    void setBindings(ShortcutBindings bindings);

    // Arrow Up above the list header: the toolbar's first action, a step up, or the search field.
    void focusAboveListHeader(bool toolbarTakesFocus, bool searchFieldHidden);
    // Arrow Up on the first item: the list header's first focus stop, else as above.
    void focusAboveFirstItem(bool toolbarTakesFocus, bool searchFieldHidden);

private:
    void onFocusChanged(QWidget *now);
    void refreshHints();

    QVBoxLayout *column_;
    QHBoxLayout *topRow_ = nullptr;
    QHBoxLayout *filterSlot_ = nullptr;
    QHBoxLayout *actionsSlot_ = nullptr;
    QVBoxLayout *toolbarSlot_ = nullptr;
    QVBoxLayout *listHeaderSlot_ = nullptr;
    QVBoxLayout *foundSlot_ = nullptr;
    QVBoxLayout *bodySlot_ = nullptr;
    QVBoxLayout *footerSlot_ = nullptr;
    QVBoxLayout *hintsSlot_ = nullptr;
    QWidget *bodyWidget_ = nullptr;
    GlobalTextFieldSearchWidget *searchField_ = nullptr;
    QPointer<QWidget> filterButton_;
    std::optional<std::pair<bool, qint64>> filterLook_;
    QList<QPointer<QWidget>> actions_;
    QPointer<QWidget> toolbar_;
    std::optional<std::tuple<qint64, bool, bool>> toolbarLook_;
    QWidget *listHeader_ = nullptr;
    QLabel *foundLine_ = nullptr;
    std::optional<qint64> foundTotal_;
    QPointer<QWidget> hints_;
    std::function<QList<QWidget *>()> hintsFactory_;
    QPointer<GlobalCallbackShortcuts> bindings_;
    bool focusInsideList_ = false;
    int compactGap_ = 20;
};

} // namespace palvik

// What a screen gives the paginated list view: the search field's settings, the look of one item
// and of the items header, the selection toolbar's actions and keys, and the columns of lists
// made of rows.
#pragma once

#include "core/app_paging.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "shortcuts.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace palvik {

struct InfinitePaginationSearchData {
    // Default: "Search".
    std::optional<QString> hintText;
    // Given or not, it decides whether the filter button exists and what Ctrl+F does.
    std::function<void(QWidget *context)> onFilter;
    // Enter in the search field.
    std::function<void(QWidget *context, const QString &text)> onSubmitted;
    bool hideSearchField = false;
    // The gap after the filter button is 8 instead of 20.
    bool compact = false;
    // Emptying the field, or cutting it to one character, returns the search to its start.
    bool resetOnEmptySearch = false;
    // Left with the cursor at the start of the field, instead of moving the focus left.
    std::function<void()> onLeftArrowAtStart;
};

template <typename T> struct InfinitePaginationItemBuilderData {
    T item;
    int index = 0;
    bool isSelected = false;
    // The search again, the selection kept.
    std::function<void()> refresh;

    InfinitePaginationItemBuilderData copyWith(T other) const {
        InfinitePaginationItemBuilderData data = *this;
        data.item = std::move(other);
        return data;
    }
};

template <typename T> struct InfinitePaginationItemData {
    // Above the items while some are loaded: (context, all selected, toggle all).
    std::function<QWidget *(QWidget *context, bool allSelected, std::function<void()> toggleAll)> headerBuilder;
    std::function<QWidget *(QWidget *context, const InfinitePaginationItemBuilderData<T> &data)> itemBuilder;
    // Made anew whenever the hints row shows.
    std::function<QList<GlobalShortcutHintTextWidget *>()> shortcutHints;
};

template <typename C> struct InfinitePaginationActionBuilderData {
    C *cubit = nullptr;
    typename C::State state;
};

template <typename C> struct InfinitePaginationItemSelectionData {
    // Ctrl+A is not bound and "Mark all" is not hinted.
    bool disableSelectAll = false;
    // The views of the selection toolbar; without it there is no toolbar and no "Mark" hint.
    std::function<QList<QWidget *>(QWidget *context, const InfinitePaginationActionBuilderData<C> &data)> actionsBuilder;
    // Keys that apply while the toolbar shows.
    std::function<ShortcutBindings(QWidget *context, C *cubit, const typename C::State &state)> shortcutsBuilder;
};

// A cell placed by a column's config: a share of the free width (flex) or a fixed width, with
// the content aligned inside. Takes content.
QWidget *listColumnCell(QWidget *content, const ListColumnConfig &config);

// One column of a list made of rows: the header and the rows build their cells from the same
// config, so they line up.
template <typename T> struct InfinitePaginationSearchColumn {
    std::optional<QString> label;
    ListColumnConfig config;
    std::function<QWidget *(QWidget *context, const InfinitePaginationItemBuilderData<T> &data)> cellBuilder;

    QWidget *toHeaderColumnWidget() const;
    QWidget *toBodyColumnWidget(QWidget *context, const InfinitePaginationItemBuilderData<T> &data) const {
        return listColumnCell(cellBuilder(context, data), config);
    }
};

// The header cell's text label.
QWidget *listColumnHeaderLabel(const QString &text);

template <typename T> QWidget *InfinitePaginationSearchColumn<T>::toHeaderColumnWidget() const {
    return listColumnCell(listColumnHeaderLabel(label.value_or(QString())), config);
}

} // namespace palvik

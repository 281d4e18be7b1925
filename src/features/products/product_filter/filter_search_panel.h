// FilterSearchPanel: the shell of the searchable panels of the store product filter: one
// expansion panel whose header shows the title and the active count, and whose body is a search
// field over the owner's content. Each visit to the field starts a new search (its text is
// cleared on focus).
#pragma once

#include "core/ui/global_filter_list_item.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalExpansionPanelList;
class GlobalTextFieldSearchWidget;

struct FilterSearchPanelArgs {
    QString title;
    QString searchHint;
    std::function<void()> onToggle;
    std::function<void(const QString &)> onSearchTextChanged;
};

class FilterSearchPanel : public QWidget {
    Q_OBJECT
public:
    // Takes content.
    FilterSearchPanel(FilterSearchPanelArgs args, QWidget *content, qint64 activeCount, bool expanded,
                      QWidget *parent = nullptr);

    void setActiveCount(qint64 count);
    void setExpanded(bool expanded);
    // The content grew or shrank: the open body takes its new height.
    void refreshBody();

    bool isExpanded() const { return expanded_; }
    GlobalFilterListItem *header() const { return header_; }
    GlobalTextFieldSearchWidget *searchField() const { return field_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void applyBodyHeight();

    FilterSearchPanelArgs args_;
    qint64 activeCount_;
    bool expanded_;
    bool restoringFocus_ = false;
    QWidget *body_;
    GlobalTextFieldSearchWidget *field_;
    GlobalExpansionPanelList *panels_ = nullptr;
    QPointer<GlobalFilterListItem> header_;
};

} // namespace palvik

// FilterEntryPanelWidget: the one expandable panel of a filter panel's entry: the filter entry
// header (title, count bubble, arrow keys) over a body that the entry makes anew at every
// rebuild. Which panels are open lives here and survives the rebuilds.
#pragma once

#include <QList>
#include <QWidget>

namespace palvik {

class GlobalExpansionPanelList;
class GlobalFilterListItem;

class FilterEntryPanelWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelIndex = 0;

    const QList<int> &expandedPanels() const { return expandedPanels_; }
    bool isExpanded() const { return expandedPanels_.contains(panelIndex); }
    GlobalFilterListItem *header() const { return header_; }

protected:
    explicit FilterEntryPanelWidget(QWidget *parent = nullptr);

    // Builds the entry anew; also called after the header opened or closed the panel.
    virtual void rebuild() = 0;
    // Puts up the panel with this header and body (the panel takes it). Autofocus applies to
    // the first panel only.
    void showPanel(const QString &title, qint64 activeCount, bool autofocus, QWidget *body);
    void setExpanded(bool expanded);
    bool headerHasFocus() const;
    // Gives target the focus once the layout has shown it (new rows show after the rebuild).
    void focusWhenShown(QWidget *target);

private:
    GlobalExpansionPanelList *panels_ = nullptr;
    QList<int> expandedPanels_;
    GlobalFilterListItem *header_ = nullptr;
};

} // namespace palvik

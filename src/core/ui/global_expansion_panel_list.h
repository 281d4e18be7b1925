// GlobalExpansionPanelList: a sheet of panels that open and close, each with a header made by
// its owner and a body that cross-fades in and out over 200 ms. Whether a panel is open is
// always the panel's isExpanded: the owner keeps the open panels and hands the list its new
// panels (setChildren), and the list animates the panels whose state changed.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

namespace palvik {

struct GlobalExpansionPanel {
    // Gets the open/close arrow (the header takes it), a toggle and whether the panel is open.
    std::function<QWidget *(QWidget *arrow, std::function<void()> toggle, bool isExpanded)> headerBuilder;
    // The list takes it.
    QWidget *body = nullptr;
    bool isExpanded = false;
};

class GlobalExpansionPanelList : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 fadeMs = 200;
    static constexpr int gapHeight = 16;
    static constexpr int headerMinHeight = 48;

    // expansionCallback gets the panel's index and its current state (the owner flips it).
    GlobalExpansionPanelList(QList<GlobalExpansionPanel> children,
                             std::function<void(int index, bool isExpanded)> expansionCallback,
                             QWidget *parent = nullptr);

    // Builds the sheet anew from the owner's panels; bodies of panels whose state changed
    // since the last build cross-fade to the new state.
    void setChildren(QList<GlobalExpansionPanel> children);

    // The sheet's elements from top to bottom with their keys: panel i has 2i, the gap before
    // it 2i - 1, the gap after it 2i + 1.
    struct Element {
        bool isGap = false;
        int key = 0;
        QWidget *widget = nullptr;
    };
    const QList<Element> &elements() const { return elements_; }
    // The body slot of panel index (its height follows the cross-fade).
    QWidget *bodySlot(int index) const;

private:
    void build();

    QList<GlobalExpansionPanel> children_;
    QList<bool> previous_;
    std::function<void(int, bool)> expansionCallback_;
    QList<Element> elements_;
    QList<QWidget *> bodySlots_;
};

} // namespace palvik

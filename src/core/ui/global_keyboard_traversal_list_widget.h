// GlobalKeyboardTraversalListWidget: a short column of elements (the buttons of a choice dialog,
// options, fields) in a focus area of its own, where Arrow Down and Up move between them.
#pragma once

#include <QList>
#include <QWidget>

namespace palvik {

struct GlobalKeyboardTraversalListConfig {
    enum class MainAxisSize { min, max };
    enum class CrossAxisAlignment { center, stretch };

    // Space below every element but the last.
    int gap = 0;
    MainAxisSize mainAxisSize = MainAxisSize::max;
    CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
};

class GlobalKeyboardTraversalListWidget : public QWidget {
    Q_OBJECT
public:
    // Takes the children, in order; Arrow Down and Up go to the next and previous focus stop
    // of the list in tab order, wrapping around at the ends.
    GlobalKeyboardTraversalListWidget(QList<QWidget *> children,
                                      GlobalKeyboardTraversalListConfig config = {},
                                      QWidget *parent = nullptr);
};

} // namespace palvik

// The column of the keyboard traversal list.
#include "core/ui/global_keyboard_traversal_list_widget.h"

#include "core/focus/focus_search.h"
#include "core/ui/global_keyboard_handler_widget.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalKeyboardHandlerConfig::KeyDown moveInOrder(bool forward) {
    return [forward] {
        if (QWidget *focused = QApplication::focusWidget()) moveFocusInOrder(focused, forward);
        return KeyResult::handled;
    };
}

} // namespace

GlobalKeyboardTraversalListWidget::GlobalKeyboardTraversalListWidget(QList<QWidget *> children,
                                                                     GlobalKeyboardTraversalListConfig config,
                                                                     QWidget *parent)
    : QWidget(parent) {
    using Config = GlobalKeyboardTraversalListConfig;
    setFocusArea(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const Qt::Alignment alignment =
        config.crossAxisAlignment == Config::CrossAxisAlignment::center ? Qt::AlignHCenter : Qt::Alignment();
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (i > 0) layout->addSpacing(config.gap);
        auto *item = new GlobalKeyboardHandlerWidget(
            children.at(i),
            {.onArrowUpPressedDown = moveInOrder(false), .onArrowDownPressedDown = moveInOrder(true)}, this);
        layout->addWidget(item, 0, alignment);
    }
    if (config.mainAxisSize == Config::MainAxisSize::max) {
        layout->addStretch(1);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
}

} // namespace palvik

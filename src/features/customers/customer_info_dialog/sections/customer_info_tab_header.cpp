// The list tabs' title row and its key hand-offs.
#include "features/customers/customer_info_dialog/sections/customer_info_tab_header.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/text_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

CustomerInfoTabHeader::CustomerInfoTabHeader(CustomerInfoTabHeaderArgs args, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customerInfoTabHeader"));
    const TextTheme &text = currentTextTheme();
    const ColorTheme &colors = currentColorTheme();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 20);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row);

    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    title_ = plainLabel(args.title, text.titleLarge.withColor(colors.mainText));
    title_->setObjectName(QStringLiteral("customerInfoTabHeaderTitle"));
    title_->setWordWrap(true);
    titles->addWidget(title_);
    if (args.subtitle) {
        titles->addSpacing(4);
        subtitle_ = plainLabel(*args.subtitle, text.bodyMedium.withColor(colors.secondaryText));
        subtitle_->setObjectName(QStringLiteral("customerInfoTabHeaderSubtitle"));
        subtitle_->setWordWrap(true);
        titles->addWidget(subtitle_);
    }
    row->addLayout(titles, 1);
    row->addSpacing(20);

    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("customerInfoTabHeaderActions"));
    auto *actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    for (QWidget *action : args.actions)
        if (action) actionRow->addWidget(action);
    row->addWidget(actions_, 0, Qt::AlignVCenter);

    KeyRouter &keys = KeyRouter::instance();
    if (args.onArrowLeft) {
        keys.bind(actions_, {Qt::Key_Left}, [left = std::move(args.onArrowLeft)] {
            const auto call = left; // the tab may go with the hand-off
            call();
            return KeyResult::handled;
        });
    }
    if (args.arrowDownFocusNode) {
        keys.bind(actions_, {Qt::Key_Down}, [node = args.arrowDownFocusNode] {
            if (!node) return KeyResult::ignored;
            node->requestFocus();
            return KeyResult::handled;
        });
    }
}

} // namespace palvik

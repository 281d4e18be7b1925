// The represented-store note.
#include "features/customers/customer_info_dialog/sections/customer_represented_store_note.h"

#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

namespace {
// The inter-store colours.
const QColor darkBlue(0xFF001B9F);
const QColor lightBlue(0xFFE5E9FC);
} // namespace

CustomerRepresentedStoreNote::CustomerRepresentedStoreNote(const QString &text, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customerRepresentedStoreNote"));
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlobalInterStoreIconWidget, 0, Qt::AlignVCenter);
    text_ = plainLabel(text, currentTextTheme().bodyMedium.withColor(darkBlue));
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->addWidget(new GlobalContentBoxWidget({.color = lightBlue, .child = content}));
}

} // namespace palvik

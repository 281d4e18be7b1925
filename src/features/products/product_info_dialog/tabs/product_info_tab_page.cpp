// The small pieces the product information pages are built of.
#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include "core/ui/global_scroll_shadow_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

QLabel *productInfoText(const QString &text, bool selectable) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget *productInfoCentredText(const QString &text, std::optional<int> height) {
    auto *box = new QWidget;
    if (height) box->setFixedHeight(*height);
    auto *column = new QVBoxLayout(box);
    QLabel *label = productInfoText(text);
    label->setObjectName(QStringLiteral("productInfoEmptyText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label, 1, Qt::AlignCenter);
    return box;
}

QWidget *productInfoTextCell(const QString &text, Qt::Alignment alignment, bool selectable) {
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(8, 0, 8, 0);
    QLabel *label = productInfoText(text, selectable);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return cell;
}

QWidget *productInfoScrollColumn(const QList<QWidget *> &parts, int sideMargin) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(sideMargin, 20, sideMargin, 20);
    column->setSpacing(0);
    for (QWidget *part : parts) column->addWidget(part);
    column->addStretch(1);
    return new GlobalSingleChildScrollViewWidget(content, {.axis = Qt::Vertical, .showShadows = true, .padding = {}});
}

} // namespace palvik

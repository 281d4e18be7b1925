// The "on order" chip of product rows.
#include "core/ui/global_on_order_chip_widget.h"

#include "core/ui/global_chip_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

GlobalOnOrderChipWidget::GlobalOnOrderChipWidget(std::function<qint64()> wholeUnits, QColor background,
                                                 QColor foreground, QWidget *parent)
    : QWidget(parent), wholeUnits_(std::move(wholeUnits)) {
    setObjectName(QStringLiteral("onOrderChip"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("onOrderCount"));
    count_->setTextFormat(Qt::PlainText);
    QFont bold = count_->font();
    bold.setBold(true);
    count_->setFont(bold);
    auto *text = new QLabel(AppLocalizations::current().onOrder().toLower());
    text->setObjectName(QStringLiteral("onOrderText"));
    text->setTextFormat(Qt::PlainText);
    for (QLabel *l : {count_, text}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, foreground);
        l->setPalette(p);
    }
    row->addWidget(count_);
    row->addWidget(text);
    layout->addWidget(
        new GlobalChipWidget({.backgroundColor = background, .foregroundColor = foreground, .child = content, .dense = true}));
    refresh();
}

void GlobalOnOrderChipWidget::refresh() {
    const qint64 units = wholeUnits_ ? wholeUnits_() : 0;
    count_->setText(QString::number(units) + u'x');
    // Never shown on its own before it is placed in its row.
    if (units < 1) hide();
    else if (parentWidget()) show();
}

QString GlobalOnOrderChipWidget::countText() const { return count_->text(); }

} // namespace palvik

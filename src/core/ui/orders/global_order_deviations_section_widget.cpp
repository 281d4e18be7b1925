// The deviations and order handlings sections.
#include "core/ui/orders/global_order_deviations_section_widget.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/orders/global_order_deviation_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {
namespace {

QVBoxLayout *outerLayout(QWidget *owner) {
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    return outer;
}

} // namespace

GlobalOrderDeviationsSectionWidget::GlobalOrderDeviationsSectionWidget(const Order &order, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderDeviationsSection"));
    if (!order.hasDeviations()) {
        hide();
        return;
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);
    for (qsizetype i = 0; i < order.deviations.size(); ++i) {
        const OrderDeviation &deviation = order.deviations.at(i);
        grid->addWidget(new GlobalOrderDeviationChipWidget(label(deviation.type), false), int(i), 0,
                        Qt::AlignTop | Qt::AlignLeft);
        auto *cell = new QWidget;
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        QStringList texts;
        if (!deviation.description.isEmpty()) {
            texts.append(deviation.description);
            column->addWidget(plainLabel(deviation.description, body));
        }
        for (const QString &uid : deviation.orderItemUids) {
            const auto line = std::find_if(order.items.begin(), order.items.end(),
                                           [&](const OrderItem &item) { return item.orderItemUid == uid; });
            if (line == order.items.end()) continue; // a line the order no longer has
            QString text = formatDisplayNumber(line->quantityOrderedDisplayableDecimal()) + QLatin1Char(' ') +
                           l10n.piecesAbbr() + QStringLiteral(" · ") + line->name;
            if (!line->sku.isEmpty()) text += QStringLiteral(" · ") + line->sku;
            texts.append(text);
            column->addWidget(plainLabel(text, body.withColor(currentColorTheme().secondaryText)));
        }
        rowTexts_.append(texts);
        grid->addWidget(cell, int(i), 1, Qt::AlignTop);
    }
    outerLayout(this)->addWidget(new GlobalSectionWidget(l10n.orderDeviationLabel(), table));
}

GlobalOrderHandlingsSectionWidget::GlobalOrderHandlingsSectionWidget(const QList<OrderHandling> &handlings,
                                                                     QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderHandlingsSection"));
    if (handlings.isEmpty()) {
        hide();
        return;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(8);
    for (const OrderHandling &handling : handlings) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *name = new GlobalElidedLabel(handling.name, 1);
        applyTextStyle(name, currentTextTheme().bodyMedium);
        row->addWidget(name, 1);
        row->addWidget(new GlobalTouchOrderHandlingStateChipWidget(handling.state, false));
        column->addLayout(row);
    }
    outerLayout(this)->addWidget(
        new GlobalSectionWidget(AppLocalizations::current().orderHandling(), content));
}

} // namespace palvik

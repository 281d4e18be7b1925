// The info row of an open RMA order.
#include "features/rma_orders/rma_order_open/info_row/rma_order_dialog_info_row_widget.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_dialog_header_box.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

QString splitStringIntoLines(const QString &text) {
    if (text.isEmpty()) return text;
    const qsizetype end = text.size();
    const auto blank = [&](qsizetype i) { return text.at(i) == QLatin1Char(' '); };
    QString out;
    qsizetype start = 0;
    while (start < end) {
        qsizetype limit = start + 20;
        qsizetype lineEnd = 0;
        bool atBlank = false;
        if (limit >= end) {
            lineEnd = end;
        } else {
            if (!blank(limit) && !blank(limit - 1)) {
                const qsizetype next = text.indexOf(QLatin1Char(' '), limit);
                if (next >= 0) limit = next;
            }
            const qsizetype last = text.lastIndexOf(QLatin1Char(' '), limit);
            if (last > start) {
                lineEnd = last;
                atBlank = true;
            } else {
                lineEnd = limit;
            }
        }
        out += text.mid(start, lineEnd - start).trimmed() + QLatin1Char('\n');
        start = atBlank ? lineEnd + 1 : lineEnd;
    }
    return out.trimmed();
}

namespace {

// An address block: the label and the name on the first line, then the lines given.
QWidget *rmaAddressBlock(const char *name, const QString &title, const QString &who, const QString &address,
                         const QString &postalCode, const QString &city, const QString &extra) {
    const TextTheme text = currentTextTheme();
    const ColorTheme &colors = currentColorTheme();
    auto *box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    RichTextBuilder first;
    first.spans << SimpleRichTextX::normal(title + QStringLiteral(" ")) << SimpleRichTextX::semiBold(who);
    auto *head = new QLabel(first.html());
    head->setTextFormat(Qt::RichText);
    head->setObjectName(QStringLiteral("line"));
    column->addWidget(head);
    const auto line = [&](const QString &value, const TextStyle &style) {
        QLabel *label = plainLabel(value, style);
        label->setObjectName(QStringLiteral("line"));
        column->addWidget(label);
    };
    if (address.isEmpty()) line(AppLocalizations::current().addressMissingPlaceholder(), text.bodyMedium.withColor(colors.hint));
    else line(address, text.bodyMedium);
    line(postalCode + QLatin1Char(' ') + city, text.bodyMedium);
    if (!extra.isEmpty()) line(extra, text.bodyMedium);
    column->addStretch(1);
    return box;
}

QStringList rmaLinesOf(const QWidget *block) {
    QStringList lines;
    if (!block) return lines;
    for (QLabel *l : block->findChildren<QLabel *>(QStringLiteral("line"))) lines << labelPlainText(l);
    return lines;
}

// Label and value pairs under each other, labels in bold.
class RmaPairs final : public QWidget {
public:
    explicit RmaPairs(const char *name) {
        setObjectName(QString::fromLatin1(name));
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setHorizontalSpacing(12);
        grid_->setVerticalSpacing(4);
        grid_->setColumnStretch(1, 1);
    }
    // A reference gets its copy button (when not empty) and its broken-up tooltip.
    QLabel *add(const QString &key, const QString &value, bool reference = false) {
        const TextTheme text = currentTextTheme();
        const int row = grid_->rowCount();
        grid_->addWidget(plainLabel(key, text.bodyMedium.withWeight(700)), row, 0, Qt::AlignLeft | Qt::AlignTop);
        QLabel *v = plainLabel(value, text.bodyMedium);
        auto *cell = new QWidget;
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        if (reference) {
            if (!value.isEmpty()) line->addWidget(new GlobalCopyToClipboardButton(value, true));
            v->setToolTip(splitStringIntoLines(value));
        }
        line->addWidget(v, 1);
        grid_->addWidget(cell, row, 1, Qt::AlignLeft | Qt::AlignTop);
        return v;
    }

private:
    QGridLayout *grid_;
};

} // namespace

RMAOrderDialogInfoRowWidget::RMAOrderDialogInfoRowWidget(RMAOrderOpenCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("rmaOrderInfoRow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cubit_->listen(this, [this](const RMAOrderOpenState &previous, const RMAOrderOpenState &now) {
        if (!(previous.data == now.data)) rebuild();
    });
    rebuild();
}

QStringList RMAOrderDialogInfoRowWidget::fromLines() const { return rmaLinesOf(from_); }
QStringList RMAOrderDialogInfoRowWidget::toLines() const { return rmaLinesOf(to_); }

void RMAOrderDialogInfoRowWidget::rebuild() {
    if (!cubit_ || !cubit_->state().data.data) return;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrderOpenData &data = *cubit_->state().data.data;
    const RMAOrder &order = data.rmaOrder;

    auto *route = new QWidget;
    auto *routeRow = new QHBoxLayout(route);
    routeRow->setContentsMargins(0, 0, 0, 0);
    from_ = rmaAddressBlock("rmaOrderFrom", t.from(), data.store.name, data.store.address, data.store.postalCode,
                            data.store.city, QString());
    to_ = rmaAddressBlock("rmaOrderTo", t.to(), data.supplier.name, data.supplier.address, data.supplier.postalCode,
                          data.supplier.city, data.supplier.email);
    routeRow->addWidget(from_, 1, Qt::AlignHCenter);
    routeRow->addWidget(iconLabel(Icons::arrowForward, 20, currentColorTheme().mainText), 0, Qt::AlignCenter);
    routeRow->addWidget(to_, 1, Qt::AlignHCenter);

    auto *history = new RmaPairs("rmaOrderHistory");
    history->add(t.createdBy(), order.createdBy + QStringLiteral(" - ") + formatDateTime(order.createdAt));
    history->add(t.lastModifiedBy(), order.lastModifiedBy + QStringLiteral(" - ") + formatDateTime(order.lastModifiedAt));

    auto *references = new RmaPairs("rmaOrderReferences");
    ourReference_ = references->add(t.ourReference(), order.ourReference, true);
    supplierReference_ = references->add(t.suppliersReference(), order.supplierReference, true);
    total_ = references->add(t.totalAmount(), toPrice(order.totalRequestedAmount()).displayableRaw());

    content_ = new GlobalDialogHeaderBox({{4, route}, {3, history}, {2, references}});
    layout()->addWidget(content_);
}

} // namespace palvik

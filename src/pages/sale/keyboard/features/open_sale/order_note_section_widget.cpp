// The keyboard sale's order note section.
#include "pages/sale/keyboard/features/open_sale/order_note_section_widget.h"

#include "core/ui/global_editable_note_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

// The tabs of the order note dialog.
constexpr int visibleNoteTab = 0;
constexpr int internalNoteTab = 1;

} // namespace

OrderNoteSectionWidget::OrderNoteSectionWidget(SaleCubit &sale, QWidget *parent) : QWidget(parent), sale_(&sale) {
    setObjectName(QStringLiteral("OrderNoteSectionWidget"));
    setFixedWidth(sectionWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    rebuild(shownOf(sale.state()));
    sale.listen(this, [this](const SaleState &, const SaleState &current) {
        const Shown shown = shownOf(current);
        if (shown != shown_) rebuild(shown);
    });
}

OrderNoteSectionWidget::Shown OrderNoteSectionWidget::shownOf(const SaleState &state) {
    Shown shown;
    // A failed or pending read of the additional notes shows none.
    if (state.additionalNotes.data)
        for (const OrderAdditionalNote &n : *state.additionalNotes.data)
            if (!n.note.isEmpty()) shown.additional << n.note;
    if (state.order.data) {
        shown.visible = state.order.data->note;
        shown.internal = state.order.data->internalNote;
    }
    return shown;
}

QList<GlobalEditableNoteWidget *> OrderNoteSectionWidget::boxes() const {
    QList<GlobalEditableNoteWidget *> out;
    for (int i = 0; i < layout()->count(); ++i)
        if (auto *box = qobject_cast<GlobalEditableNoteWidget *>(layout()->itemAt(i)->widget())) out << box;
    return out;
}

void OrderNoteSectionWidget::rebuild(const Shown &shown) {
    shown_ = shown;
    while (QLayoutItem *item = layout()->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const AppLocalizations &t = AppLocalizations::current();
    for (const QString &note : shown.additional)
        layout()->addWidget(new GlobalEditableNoteWidget({.note = note}));
    QPointer<OrderNoteSectionWidget> self(this);
    const auto openTab = [self](int tab) {
        return [self, tab] {
            if (self) startUnawaited(onOpenOrderNoteDialog(self, tab), self);
        };
    };
    if (!shown.visible.isEmpty())
        layout()->addWidget(
            new GlobalEditableNoteWidget({.note = shown.visible, .onEdit = openTab(visibleNoteTab), .title = t.visible()}));
    if (!shown.internal.isEmpty())
        layout()->addWidget(new GlobalEditableNoteWidget(
            {.note = shown.internal, .isInternal = true, .onEdit = openTab(internalNoteTab), .title = t.internalNeuter()}));
    // Shown only inside its host: a widget without a parent would become a window.
    if (shown.additional.isEmpty() && shown.visible.isEmpty() && shown.internal.isEmpty()) hide();
    else if (!isWindow()) show();
}

} // namespace palvik

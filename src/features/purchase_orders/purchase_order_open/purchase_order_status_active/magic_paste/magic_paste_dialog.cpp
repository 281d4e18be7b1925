// The paste dialog: the guide with its example table, the paste field and the outcome.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/magic_paste/magic_paste_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_table_cell.h"
#include "core/ui/table/global_table_header_widget.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/magic_paste/magic_paste_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {
namespace magic_paste_dialog {

GlobalDialogArgs frame() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().purchaseOrderAddProductOptionPasteFromSpreadheet();
    args.width = 760;
    args.child = new QWidget;
    return args;
}

QLabel *plain(const QString &text, bool medium = false) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (medium) {
        QFont f = label->font();
        f.setWeight(QFont::Medium);
        label->setFont(f);
    }
    return label;
}

// One row of the example: the cells in the columns' flex shares.
QWidget *exampleRow(const QStringList &cells, bool header) {
    auto *row = new QWidget;
    auto *layout = new TableCellsLayout(row);
    QList<GlobalTableCell> out;
    for (const QString &text : cells) {
        QLabel *cell = plain(text, header);
        cell->setContentsMargins(8, 6, 8, 6);
        if (!header) {
            QPalette p = cell->palette();
            p.setColor(QPalette::WindowText, currentColorTheme().blue);
            cell->setPalette(p);
        }
        out << GlobalTableCell::ofFlex(1, cell);
    }
    layout->setCells(std::move(out));
    return row;
}

} // namespace magic_paste_dialog
} // namespace

MagicPasteDialog::MagicPasteDialog(QString storeUid, QString supplierUid, ProductRepository &products,
                                   SupplierRepository &suppliers, QWidget *parent)
    : GlobalDialog(magic_paste_dialog::frame(), parent),
      cubit_(new MagicPasteCubit(std::move(storeUid), std::move(supplierUid), products, suppliers, this)),
      overlay_(this) {
    using namespace magic_paste_dialog;
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(plain(t.purchaseOrderMagicPasteGuideExplanation() + u'\n' +
                            t.purchaseOrderMagicPasteGuideExplanationNotice()));
    column->addWidget(plain(t.purchaseOrderMagicPasteGuideExplanationCostPriceMissingText(), true));
    column->addWidget(plain(t.purchaseOrderMagicPasteGuideExampleTitle()));

    const QStringList titles{t.sku() + QStringLiteral(" *"), t.suppliersSku(), t.quantity() + QStringLiteral(" *"),
                             t.purchasePrice(), t.estimatedDeliveryDate()};
    QList<GlobalTableCell> headerCells;
    for (const QString &title : titles) {
        QLabel *cell = plain(title, true);
        cell->setContentsMargins(8, 0, 8, 0);
        headerCells << GlobalTableCell::ofFlex(1, cell);
    }
    auto *header = new GlobalTableHeaderWidget(GlobalTableHeaderArgs{std::move(headerCells), {}});
    header->setObjectName(QStringLiteral("magicPasteExampleHeader"));
    column->addWidget(header);
    auto *example = new QFrame;
    example->setObjectName(QStringLiteral("magicPasteExample"));
    example->setFrameShape(QFrame::StyledPanel);
    auto *rows = new QVBoxLayout(example);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const QStringList &cells : {QStringList{"123456", "123456", "10", "100", "24.04.2024"},
                                     QStringList{"123457", "", "20", "200", "13.04.2024"},
                                     QStringList{"123458", "123458", "30", "300", ""}})
        rows->addWidget(exampleRow(cells, false));
    column->addWidget(example);
    column->addWidget(plain(t.purchaseOrderMagicPasteGuideExampleRequiredFieldText(), true));

    GlobalTextFieldArgs paste;
    paste.autofocus = true;
    paste.required = true;
    paste.hint = t.purchaseOrderMagicPasteTextInputHintText();
    paste.onSubmitted = [this](const QString &) { onEnter(); };
    field_ = new GlobalTextFieldWidget(std::move(paste));
    field_->setObjectName(QStringLiteral("magicPasteField"));
    column->addWidget(field_);

    cubit_->listen(this, [this](const MagicPasteState &, const MagicPasteState &now) {
        overlay_.set(now.isInProgress());
        if (now.isComplete()) {
            if (Route *r = route()) r->pop(std::any(now.data.value_or(QList<ParsedPurchaseOrderItemTableData>{})));
        } else if (now.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
            field_->setText(QString());
        }
    });
}

void MagicPasteDialog::onEnter() {
    if (!field_->validate()) return;
    // The field only triggers: the clipboard keeps the table's tabs and line breaks whole.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    startUnawaited(cubit_->onDataSubmitted(text), this);
}

QCoro::Task<std::optional<QList<ParsedPurchaseOrderItemTableData>>>
MagicPasteDialog::open(QWidget *from, QString storeUid, QString supplierUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    Repositories &repositories = scope->repositories();
    auto *dialog = new MagicPasteDialog(std::move(storeUid), std::move(supplierUid), repositories.productRepository(),
                                        repositories.supplierRepository());
    QCoro::Task<std::optional<QList<ParsedPurchaseOrderItemTableData>>> shown =
        GlobalDialog::open<QList<ParsedPurchaseOrderItemTableData>>(from, dialog, QString::fromLatin1(routeName));
    co_return co_await std::move(shown);
}

} // namespace palvik

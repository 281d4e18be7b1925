// The confirmed delivery list: a tile per confirmed receivement and the last choice.
#include "features/purchase_orders/receivement/purchase_order_receivement_list_dialog.h"

#include "core/day_boundaries.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <any>
#include <memory>

namespace palvik {

namespace {

using Result = PurchaseOrderReceivementListDialogResult;
using SimpleRichTextX::bold;
using SimpleRichTextX::normal;

QList<SimpleTextSpanItem> subtitleSpans(const Receivement &r) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<SimpleTextSpanItem> spans{normal(t.created() + u' '),
                                    bold(DateTimeX::toUserFacedTime(r.createdAt, {.includeDate = true})),
                                    normal(u' ' + t.by() + u' ' + r.createdBy)};
    // Empty texts count as missing.
    const QString reference = !r.supplierOrderReference.isEmpty() ? r.supplierOrderReference : r.packingList;
    if (!reference.isEmpty()) spans << normal(u'\n' + t.reference() + QStringLiteral(": ")) << bold(reference);
    if (r.expectedDispatch)
        spans << normal(u'\n' + t.etd() + QStringLiteral(": ")) << bold(DateTimeX::toUserFacedTime(r.expectedDispatch, true));
    if (r.expectedArrival)
        spans << normal(u'\n' + t.eta() + QStringLiteral(": ")) << bold(DateTimeX::toUserFacedTime(r.expectedArrival, true));
    return spans;
}

GlobalListTileArgs tileArgs(bool autofocus, const Receivement &r, std::function<void(const Receivement &)> onTap) {
    GlobalListTileArgs args;
    args.autofocus = autofocus;
    args.title = AppLocalizations::current().confirmation();
    RichTextBuilder subtitle{.spans = subtitleSpans(r), .style = currentTextTheme().bodySmall, .addSpaces = false};
    QLabel *label = subtitle.build();
    label->setObjectName(QStringLiteral("receivementSubtitle"));
    args.subtitle = label;
    args.onTap = [r, onTap = std::move(onTap)] {
        if (onTap) onTap(r);
    };
    return args;
}

} // namespace

ReceivementListTileWidget::ReceivementListTileWidget(bool autofocus, Receivement receivement,
                                                     std::function<void(const Receivement &)> onTap, QWidget *parent)
    : GlobalListTileWidget(tileArgs(autofocus, receivement, std::move(onTap)), parent) {}

QString ReceivementListTileWidget::subtitleText(const Receivement &receivement) {
    QString out;
    for (const SimpleTextSpanItem &span : subtitleSpans(receivement)) out += span.text;
    return out;
}

QCoro::Task<std::optional<PurchaseOrderReceivementListDialogResult>>
PurchaseOrderReceivementListDialog::open(QWidget *from, QList<Receivement> receivements, ReceivementModeENUM mode) {
    const AppLocalizations &t = AppLocalizations::current();
    auto dialogRef = std::make_shared<QPointer<GlobalDialog>>();
    const auto choose = [dialogRef](Result result) {
        if (!*dialogRef) return;
        if (Route *route = (*dialogRef)->route()) route->pop(std::any(result));
    };
    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < receivements.size(); ++i) {
        auto *tile = new ReceivementListTileWidget(i == 0, receivements.at(i), [choose](const Receivement &r) {
            choose(Result{r, false});
        });
        tile->setObjectName(QStringLiteral("receivementTile"));
        tiles << tile;
    }
    GlobalListTileArgs last;
    last.autofocus = receivements.isEmpty();
    last.title = mode == ReceivementModeENUM::receive ? t.receivePurchaseOrderManuallyDialogOption() : t.createNew();
    last.onTap = [choose] { choose(Result{std::nullopt, true}); };
    auto *lastTile = new GlobalListTileWidget(std::move(last));
    lastTile->setObjectName(QStringLiteral("receivementNewTile"));
    tiles << lastTile;

    GlobalDialogArgs args;
    args.title = mode == ReceivementModeENUM::confirm ? t.confirmedReceivementsConfirmTitle()
                                                      : t.confirmedReceivementsReceiveTitle();
    args.child = new GlobalKeyboardTraversalListWidget(
        tiles, {.gap = 8,
                .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *dialog = new GlobalDialog(std::move(args));
    dialog->setObjectName(QString::fromLatin1(routeName));
    *dialogRef = dialog;
    co_return co_await GlobalDialog::open<Result>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik

// The options dialogs after an RMA order's status step.
#include "features/rma_orders/rma_order_open/rma_status_updated_options/rma_status_updated_options_dialog.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/enums/products_enum_operations.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <any>
#include <memory>

namespace palvik {

namespace {

constexpr char32_t rmaOptionsDownloadIcon = 0xE2C4;
constexpr char32_t rmaOptionsEmailIcon = 0xE0BE;

// The head line: a green check and "Status was updated to <status>".
QWidget *rmaStatusLine(RMAOrderStatusResponseENUM status) {
    const QColor green = currentColorTheme().green;
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("rmaStatusUpdatedLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(8);
    row->addWidget(iconLabel(Icons::checkCircle, 24, green));
    const QString statusLabel = label(status);
    const QString whole = AppLocalizations::current().rmaOrderStatusUpdatedTo(statusLabel);
    RichTextBuilder text;
    text.spans << SimpleRichTextX::normal(whole.left(whole.size() - statusLabel.size()).trimmed())
               << SimpleRichTextX::semiBold(statusLabel);
    auto *label = new QLabel(text.html());
    label->setObjectName(QStringLiteral("rmaStatusUpdatedText"));
    label->setTextFormat(Qt::RichText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, green);
    label->setPalette(palette);
    row->addWidget(label, 1);
    return line;
}

QWidget *rmaPadded(QWidget *child) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->addWidget(child);
    return box;
}

struct RmaOptionsFrame {
    GlobalDialog *dialog = nullptr;
    QVBoxLayout *column = nullptr;
};

RmaOptionsFrame rmaOptionsFrame(const char *name) {
    GlobalDialogArgs args;
    args.title = QString();
    args.width = 400;
    args.contentPadding = QMargins();
    args.canClose = true;
    args.child = new QWidget;
    RmaOptionsFrame frame;
    frame.dialog = new GlobalDialog(std::move(args));
    frame.dialog->setObjectName(QString::fromLatin1(name));
    frame.column = new QVBoxLayout(frame.dialog->body());
    frame.column->setContentsMargins(0, 0, 0, 0);
    frame.column->setSpacing(0);
    return frame;
}

void rmaPop(QPointer<GlobalDialog> dialog) {
    if (!dialog) return;
    if (Route *r = dialog->route())
        if (r->isPending()) r->pop(std::any(true));
}

QCoro::Task<> waitingForApproval(QWidget *from, QPointer<RMAOrderOpenCubit> cubit) {
    const AppLocalizations &t = AppLocalizations::current();
    RmaOptionsFrame frame = rmaOptionsFrame("RMAStatusUpdatedToWaitingForApprovalDialog");
    QPointer<GlobalDialog> dialog(frame.dialog);
    frame.column->addWidget(rmaStatusLine(RMAOrderStatusResponseENUM::waitingForApproval));
    frame.column->addWidget(new GlobalHDividerWidget);
    const auto download = [cubit] {
        if (cubit) cubit->onDownloadRMAOrder();
    };
    const auto print = [cubit] {
        if (cubit) cubit->onPrintRMAOrder();
    };
    const auto close = [dialog] { rmaPop(dialog); };
    const auto email = [dialog, cubit] {
        if (dialog && cubit && cubit->state().data.data)
            startUnawaited(SendRMAToEmailDialog::openForSupplier(dialog, cubit->state().data.value()), dialog);
    };
    const ShortcutConfig emailKey = ShortcutsHelper::custom(Qt::Key_E, true);
    const ShortcutConfig downloadKey = ShortcutsHelper::custom(Qt::Key_D, true);
    const ShortcutConfig printKey = ShortcutsHelper::custom(Qt::Key_P, true);
    auto *emailButton = GlobalButtonSecondary::withShortcutHint(
        t.rmaOrderStatusUpdatedSendEmailToSupplierButtonLabel(), email, emailKey,
        {.icon = rmaOptionsEmailIcon, .leftAligned = true, .expandWidth = true});
    emailButton->setObjectName(QStringLiteral("rmaOptionsEmail"));
    auto *downloadButton = GlobalButtonSecondary::withShortcutHint(
        t.downloadPdf(), download, downloadKey,
        {.icon = rmaOptionsDownloadIcon, .leftAligned = true, .expandWidth = true});
    downloadButton->setObjectName(QStringLiteral("rmaOptionsDownload"));
    auto *printButton = GlobalButtonSecondary::withShortcutHint(
        t.print(), print, printKey, {.icon = Icons::print, .leftAligned = true, .expandWidth = true});
    printButton->setObjectName(QStringLiteral("rmaOptionsPrint"));
    auto *buttons = new QWidget;
    auto *buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(20, 12, 20, 12);
    buttonColumn->setSpacing(8);
    buttonColumn->addWidget(emailButton);
    buttonColumn->addWidget(downloadButton);
    buttonColumn->addWidget(printButton);
    frame.column->addWidget(buttons);
    frame.column->addWidget(new GlobalHDividerWidget);
    auto *submit = GlobalButtonPrimary::submit(close, {.autofocus = true, .expandWidth = true}, t.saveAndClose());
    submit->setObjectName(QStringLiteral("rmaOptionsSaveAndClose"));
    frame.column->addWidget(rmaPadded(submit));
    new GlobalCallbackShortcuts(frame.dialog, {emailKey.bind(email), downloadKey.bind(download), printKey.bind(print),
                                               ShortcutsHelper::defined().submit.bind(close),
                                               ShortcutsHelper::defined().submitNumpad.bind(close)});
    co_await GlobalDialog::open<bool>(from, frame.dialog, QStringLiteral("RMAStatusUpdatedToWaitingForApprovalDialog"));
}

QCoro::Task<> sentToSupplier(QWidget *from, QPointer<RMAOrderOpenCubit> cubit) {
    const AppLocalizations &t = AppLocalizations::current();
    RmaOptionsFrame frame = rmaOptionsFrame("RMAStatusUpdatedToSentToSupplierDialog");
    QPointer<GlobalDialog> dialog(frame.dialog);
    frame.column->addWidget(rmaStatusLine(RMAOrderStatusResponseENUM::sentToSupplier));
    frame.column->addWidget(new GlobalHDividerWidget);
    auto ticked = std::make_shared<bool>(false);
    GlobalCheckboxListTileArgs box;
    box.value = false;
    box.title = new QLabel(t.rmaOrderAdjustStockActionLabel());
    box.onChanged = [ticked](bool on) { *ticked = on; };
    auto *tile = new GlobalCheckboxListTileWidget(std::move(box));
    tile->setObjectName(QStringLiteral("rmaOptionsAdjustStock"));
    frame.column->addWidget(rmaPadded(tile));
    frame.column->addWidget(new GlobalHDividerWidget);
    // Ticked: take the products out of stock, then close; a further submit must not take them
    // out a second time, so the dialog goes once the withdrawal is done.
    const auto submitNow = [dialog, cubit, ticked] {
        if (!*ticked) {
            rmaPop(dialog);
            return;
        }
        if (!cubit || cubit->state().finalizeRMAOrderState.isInProgress()) return;
        cubit->onFinalizeRMAOrder();
    };
    if (cubit)
        cubit->listen(frame.dialog, [dialog](const RMAOrderOpenState &previous, const RMAOrderOpenState &now) {
            if (!(previous.finalizeRMAOrderState == now.finalizeRMAOrderState) && now.finalizeRMAOrderState.isComplete())
                rmaPop(dialog);
        });
    auto *submit = GlobalButtonPrimary::submit(submitNow, {.autofocus = true, .expandWidth = true}, t.saveAndClose());
    submit->setObjectName(QStringLiteral("rmaOptionsSaveAndClose"));
    frame.column->addWidget(rmaPadded(submit));
    new GlobalCallbackShortcuts(frame.dialog, {ShortcutsHelper::defined().submit.bind(submitNow),
                                               ShortcutsHelper::defined().submitNumpad.bind(submitNow)});
    co_await GlobalDialog::open<bool>(from, frame.dialog, QStringLiteral("RMAStatusUpdatedToSentToSupplierDialog"));
}

} // namespace

QCoro::Task<> openRMAStatusUpdatedToWaitingForApprovalDialog(QWidget *from, RMAOrderOpenCubit *cubit) {
    if (!cubit || !cubit->state().data.data) co_return;
    QPointer<RMAOrderOpenCubit> guard(cubit);
    switch (cubit->state().rmaOrder().status) {
    case RMAOrderStatusResponseENUM::waitingForApproval: co_await waitingForApproval(from, guard); break;
    case RMAOrderStatusResponseENUM::sentToSupplier: co_await sentToSupplier(from, guard); break;
    default: break;
    }
}

} // namespace palvik

// PageNotAvailableDialog.
#include "app/page_not_available_dialog.h"

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

QCoro::Task<> PageNotAvailableDialog::open(QWidget *from, QString title) {
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto *text = new QLabel(l10n.sectionUnavailableInfoText(), body);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto dialogRef = std::make_shared<QPointer<GlobalDialog>>();
    GlobalButtonArgs buttonArgs;
    buttonArgs.label = l10n.close();
    buttonArgs.autofocus = true;
    buttonArgs.onPressed = [dialogRef] {
        if (*dialogRef) (*dialogRef)->requestClose();
    };
    layout->addWidget(new GlobalButtonPrimary(buttonArgs, body), 0, Qt::AlignLeft);

    GlobalDialogArgs args;
    args.title = title;
    args.dialogType = GlobalDialogType::warning;
    args.contentPadding = QMargins(20, 20, 20, 20);
    args.child = body;
    auto *dialog = new GlobalDialog(std::move(args));
    *dialogRef = dialog;
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("PageNotAvailableDialog"),
                                      /*barrierDismissible=*/false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik

// The warning of a failed load with its retry button.
#include "core/ui/dialog/global_try_again_dialog.h"

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

QCoro::Task<bool> openTryAgainDialog(QWidget *from, QString message, QString dialogName, QString buttonName) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *text = new QLabel(message.isEmpty() ? t.somethingWentWrong() : message);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("tryAgainDialogText"));
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(20);
    GlobalDialogArgs args;
    args.title = t.somethingWentWrong();
    args.dialogType = GlobalDialogType::warning;
    args.child = body;
    auto *dialog = new GlobalDialog(std::move(args));
    dialog->setObjectName(dialogName);
    QPointer<GlobalDialog> guard(dialog);
    GlobalButtonArgs retry;
    retry.label = t.tryAgain();
    retry.autofocus = true;
    retry.onPressed = [guard] {
        if (guard)
            if (Route *r = guard->route()) r->pop(true);
    };
    auto *button = new GlobalButtonPrimary(std::move(retry));
    button->setObjectName(buttonName);
    column->addWidget(button, 0, Qt::AlignLeft);
    auto shown = GlobalDialog::open<bool>(from, dialog, dialogName);
    const std::optional<bool> answer = co_await std::move(shown);
    co_return answer.value_or(false);
}

} // namespace palvik

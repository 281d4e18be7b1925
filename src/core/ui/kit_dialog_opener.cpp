// The installed dialog opener.
#include "core/ui/kit_dialog_opener.h"

namespace palvik {

namespace {
KitDialogOpener *installed = nullptr;
}

KitDialogOpener *KitDialogOpener::current() { return installed; }
void KitDialogOpener::install(KitDialogOpener *opener) { installed = opener; }

QCoro::Task<> KitDialogOpener::open(QWidget *from, QString name, QString title, QVariantMap args) {
    if (!installed) co_return;
    co_await installed->openDialog(from, std::move(name), std::move(title), std::move(args));
}

} // namespace palvik

// The confirmation dialog: labels per type and extra option, its body, its two key layers and
// open().
#include "core/ui/dialog/global_confirm_dialog.h"

#include "core/color_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

using Type = GlobalConfirmDialogType;
using Extra = GlobalConfirmDialogExtraOption;

QString GlobalConfirmDialogTypeX::confirmLabel(Type type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case Type::confirm: return t.confirm();
    case Type::delete_: return t.deletee();
    case Type::cancel: return t.cancel2();
    case Type::force: return t.force();
    case Type::add: return t.add();
    case Type::parkOrder: return t.park();
    case Type::confirmOrder: return t.confirmOrderDialogConfirmLabel();
    case Type::remove: return t.remove();
    case Type::reset: return t.reset();
    case Type::yesNo: return t.yes();
    case Type::close: return t.close();
    case Type::saveAndClose: return t.saveAndClose();
    case Type::continueWarning: return t.continuee();
    case Type::returnOrSell: return t.returnn();
    case Type::edit: return t.edit();
    case Type::archive: return t.archive();
    case Type::complete: return t.complete();
    case Type::update:
    case Type::updateDestructive: return t.update();
    case Type::reserve: return t.reserve();
    case Type::requestPurchase: return t.requestPurchaseButton();
    case Type::requestPurchaseAll: return t.requestPurchaseAllButton();
    case Type::none: return {};
    }
    return {};
}

QString GlobalConfirmDialogTypeX::cancelLabel(Type type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case Type::cancel:
    case Type::close:
    case Type::none: return t.back();
    case Type::yesNo:
    case Type::update:
    case Type::updateDestructive:
    case Type::requestPurchaseAll: return t.no();
    case Type::requestPurchase: return t.ignore();
    default: return t.cancel();
    }
}

bool GlobalConfirmDialogTypeX::isDestructive(Type type) {
    switch (type) {
    case Type::delete_:
    case Type::cancel:
    case Type::force:
    case Type::remove:
    case Type::reset:
    case Type::continueWarning:
    case Type::archive:
    case Type::updateDestructive: return true;
    default: return false;
    }
}

QString GlobalConfirmDialogExtraOptionX::label(Extra option) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (option) {
    case Extra::delete_: return t.deletee();
    case Extra::closeWithoutSaving: return t.closeWithoutSaving();
    case Extra::closeAsOngoingOrNew: return t.closeAsNew();
    case Extra::returnOrSell: return t.sale();
    case Extra::add: return t.add();
    }
    return {};
}

Qt::Key GlobalConfirmDialogExtraOptionX::key(Extra option) {
    switch (option) {
    case Extra::delete_:
    case Extra::closeWithoutSaving: return Qt::Key_X;
    case Extra::closeAsOngoingOrNew:
    case Extra::add: return Qt::Key_N;
    case Extra::returnOrSell: return Qt::Key_S;
    }
    return Qt::Key_X;
}

bool GlobalConfirmDialogExtraOptionX::isDestructive(Extra option) {
    return option == Extra::delete_ || option == Extra::closeWithoutSaving;
}

namespace {

GlobalDialogArgs frameArgs(const GlobalConfirmDialogArgs &args, QWidget *container) {
    GlobalDialogArgs frame;
    frame.title = args.title;
    frame.width = args.width.value_or(GlobalConfirmDialog::defaultWidth);
    frame.dialogType = GlobalDialogType::regular;
    frame.contentPadding = QMargins(20, 20, 20, 20);
    frame.canClose = args.canClose;
    frame.child = container;
    return frame;
}

void run(const std::function<void()> &callback) {
    // Copied: the callback may close the dialog that holds it.
    if (!callback) return;
    const auto copy = callback;
    copy();
}

} // namespace

GlobalConfirmDialog::GlobalConfirmDialog(GlobalConfirmDialogArgs args, QWidget *parent)
    : GlobalDialog(frameArgs(args, new QWidget), parent), confirmArgs_(std::move(args)), container_(body()) {
    setObjectName(QStringLiteral("globalConfirmDialog"));
    build();
}

void GlobalConfirmDialog::build() {
    const GlobalConfirmDialogArgs &a = confirmArgs_;
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = getTextTheme(colors, TextStyle{}, colors.setting);

    // Two key layers inside the frame: the form keys (inner), then the extra option's letter.
    auto *outer = new QVBoxLayout(container_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(container_);
    outer->addWidget(inner);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (a.bodyText) {
        auto *label = new QLabel(inner);
        label->setObjectName(QStringLiteral("confirmBodyText"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setText(*a.bodyText);
        label->setFont(text.titleLarge.toFont());
        column->addWidget(label);
        column->addSpacing(20);
    }
    if (a.bodyContent) {
        a.bodyContent->setParent(inner);
        a.bodyContent->setFont(text.bodyMedium.toFont());
        column->addWidget(a.bodyContent);
        column->addSpacing(20);
    }
    if (a.confirmCheckBox) {
        checkBox_ = new GlobalCheckboxWidget({.onChanged = [this](bool value) { setChecked(value); },
                                              .value = false,
                                              .label = *a.confirmCheckBox,
                                              .labelLines = 2});
        column->addWidget(checkBox_);
        column->addSpacing(20);
    }

    const bool focusCancel = a.autofocusCancelButton;
    QList<QWidget *> buttons;
    if (a.type != Type::none) {
        GlobalButtonArgs named;
        named.destructive = GlobalConfirmDialogTypeX::isDestructive(a.type);
        named.disabled = checkBox_ != nullptr;
        named.autofocus = a.autofocusPrimaryButton && !focusCancel;
        named.expandWidth = true;
        confirm_ = GlobalButtonPrimary::submit([this] { onConfirmPressed(); }, named,
                                               a.confirmLabel.value_or(GlobalConfirmDialogTypeX::confirmLabel(a.type)));
        buttons << confirm_;
    }
    if (a.extraOption) {
        GlobalButtonArgs args;
        args.label = GlobalConfirmDialogExtraOptionX::label(*a.extraOption);
        args.shortcutHint = ShortcutsHelper::custom(GlobalConfirmDialogExtraOptionX::key(*a.extraOption), false).label();
        args.destructive = GlobalConfirmDialogExtraOptionX::isDestructive(*a.extraOption);
        args.expandWidth = true;
        args.onPressed = [this] { run(confirmArgs_.onExtraOption); };
        extra_ = new GlobalButtonPrimary(std::move(args));
        buttons << extra_;
    }
    if (a.includeCancelButton) {
        const QString label = a.cancelLabel.value_or(GlobalConfirmDialogTypeX::cancelLabel(a.type));
        const auto onCancel = [this] { run(confirmArgs_.onCancel); };
        GlobalButtonArgs named;
        named.autofocus = focusCancel;
        named.expandWidth = true;
        if (a.onEscape) {
            named.label = label;
            named.onPressed = onCancel;
            cancel_ = new GlobalButtonSecondary(std::move(named));
        } else {
            cancel_ = GlobalButtonSecondary::closeOrDismiss(label, onCancel, named);
        }
        buttons << cancel_;
    }
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (i > 0) column->addSpacing(16);
        column->addWidget(buttons.at(i));
    }

    new GlobalFormShortcuts(inner, {.submit = [this] { onConfirmPressed(); },
                                    .close = [this] { run(confirmArgs_.onEscape ? confirmArgs_.onEscape
                                                                                : confirmArgs_.onCancel); }});
    // The letter is bound only for an extra option; typing into a field of the body still types.
    if (a.extraOption) {
        new GlobalCallbackShortcuts(
            container_, {ShortcutsHelper::custom(GlobalConfirmDialogExtraOptionX::key(*a.extraOption), false)
                             .bind([this] { run(confirmArgs_.onExtraOption); })});
    }
}

void GlobalConfirmDialog::setChecked(bool checked) {
    checked_ = checked;
    if (checkBox_) checkBox_->setValue(checked);
    if (confirm_) confirm_->setButtonDisabled(checkBox_ && !checked);
}

void GlobalConfirmDialog::onConfirmPressed() {
    if (confirmArgs_.type == Type::none) return;
    if (checkBox_ && !checked_) return;
    run(confirmArgs_.onConfirm);
}

QCoro::Task<std::optional<bool>> GlobalConfirmDialog::open(QWidget *from, GlobalConfirmDialogType type,
                                                           GlobalConfirmDialogOpenArgs args) {
    // The callbacks close the route of the dialog they sit in.
    auto self = std::make_shared<QPointer<GlobalConfirmDialog>>();
    auto close = [self](std::optional<bool> answer) {
        Route *route = *self ? (*self)->route() : nullptr;
        if (!route) return;
        if (answer)
            route->pop(*answer);
        else
            route->dismiss();
    };
    GlobalConfirmDialogArgs view;
    view.title = args.title;
    view.type = type;
    view.bodyText = args.bodyText;
    view.bodyContent = args.bodyContent;
    view.confirmCheckBox = args.confirmCheckBox;
    view.confirmLabel = args.confirmLabel;
    view.cancelLabel = args.cancelLabel;
    view.extraOption = args.extraOption;
    view.includeCancelButton = args.includeCancelButton;
    view.autofocusPrimaryButton = args.autofocusPrimaryButton;
    view.autofocusCancelButton = args.autofocusCancelButton;
    view.canClose = args.canClose;
    view.width = args.width;
    view.onConfirm = [close] { close(true); };
    view.onCancel = [close] { close(false); };
    if (args.escapeDismisses) view.onEscape = [close] { close(std::nullopt); };
    view.onExtraOption = [close, pressed = args.onExtraOptionPressed, pop = args.popOnExtraOptionPressed] {
        if (pressed) pressed();
        if (pop) close(std::nullopt);
    };
    auto *dialog = new GlobalConfirmDialog(std::move(view));
    *self = dialog;
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("GlobalConfirmDialog"), args.barrierDismissible);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik

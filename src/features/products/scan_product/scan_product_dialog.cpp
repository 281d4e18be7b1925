// The scan dialog and its listener.
#include "features/products/scan_product/scan_product_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/repositories.h"
#include "features/products/scan_product/scan_product_cubit.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int closeButtonWidth = 280;

GlobalDialogArgs frame() {
    GlobalDialogArgs f;
    f.title = AppLocalizations::current().scan();
    f.child = new QWidget;
    return f;
}

} // namespace

ScanProductDialog::ScanProductDialog(ProductRepository &products, QWidget *parent) : GlobalDialog(frame(), parent) {
    setObjectName(QStringLiteral("ScanProductDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    cubit_ = new ScanProductCubit(products, this);
    QPointer<ScanProductDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.label = t.barcode();
    field.required = true;
    field.requiredErrorText = t.fieldIsRequired();
    field.textInputAction = TextInputAction::done;
    field.onSubmitted = [self](const QString &) {
        if (self) self->onScanSubmitted();
    };
    field_ = new GlobalTextFieldWidget(std::move(field));
    field_->setObjectName(QStringLiteral("scanBarcodeField"));
    column->addWidget(field_);
    auto *close = GlobalButtonSecondary::closeOrDismiss(t.close(), [self] {
        if (self) self->requestClose();
    }, {.fixedWidth = closeButtonWidth});
    close->setObjectName(QStringLiteral("scanCloseButton"));
    column->addWidget(close, 0, Qt::AlignHCenter);

    cubit_->listen(this, [self](const ScanProductState &, const ScanProductState &current) {
        if (!self) return;
        self->field_->setErrorText(current.isError() ? current.error : std::nullopt);
        self->field_->setMinimumHeight(self->field_->sizeHint().height());
        QCoreApplication::postEvent(self, new QEvent(QEvent::LayoutRequest));
    });
}

ScanProductDialog::~ScanProductDialog() { cubit_->close(); }

void ScanProductDialog::onScanSubmitted() {
    if (!field_->validate()) return;
    const QString text = field_->text();
    // The next scan starts in an empty field.
    field_->setText(QString());
    cubit_->onProductScanned(text);
}

QCoro::Task<> ScanProductDialog::open(QWidget *from, OnProductScanned onProductScanned) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *dialog = new ScanProductDialog(scope->repositories().productRepository());
    QPointer<QWidget> context(from);
    QPointer<GlobalLoadingOverlayWidget> overlay(GlobalLoadingOverlayWidget::of(from));
    dialog->cubit().listen(dialog, [context, overlay, onProductScanned](const ScanProductState &previous,
                                                                       const ScanProductState &current) {
        if (overlay && current.isInProgress() != previous.isInProgress())
            current.isInProgress() ? overlay->show() : overlay->hide();
        if (current.isComplete() && current.data && context && onProductScanned)
            onProductScanned(context, *current.data);
    });
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("ScanProductDialog"));
    if (overlay && overlay->isLoading()) overlay->hide();
}

} // namespace palvik

// The PDF viewer: header with the file name and the actions, the pages as a scrolling preview.
#include "core/ui/global_pdf_viewer/global_pdf_viewer_dialog.h"

#include "core/banners/banner_widget.h"
#include "core/files/download_file.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace palvik {

namespace {

constexpr char32_t envelopeIcon = 0xE0E1;
constexpr char32_t printerIcon = 0xE8AD;
constexpr char32_t downloadIcon = 0xE2C4;

const ShortcutConfig &printKey() { return ShortcutsHelper::defined().print; }
ShortcutConfig downloadKey() { return ShortcutsHelper::custom(Qt::Key_D, true); }
ShortcutConfig emailKey() { return ShortcutsHelper::custom(Qt::Key_E, true); }

GlobalDialogArgs frameArgs(std::optional<int> width) {
    GlobalDialogArgs args;
    args.dialogType = GlobalDialogType::regular;
    args.header = new QWidget;
    args.header->setObjectName(QStringLiteral("pdfViewerHeader"));
    args.width = width;
    args.fullWidth = !width;
    args.expanded = true;
    args.contentPadding = QMargins(0, 0, 0, 0);
    args.canClose = true;
    auto *preview = new QPdfView;
    preview->setObjectName(QStringLiteral("pdfPreview"));
    args.child = preview;
    return args;
}

} // namespace

std::optional<QByteArray> GlobalPdfViewerDialog::decodeContent(const QString &content) {
    QString text = content.trimmed();
    text.replace(u'-', u'+').replace(u'_', u'/');
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    if (!base64.match(text).hasMatch()) return std::nullopt;
    const qsizetype unpadded = text.size() - (text.endsWith(QStringLiteral("==")) ? 2
                                              : text.endsWith(u'=')               ? 1
                                                                                  : 0);
    // One character over a group of four never carries a whole byte.
    if (unpadded % 4 == 1) return std::nullopt;
    if (text.size() % 4 != 0) {
        if (unpadded != text.size()) return std::nullopt; // wrongly padded
        text += QString((4 - text.size() % 4) % 4, u'=');
    }
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    return *result;
}

GlobalPdfViewerDialog::GlobalPdfViewerDialog(Base64EncodedFile file, std::optional<int> width,
                                             std::optional<GlobalPdfViewerEmailAction> emailAction,
                                             QWidget *parent)
    : GlobalDialog(frameArgs(width), parent), file_(std::move(file)), emailAction_(std::move(emailAction)) {
    setObjectName(QStringLiteral("globalPdfViewerDialog"));
    if (auto bytes = decodeContent(file_.content)) {
        pdfBytes_ = std::move(*bytes);
        decoded_ = true;
    }

    const AppLocalizations &l = AppLocalizations::current();
    QWidget *header = args().header;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    fileName_ = new QLabel(header);
    fileName_->setObjectName(QStringLiteral("pdfFileName"));
    fileName_->setTextFormat(Qt::PlainText);
    fileName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileName_->setToolTip(file_.fileName);
    row->addWidget(fileName_, 1);
    QPointer<GlobalPdfViewerDialog> self(this);
    if (emailAction_) {
        GlobalButtonArgs named;
        named.icon = envelopeIcon;
        auto *button = GlobalButtonSecondary::withShortcutHint(
            emailAction_->label, [this] { onEmail(); }, emailKey(), named);
        email_ = button;
        row->addWidget(button);
        row->addSpacing(16);
    }
    auto *printButton = new GlobalButtonIcon({.icon = printerIcon, .onPressed = [this] { onPrint(); }});
    print_ = printButton;
    row->addWidget(new GlobalTooltip(printButton, l.printPdf()));
    row->addSpacing(4);
    auto *downloadButton =
        new GlobalButtonIcon({.icon = downloadIcon, .onPressed = [this] { onDownload(); }});
    download_ = downloadButton;
    row->addWidget(new GlobalTooltip(downloadButton, l.downloadPdf()));
    row->addSpacing(16);

    // The bytes stay with the dialog; preview, print and download all use them unchanged.
    buffer_ = new QBuffer(&pdfBytes_, this);
    buffer_->open(QIODevice::ReadOnly);
    document_ = new QPdfDocument(this);
    preview_ = qobject_cast<QPdfView *>(body());
    preview_->setPageMode(QPdfView::PageMode::MultiPage);
    preview_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    preview_->setFocusPolicy(Qt::StrongFocus);
    preview_->setDocument(document_);
    if (decoded_ && !pdfBytes_.isEmpty()) document_->load(buffer_);

    ShortcutBindings keys{printKey().bind([this] { onPrint(); }),
                          downloadKey().bind([this] { onDownload(); })};
    if (emailAction_) keys.push_back(emailKey().bind([this] { onEmail(); }));
    new GlobalCallbackShortcuts(this, ShortcutsHelper::createBindings(std::move(keys)));
}

QCoro::Task<> GlobalPdfViewerDialog::open(QWidget *from, Base64EncodedFile file, std::optional<int> width,
                                          std::optional<GlobalPdfViewerEmailAction> emailAction) {
    auto *dialog = new GlobalPdfViewerDialog(std::move(file), width, std::move(emailAction));
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("GlobalPdfViewerDialog"));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void GlobalPdfViewerDialog::showEvent(QShowEvent *event) {
    GlobalDialog::showEvent(event);
    elideFileName();
    if (shownOnce_) return;
    shownOnce_ = true;
    // The preview takes the focus so that the keys work at once; after the route's own focus.
    QTimer::singleShot(0, this, [this] {
        if (decoded_) {
            preview_->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (Route *r = route()) r->dismiss();
        GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
    });
}

void GlobalPdfViewerDialog::resizeEvent(QResizeEvent *event) {
    GlobalDialog::resizeEvent(event);
    elideFileName();
}

void GlobalPdfViewerDialog::elideFileName() {
    const QStringList lines =
        elidedLines(file_.fileName, fileName_->font(), std::max(1, fileName_->width()), 1);
    fileName_->setText(lines.value(0));
}

QCoro::Task<> GlobalPdfViewerDialog::onPrint() {
    QPointer<GlobalPdfViewerDialog> self(this);
    const QString name = file_.fileName;
    try {
        const bool printed = co_await PdfPrintService::current().printPdf(this, pdfBytes_, name);
        if (!self) co_return;
        if (printed) GlobalBanner::showSuccessBanner(AppLocalizations::current().fileWasPrinted(name));
    } catch (const std::exception &) {
        if (self) GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
    }
}

QCoro::Task<> GlobalPdfViewerDialog::onDownload() {
    QPointer<GlobalPdfViewerDialog> self(this);
    const QString name = file_.fileName;
    try {
        const std::optional<QString> saved =
            co_await downloadBytes(this, pdfBytes_, QStringLiteral("application/pdf"), name);
        if (!saved || !self) co_return;
        GlobalBanner::showSuccessBanner(AppLocalizations::current().fileWasDownloaded(name));
    } catch (const std::exception &) {
        if (self) GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
    }
}

void GlobalPdfViewerDialog::onEmail() {
    if (!emailAction_ || !emailAction_->onPressed) return;
    // Not awaited: what is sent, and how, is the caller's business.
    [](QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
        }
    }(emailAction_->onPressed(this));
}

} // namespace palvik

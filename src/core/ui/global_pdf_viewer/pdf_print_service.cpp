// The platform's PDF printing: the system print dialog, then every page of the document drawn
// on the chosen printer.
#include "core/ui/global_pdf_viewer/pdf_print_service.h"

#include "core/app_exception.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace palvik {

namespace {

PdfPrintService *&installedService() {
    static PdfPrintService *service = nullptr;
    return service;
}

void drawPages(QPrinter &printer, const QByteArray &bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        throw AppException(QStringLiteral("PrintException"), QStringLiteral("The document cannot be read"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppException(QStringLiteral("PrintException"), QStringLiteral("The printer cannot be opened"));
    const int dpi = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(dpi);
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), document.pageCount()) - 1
                                          : document.pageCount() - 1;
    for (int i = first; i <= last; ++i) {
        if (i > first) printer.newPage();
        // Rendered at 300 dpi and scaled onto the page: enough for text, without an image of
        // the printer's full resolution.
        const QSizeF points = document.pagePointSize(i);
        const QImage image = document.render(i, (points * 300.0 / 72.0).toSize());
        const QSize target = (points * dpi / 72.0).toSize().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), target), image);
    }
    painter.end();
}

class PlatformPdfPrintService final : public PdfPrintService {
public:
    QCoro::Task<bool> printPdf(QWidget *parent, QByteArray bytes, QString jobName) override {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(jobName);
        printer->setPageSize(QPageSize(QPageSize::A4));
        QPointer dialog = new QPrintDialog(printer.get(), parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->open();
        const int result = co_await qCoro(dialog.data(), &QDialog::finished);
        if (result != QDialog::Accepted) co_return false;
        drawPages(*printer, bytes);
        co_return true;
    }
};

} // namespace

PdfPrintService &PdfPrintService::current() {
    static auto *platform = new PlatformPdfPrintService;
    return installedService() ? *installedService() : *platform;
}

void PdfPrintService::install(PdfPrintService *service) { installedService() = service; }

} // namespace palvik

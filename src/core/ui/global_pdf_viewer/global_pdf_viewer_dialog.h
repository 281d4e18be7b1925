// GlobalPdfViewerDialog: shows a PDF that the backend returned, with print (Ctrl+P), download
// (Ctrl+D) and, when the caller offers one, an e-mail action (Ctrl+E). The content is decoded
// once; content that is no Base64 closes the dialog after it is first shown.
#pragma once

#include "core/base64_encoded_file.h"
#include "core/ui/dialog/global_dialog.h"

#include <QByteArray>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QAbstractButton;
class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;

namespace palvik {

struct GlobalPdfViewerEmailAction {
    QString label;
    // Gets the dialog; the dialog does not wait for it.
    std::function<QCoro::Task<>(QWidget *context)> onPressed;
};

class GlobalPdfViewerDialog : public GlobalDialog {
    Q_OBJECT
public:
    // Without a width the dialog takes the whole width of the window.
    explicit GlobalPdfViewerDialog(Base64EncodedFile file, std::optional<int> width = {},
                                   std::optional<GlobalPdfViewerEmailAction> emailAction = {},
                                   QWidget *parent = nullptr);

    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from, Base64EncodedFile file, std::optional<int> width = {},
                              std::optional<GlobalPdfViewerEmailAction> emailAction = {});

    // Blanks at both ends removed, the URL-safe alphabet read as the standard one and missing
    // "=" added; nothing when the text is no Base64.
    static std::optional<QByteArray> decodeContent(const QString &content);

    const QByteArray &pdfBytes() const { return pdfBytes_; }
    bool isDecoded() const { return decoded_; }
    QPdfDocument *document() const { return document_; }
    QPdfView *preview() const { return preview_; }
    QLabel *fileNameLabel() const { return fileName_; }
    QAbstractButton *emailButton() const { return email_; }
    QAbstractButton *printButton() const { return print_; }
    QAbstractButton *downloadButton() const { return download_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> onPrint();
    QCoro::Task<> onDownload();
    void onEmail();
    void elideFileName();

    Base64EncodedFile file_;
    std::optional<GlobalPdfViewerEmailAction> emailAction_;
    QByteArray pdfBytes_;
    bool decoded_ = false;
    bool shownOnce_ = false;
    QBuffer *buffer_ = nullptr;
    QPdfDocument *document_ = nullptr;
    QPdfView *preview_ = nullptr;
    QLabel *fileName_ = nullptr;
    QAbstractButton *email_ = nullptr;
    QAbstractButton *print_ = nullptr;
    QAbstractButton *download_ = nullptr;
};

} // namespace palvik

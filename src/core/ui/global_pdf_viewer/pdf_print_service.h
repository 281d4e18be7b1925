// PdfPrintService: prints PDF bytes through the system print dialog, opened without a nested
// event loop; tests install one of their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PdfPrintService {
public:
    virtual ~PdfPrintService() = default;
    // True when the document was printed, false when the user cancelled; throws on failure.
    // The bytes are printed as they are, whatever page format the dialog chose; A4 is proposed.
    virtual QCoro::Task<bool> printPdf(QWidget *parent, QByteArray bytes, QString jobName) = 0;

    // The platform's service unless a test installed another.
    static PdfPrintService &current();
    static void install(PdfPrintService *service); // nullptr restores the platform's
};

} // namespace palvik

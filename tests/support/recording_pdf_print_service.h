// RecordingPdfPrintService: a print service that prints nothing and keeps each document with its
// job name; answer says whether the user printed or cancelled.
#pragma once

#include "core/ui/global_pdf_viewer/pdf_print_service.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace palvik::test {

class RecordingPdfPrintService final : public PdfPrintService {
public:
    QCoro::Task<bool> printPdf(QWidget *, QByteArray bytes, QString jobName) override {
        ++calls;
        lastBytes = bytes;
        lastJobName = jobName;
        printed << std::pair{bytes, jobName};
        co_return answer;
    }
    bool answer = true;
    QList<std::pair<QByteArray, QString>> printed;
    int calls = 0;
    QByteArray lastBytes;
    QString lastJobName;
};

} // namespace palvik::test

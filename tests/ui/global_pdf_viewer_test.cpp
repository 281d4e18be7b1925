// The PDF viewer: decoding, the preview, print and download through fake services, the keys and
// the banners, also when an answer comes after the dialog has closed.
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/files/download_file.h"
#include "core/ui/global_pdf_viewer/global_pdf_viewer_dialog.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "kit_panel.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotimer.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// A one-page A4 document with a black box and a line of text.
QByteArray samplePdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter p(&writer);
        p.fillRect(QRect(60, 60, 300, 120), Qt::black);
        p.drawText(QPoint(60, 240), "Z report, till 3");
    }
    return buffer.data();
}

// Waits until released, then answers as set.
struct Gate {
    bool released = true;
    int passed = 0;
    QCoro::Task<> pass() {
        while (!released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        ++passed;
    }
    // After release: true once the waiting call has gone through and its caller has gone on.
    bool waitPassed(int count = 1) const {
        const bool ok = QTest::qWaitFor([&] { return passed >= count; }, 5000);
        QCoreApplication::processEvents();
        return ok;
    }
};

class FakePrintService : public PdfPrintService {
public:
    QCoro::Task<bool> printPdf(QWidget *, QByteArray bytes, QString jobName) override {
        ++calls;
        lastBytes = bytes;
        lastJobName = jobName;
        co_await gate.pass();
        if (fail) throw AppException("PrintException", "printer on fire");
        co_return answer;
    }
    int calls = 0;
    QByteArray lastBytes;
    QString lastJobName;
    bool answer = true;
    bool fail = false;
    Gate gate;
};

class FakeSaveDialog : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *, QString suggestedName, QString) override {
        ++calls;
        lastName = suggestedName;
        co_await gate.pass();
        co_return answer;
    }
    int calls = 0;
    QString lastName;
    std::optional<QString> answer;
    Gate gate;
};

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

class GlobalPdfViewerTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        PdfPrintService::install(&printer);
        SaveFileDialog::install(&saver);
        GlobalBanner::clearBanner();
    }
    void TearDown() override {
        PdfPrintService::install(nullptr);
        SaveFileDialog::install(nullptr);
        KitPanelTest::TearDown();
    }

    GlobalPdfViewerDialog *open(QString content, std::optional<GlobalPdfViewerEmailAction> email = {},
                                std::optional<int> width = {}, QString fileName = "Z-report 2024.pdf") {
        closed = false;
        running.emplace([](GlobalPdfViewerTest *t, Base64EncodedFile file,
                           std::optional<GlobalPdfViewerEmailAction> e,
                           std::optional<int> w) -> QCoro::Task<> {
            co_await GlobalPdfViewerDialog::open(t->root.pageField, std::move(file), w, std::move(e));
            t->closed = true;
        }(this, {content, "application/pdf", fileName}, std::move(email), width));
        settle();
        return dialog();
    }
    GlobalPdfViewerDialog *dialog() const {
        Route *top = root.host->topRoute();
        return top ? top->findChild<GlobalPdfViewerDialog *>() : nullptr;
    }

    FakePrintService printer;
    FakeSaveDialog saver;
    std::optional<QCoro::Task<>> running;
    bool closed = false;
    const QByteArray pdf = samplePdf();
    const QString content = QString::fromLatin1(pdf.toBase64());
};

TEST(GlobalPdfViewerDecoding, NormalisesTheBase64Text) {
    const QByteArray bytes("\xfb\xff\xfe\x01", 4); // "+//+AQ==" in the standard alphabet
    struct Case {
        const char *name;
        QString text;
        std::optional<QByteArray> bytes;
    };
    const QList<Case> cases = {
        {"standard", "+//+AQ==", bytes},
        {"blanks and line breaks around it", " \r\n\t+//+AQ==\n  ", bytes},
        {"URL-safe alphabet", "-__-AQ==", bytes},
        {"missing padding", "+//+AQ", bytes},
        {"empty", "", QByteArray()},
        {"a character outside both alphabets", "+//+A*==", std::nullopt},
        {"one character over a group", "+//+A", std::nullopt},
        {"padding inside", "+/=/+AQ==", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GlobalPdfViewerDialog::decodeContent(c.text), c.bytes) << c.name;
}

TEST_F(GlobalPdfViewerTest, ShowsThePagesOfTheDecodedBytesWithTheFocusInThePreview) {
    GlobalPdfViewerDialog *d = open(" \n" + content + "\n ");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pdfBytes(), pdf);
    ASSERT_TRUE(QTest::qWaitFor([d] { return d->document()->status() == QPdfDocument::Status::Ready; }));
    EXPECT_EQ(d->document()->pageCount(), 1);
    const QImage page = d->document()->render(0, QSize(298, 421));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(QColor(page.pixel(100, 60)), QColor(Qt::black)); // inside the box
    EXPECT_EQ(QApplication::focusWidget(), d->preview());
    EXPECT_EQ(d->emailButton(), nullptr);
    // Without a width the dialog takes the window's width inside the frame's margin.
    EXPECT_EQ(d->width(),
              root.host->width() - d->effectiveInsetPadding().left() - d->effectiveInsetPadding().right());
    saveScreenshot(d, "global_pdf_viewer");
}

TEST_F(GlobalPdfViewerTest, ContentThatIsNoBase64ClosesTheDialogWithTheErrorBanner) {
    open("this is %% not base64");
    ASSERT_TRUE(QTest::qWaitFor([this] { return closed; }));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(bannerText(), "Something went wrong");
}

TEST_F(GlobalPdfViewerTest, PrintByKeyOrButtonWithTheBannerOnlyWhenPrinted) {
    GlobalPdfViewerDialog *d = open(content);
    ASSERT_NE(d, nullptr);
    tap(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printer.calls, 1);
    EXPECT_EQ(printer.lastBytes, pdf);
    EXPECT_EQ(printer.lastJobName, "Z-report 2024.pdf");
    EXPECT_EQ(bannerText(), "Z-report 2024.pdf was printed");

    GlobalBanner::clearBanner();
    printer.answer = false;
    click(d->printButton());
    EXPECT_EQ(printer.calls, 2);
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);

    printer.fail = true;
    tap(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(bannerText(), "Something went wrong");
    EXPECT_EQ(dialog(), d); // still open, to try again
}

TEST_F(GlobalPdfViewerTest, APrintAnsweredAfterTheDialogClosedShowsNoBanner) {
    ASSERT_NE(open(content), nullptr);
    printer.gate.released = false;
    tap(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printer.calls, 1);
    tap(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return closed; }));
    printer.gate.released = true;
    ASSERT_TRUE(printer.gate.waitPassed());
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
}

TEST_F(GlobalPdfViewerTest, DownloadByKeyOrButtonSavesTheBytesUnderTheFileName) {
    QTemporaryDir dir;
    GlobalPdfViewerDialog *d = open(content);
    ASSERT_NE(d, nullptr);
    saver.answer = dir.filePath("saved.pdf");
    tap(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(saver.calls, 1);
    EXPECT_EQ(saver.lastName, "Z-report 2024.pdf");
    QFile saved(dir.filePath("saved.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
    EXPECT_EQ(bannerText(), "Z-report 2024.pdf was downloaded");

    GlobalBanner::clearBanner();
    saver.answer.reset();
    click(d->downloadButton());
    EXPECT_EQ(saver.calls, 2);
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);

    // Answered after the dialog has closed: nothing.
    saver.answer = dir.filePath("late.pdf");
    saver.gate.released = false;
    tap(Qt::Key_D, Qt::ControlModifier);
    tap(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return closed; }));
    saver.gate.released = true;
    ASSERT_TRUE(saver.gate.waitPassed(saver.calls));
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
}

TEST_F(GlobalPdfViewerTest, TheEmailActionHasAButtonAndCtrlEOnlyWhenGiven) {
    ASSERT_NE(open(content), nullptr);
    tap(Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(printer.calls + saver.calls, 0);
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    tap(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return closed; }));

    int sent = 0;
    QWidget *context = nullptr;
    GlobalPdfViewerDialog *d = open(content,
                                    GlobalPdfViewerEmailAction{"Send by e-mail",
                                                               [&](QWidget *from) -> QCoro::Task<> {
                                                                   ++sent;
                                                                   context = from;
                                                                   co_return;
                                                               }},
                                    720);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->emailButton(), nullptr);
    EXPECT_EQ(d->width(), 720);
    tap(Qt::Key_E, Qt::ControlModifier);
    click(d->emailButton());
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(context, d);
    EXPECT_EQ(dialog(), d);
}

TEST_F(GlobalPdfViewerTest, ALongFileNameIsCutAndLeavesTheButtonsInTheHeader) {
    open(content, {}, 500, QString(300, u'x') + ".pdf");
    GlobalPdfViewerDialog *d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->fileNameLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(d->headerBar()->rect().contains(
        d->downloadButton()->mapTo(d->headerBar(), d->downloadButton()->rect().bottomRight())));
}

} // namespace

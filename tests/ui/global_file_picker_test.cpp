// The file picker: dropped and chosen files, refused batches, unreadable files, removal, one
// open-file dialog at a time, and how much of a large file is read before it is handed on.
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/files/open_file_dialog.h"
#include "core/ui/global_file_picker_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/list/global_list_item.h"
#include "data/models/enums/screens_enums.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <qcoro/qcorotimer.h>
#include <unistd.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class FakeOpenFileDialog : public OpenFileDialog {
public:
    QCoro::Task<std::optional<QStringList>> chooseFiles(QWidget *, QStringList extensions) override {
        ++calls;
        lastExtensions = extensions;
        while (!released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (fail) throw AppException("FileDialogException", "no portal");
        co_return answer;
    }
    int calls = 0;
    QStringList lastExtensions;
    std::optional<QStringList> answer;
    bool released = true;
    bool fail = false;
};

// Plain files, with every byte read through them counted.
class CountingOpener : public PickedFileOpener {
public:
    class Device : public QIODevice {
    public:
        Device(const QString &path, qint64 *count) : file_(path), count_(count) {}
        bool openFile() {
            return file_.open(QIODevice::ReadOnly) && open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        }
        qint64 size() const override { return file_.size(); }
        bool isSequential() const override { return false; }

    protected:
        qint64 readData(char *data, qint64 max) override {
            const qint64 n = file_.read(data, max);
            if (n > 0) *count_ += n;
            return n;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        QFile file_;
        qint64 *count_;
    };

    std::unique_ptr<QIODevice> open(const QString &path) override {
        auto device = std::make_unique<Device>(path, &bytesRead);
        if (!device->openFile()) return nullptr;
        return device;
    }
    qint64 bytesRead = 0;
};

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

class GlobalFilePickerTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        OpenFileDialog::install(&dialog);
        GlobalBanner::clearBanner();
    }
    void TearDown() override {
        OpenFileDialog::install(nullptr);
        PickedFileOpener::install(nullptr);
        KitPanelTest::TearDown();
    }

    GlobalFilePickerWidget *makePicker(GlobalFilePickerEnabledMimeTypesENUM kind) {
        picker = new GlobalFilePickerWidget(
            {.enabledMimeTypes = kind,
             .onChanged = [this](const QList<PickedFile> &f) { reports << QStringList(namesOf(f)); }});
        show({picker});
        return picker;
    }
    static QStringList namesOf(const QList<PickedFile> &files) {
        QStringList names;
        for (const PickedFile &f : files)
            names << f.name();
        return names;
    }
    QString file(const QString &relative, const QByteArray &content = "data") {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    void drop(const QStringList &paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        QWidget *area = picker->dropArea();
        // The enter makes the area the drag's target, which the drop then goes to.
        QDragEnterEvent enter(area->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
        QDropEvent event(QPointF(area->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &event);
        settle();
    }
    QStringList listed() const { return namesOf(picker->files()); }

    QTemporaryDir dir;
    FakeOpenFileDialog dialog;
    GlobalFilePickerWidget *picker = nullptr;
    QList<QStringList> reports;
};

TEST(GlobalFilePickerExtensions, TheTwoKindsInTheirOrder) {
    using K = GlobalFilePickerEnabledMimeTypesENUM;
    EXPECT_EQ(GlobalFilePickerWidget::acceptedExtensions(K::imagesOnly),
              (QStringList{"png", "jpg", "jpeg", "gif", "bmp", "webp"}));
    const QStringList &all = GlobalFilePickerWidget::acceptedExtensions(K::all);
    EXPECT_EQ(all.size(), 41);
    EXPECT_EQ(all.mid(0, 7), (QStringList{"png", "jpg", "jpeg", "gif", "bmp", "webp", "pdf"}));
    EXPECT_EQ(all.last(), "csv");
}

TEST_F(GlobalFilePickerTest, UnsupportedFilesAreReportedAndTheRestKept) {
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::imagesOnly);
    drop({file("photo.JPG"), file("README"), file("a.png")});
    EXPECT_EQ(
        bannerText(),
        "The following file formats are not supported: [.JPG, ].\n\nInvalid files: [photo.JPG, README]");
    EXPECT_EQ(listed(), QStringList{"a.png"});
    EXPECT_EQ(picker->files().first().mimeType, "image/png");
    EXPECT_EQ(reports, (QList<QStringList>{{"a.png"}}));
    EXPECT_TRUE(picker->listView()->isVisible());
}

TEST_F(GlobalFilePickerTest, ANameAlreadyListedRefusesTheWholeBatch) {
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::all);
    drop({file("b.png")});
    drop({file("x/a.png"), file("y/b.png")});
    EXPECT_EQ(bannerText(), "File(s) [b.png] are already added");
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->type(), BannerType::info);
    EXPECT_EQ(listed(), QStringList{"b.png"});
    EXPECT_EQ(reports.size(), 1);

    // Equal names within one new batch are no duplicates.
    drop({file("x/c.pdf"), file("y/c.pdf")});
    EXPECT_EQ(listed(), (QStringList{"b.png", "c.pdf", "c.pdf"}));
}

TEST_F(GlobalFilePickerTest, OneOpenFileDialogAtATimeAndAgainAfterOneFailed) {
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::imagesOnly);
    dialog.released = false;
    dialog.answer = QStringList{file("shot.webp")};
    click(picker->openItem());
    click(picker->openItem());
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.lastExtensions,
              GlobalFilePickerWidget::acceptedExtensions(GlobalFilePickerEnabledMimeTypesENUM::imagesOnly));
    dialog.released = true;
    ASSERT_TRUE(QTest::qWaitFor([this] { return !picker->isDialogOpen(); }));
    settle();
    EXPECT_EQ(listed(), QStringList{"shot.webp"});
    EXPECT_EQ(picker->files().first().mimeType, "image/webp");

    dialog.fail = true;
    click(picker->openItem());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !picker->isDialogOpen(); }));
    dialog.fail = false;
    dialog.answer.reset(); // cancelled
    picker->openItem()->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(dialog.calls, 3);
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(GlobalFilePickerTest, RemovingTheLastFileReportsAnEmptyListAndHidesIt) {
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::all);
    drop({file("a.txt"), file("b.csv")});
    ASSERT_EQ(picker->removeButtons().size(), 2);
    click(picker->removeButtons().at(0));
    EXPECT_EQ(listed(), QStringList{"b.csv"});
    ASSERT_EQ(picker->removeButtons().size(), 1);
    click(picker->removeButtons().at(0));
    EXPECT_EQ(reports, (QList<QStringList>{{"a.txt", "b.csv"}, {"b.csv"}, {}}));
    EXPECT_FALSE(picker->listView()->isVisible());
}

TEST_F(GlobalFilePickerTest, ALargeFileIsListedAfterOneBlockAndReadWholeWhenHandedOn) {
    CountingOpener opener;
    PickedFileOpener::install(&opener);
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::all);
    const QString big = file("backup.zip", "");
    ASSERT_TRUE(QFile::resize(big, qint64(2) * 1024 * 1024 * 1024));
    drop({big});
    EXPECT_EQ(listed(), QStringList{"backup.zip"});
    EXPECT_GT(opener.bytesRead, 0);
    EXPECT_LE(opener.bytesRead, PickedFile::probeBlockSize);

    opener.bytesRead = 0;
    const QString note = file("note.txt", "hello picker");
    drop({note});
    const Base64EncodedFile handedOn = picker->files().last().toBase64EncodedFile();
    EXPECT_EQ(handedOn, (Base64EncodedFile{QString::fromLatin1(QByteArray("hello picker").toBase64()),
                                           "text/plain", "note.txt"}));
    EXPECT_EQ(opener.bytesRead, 2 * 12);
}

TEST_F(GlobalFilePickerTest, UnreadableFilesAreReportedAndTheRestKept) {
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::all);
    const QString locked = file("locked.pdf");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QDir(dir.path()).mkdir("folder.png"); // no file to read
    drop({locked, dir.filePath("folder.png"), file("ok.png"), file("skip.exe2")});
    // Only the last banner stays: the one about the unreadable files.
    const bool root = geteuid() == 0; // root reads files without read permission
    EXPECT_EQ(bannerText(), root ? "Could not read following files: [folder.png]"
                                 : "Could not read following files: [locked.pdf, folder.png]");
    EXPECT_EQ(listed(), root ? (QStringList{"locked.pdf", "ok.png"}) : QStringList{"ok.png"});
}

TEST_F(GlobalFilePickerTest, Screenshot) {
    makePicker(GlobalFilePickerEnabledMimeTypesENUM::all);
    drop({file("invoice-2024-0001.pdf"),
          file("photo of the broken screen, taken in the store on Monday morning.jpg"), file("serial.txt")});
    saveScreenshot(panel, "global_file_picker");
}

} // namespace

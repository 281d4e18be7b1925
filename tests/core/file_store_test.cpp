// The local key-value file, file types, size parts, download names and saving.
#include "core/app_exception.h"
#include "core/files/download_file.h"
#include "core/file_system_preferences.h"
#include "core/file_utils.h"
#include "l10n/localization_scope.h"
#include "support/file_size_limit.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace palvik;
using test::runTask;

namespace {

QByteArray fileContent(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

unsigned modeOf(const QString &path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The usual umask of a login, for as long as it lives.
struct UsualUmask {
    mode_t previous = ::umask(022);
    ~UsualUmask() { ::umask(previous); }
};

} // namespace

// Whatever the umask: the folder is the owner's and the group's, and so is every file, one
// replaced through a temporary file too; modes open to others are narrowed, and only those.
TEST(FileSystemPreferences, TheFolderAndItsFilesAreKeptFromOtherAccounts) {
    UsualUmask umask;
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("Palvik/Palvik Development");
    FileSystemPreferences prefs(folder);
    const QString file = prefs.storageFilePath();
    EXPECT_EQ(modeOf(folder), 0770u);
    EXPECT_EQ(modeOf(file), 0660u);
    EXPECT_EQ(modeOf(tmp.filePath("Palvik")), 0755u) << "the parent is no storage folder";
    runTask(prefs.setString("data", "x"));
    EXPECT_EQ(modeOf(file), 0660u);
    EXPECT_TRUE(FileSystemPreferences::narrowOpenModes(folder).isEmpty());

    const QString marker = QDir(folder).filePath(FileSystemPreferences::autoUpdateMarkerFileName());
    writeFile(marker, "");
    ASSERT_EQ(modeOf(marker), 0644u);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0604), 0);
    const QString own = QDir(folder).filePath("own");
    writeFile(own, "");
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0600), 0);
    EXPECT_EQ(FileSystemPreferences::narrowOpenModes(folder),
              QStringList({folder + ": 2755 -> 2770", QDir(folder).filePath("disable_auto_update") + ": 0644 -> 0660",
                           file + ": 0604 -> 0660"}));
    EXPECT_EQ(modeOf(folder), 02770u) << "the set-group-ID bit stays";
    EXPECT_EQ(modeOf(own), 0600u) << "a mode closed to others is not widened";
    EXPECT_TRUE(FileSystemPreferences::narrowOpenModes(tmp.filePath("missing")).isEmpty());
}

TEST(FileSystemPreferences, CreatesTheFileAndRewritesItByteForByte) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("Palvik/Palvik Development");
    FileSystemPreferences prefs(folder);
    const QString file = QDir(folder).filePath("local_storage.json");
    EXPECT_EQ(fileContent(file), "{}");
    EXPECT_EQ(prefs.getString("data"), std::nullopt);

    EXPECT_TRUE(runTask(prefs.setString("data", "{\"links\":[]}\u00e6")));
    EXPECT_EQ(fileContent(file), "{\"data\":\"{\\\"links\\\":[]}\u00e6\"}");
    EXPECT_EQ(prefs.getKeys(), QSet<QString>({"data"}));

    FileSystemPreferences again(folder);
    EXPECT_EQ(again.getString("data"), QStringLiteral("{\"links\":[]}\u00e6"));

    EXPECT_TRUE(runTask(prefs.remove("data")));
    EXPECT_EQ(fileContent(file), "{}");
    runTask(prefs.setString("a", "1"));
    EXPECT_TRUE(runTask(prefs.clear()));
    EXPECT_EQ(fileContent(file), "{}");
    EXPECT_TRUE(prefs.getKeys().isEmpty());
}

TEST(FileSystemPreferences, EmptyFileStartsEmptyAndBrokenFilesFail) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath("local_storage.json");
    writeFile(file, "");
    FileSystemPreferences prefs(tmp.path());
    EXPECT_EQ(fileContent(file), "{}");

    writeFile(file, "[]");
    EXPECT_THROW(FileSystemPreferences{tmp.path()}, TypeError);
    EXPECT_THROW(runTask(prefs.reload()), TypeError);
    for (const QByteArray &broken : {QByteArray("x"), QByteArray("{\"a\":")}) {
        writeFile(file, broken);
        EXPECT_THROW(FileSystemPreferences{tmp.path()}, FormatException) << broken.constData();
        EXPECT_THROW(runTask(prefs.reload()), FormatException);
    }

    writeFile(file, "{\"n\":5}");
    FileSystemPreferences typed(tmp.path());
    EXPECT_THROW(typed.getString("n"), TypeError);
}

TEST(FileSystemPreferences, ACutShortFileNamesThePlaceNeverTheToken) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath("local_storage.json");
    // The device storage keeps its record as JSON text under "data", so its quotes are escaped.
    const QByteArray whole = R"({"data":"{\"links\":[{\"refreshToken\":\"Dx7Qk9mZr2Lw\",\"deviceIdentifier\":\"Dx7Qk9mZr2Lw\"}]}"})";
    struct Case {
        qsizetype cut;
        const char *place;
    };
    const Case cases[] = {
        {whole.indexOf("Lw"), "it ends early, after"}, // inside the token
        {whole.size() - 1, "it ends early, after"},
    };
    for (const Case &c : cases) {
        writeFile(file, whole.left(c.cut));
        try {
            FileSystemPreferences prefs(tmp.path());
            ADD_FAILURE() << "read a cut-short file";
        } catch (const FormatException &e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.startsWith(QStringLiteral("FormatException: ") + file + QStringLiteral(" is not valid JSON: ")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.place))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QStringLiteral("%1 bytes").arg(c.cut))) << text.toStdString();
            for (const char *fragment : {"Dx7", "Qk9", "links", "refresh"})
                EXPECT_FALSE(text.contains(QLatin1String(fragment))) << text.toStdString();
        }
    }
    writeFile(file, "{\"data\": x}");
    try {
        FileSystemPreferences prefs(tmp.path());
        ADD_FAILURE() << "read a broken file";
    } catch (const FormatException &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("it goes wrong at byte 10 of 11"))) << e.what();
    }
}

TEST(FileSystemPreferences, AFailedWriteLeavesTheOldFileIntact) {
    QTemporaryDir tmp;
    FileSystemPreferences prefs(tmp.path());
    runTask(prefs.setString("data", "old"));
    const QString file = prefs.storageFilePath();

    {
        test::FileSizeLimit limit(1024);
        EXPECT_THROW(runTask(prefs.setString("data", QString(5000, u'n'))), AppException);
    }

    // Memory and file agree after the failure: both still hold the old value.
    EXPECT_EQ(prefs.getString("data"), "old");
    EXPECT_EQ(fileContent(file), "{\"data\":\"old\"}");
    EXPECT_EQ(prefs.getKeys(), QSet<QString>({"data"}));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList({"local_storage.json"}));
}

TEST(FileSystemPreferences, AutoUpdateMarkerIsReadOnEveryCall) {
    QTemporaryDir tmp;
    FileSystemPreferences prefs(tmp.path());
    EXPECT_FALSE(prefs.isAutoUpdateDisabled());
    writeFile(tmp.filePath("disable_auto_update"), "");
    EXPECT_TRUE(prefs.isAutoUpdateDisabled());
    QFile::remove(tmp.filePath("disable_auto_update"));
    EXPECT_FALSE(prefs.isAutoUpdateDisabled());
}

TEST(FileUtils, MimeTypesAndPickedFiles) {
    const std::pair<const char *, const char *> cases[] = {
        {".pdf", "application/pdf"}, {"pdf", "application/pdf"}, {"PDF", ""}, {"jpeg", "image/jpeg"},
        {"7z", "application/x-7z-compressed"}, {"msi", "application/x-msdownload"}, {"heic", ""},
    };
    for (const auto &[ext, mime] : cases) EXPECT_EQ(mimeTypeFromFileExtension(ext), QString::fromLatin1(mime)) << ext;

    QTemporaryDir tmp;
    const QString path = tmp.filePath("scan.final.png");
    writeFile(path, "png bytes");
    const PickedFile picked{path, QString()};
    EXPECT_EQ(runTask(picked.withResolvedMimeType()), (PickedFile{path, "image/png"}));
    EXPECT_TRUE(picked.isExtensionAny({"jpg", "png"}));
    EXPECT_FALSE(picked.isExtensionAny({"PNG"}));
    EXPECT_THROW(runTask(PickedFile{tmp.filePath("missing.pdf"), ""}.withResolvedMimeType()), AppException);
    EXPECT_EQ(fileExtensionOf(".bashrc"), "");
    EXPECT_EQ(fileExtensionOf("dir.v2/readme"), "");
}

TEST(FileUtils, FileSizePartsInUnitsOfAThousand) {
    using U = FileSizeUnit;
    const std::pair<const char *, std::optional<FileSizeParts>> cases[] = {
        {"999", FileSizeParts{999, U::bytes}},
        {"1000", FileSizeParts{1, U::kilobytes}},
        {" 1536 ", FileSizeParts{1.5, U::kilobytes}},
        {"999950", FileSizeParts{1, U::megabytes}},
        {"1500000000000000", FileSizeParts{1500000, U::gigabytes}},
        {"12ab", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, parts] : cases) EXPECT_EQ(fileSizeParts(text), parts) << text;
}

TEST(FileUtils, FileSizeTextsInTheUsersLanguage) {
    const std::tuple<const char *, const char *, std::optional<QString>> cases[] = {
        {"en", "999", QStringLiteral("999 bytes")},
        {"en", "1000", QStringLiteral("1 kB")},
        {"en", " 1536 ", QStringLiteral("1.5 kB")},
        {"en", "999950", QStringLiteral("1 MB")},
        {"en", "1500000000000000", QStringLiteral("1,500,000 GB")},
        {"nb", "1536", QStringLiteral("1,5 kB")},
        {"en", "12ab", std::nullopt},
        {"en", "-5", std::nullopt},
    };
    for (const auto &[language, text, expected] : cases) {
        LocalizationScope l10n(Locale(QString::fromLatin1(language)));
        EXPECT_EQ(formatFileSize(QString::fromLatin1(text)), expected) << language << " " << text;
    }
}

TEST(FileUtils, SuggestedDownloadNames) {
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"Order 1002.pdf", "Order 1002.pdf", "Order 1002.pdf"},
        {"Report: week 12?.pdf", "Report: week 12?.pdf", "Report- week 12.pdf"},
        {"Receipt 1002", "1002.pdf", "Receipt 1002.pdf"},
        {"Receipt 12.03.2024", "1002.pdf", "Receipt 1203.pdf"},
        {"../../etc/passwd", "../../etc/passwd", "--etc-passwd"},
        {"notes", "notes", "notes"},
    };
    for (const auto &[name, source, expected] : cases)
        EXPECT_EQ(suggestedDownloadFileName(name, source), QString::fromLatin1(expected)) << name;
}

namespace {

class FakeDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *, QString suggestedName, QString initialFolder) override {
        asked.emplace_back(suggestedName, initialFolder);
        co_return answer;
    }
    std::optional<QString> answer;
    std::vector<std::pair<QString, QString>> asked;
};

class FakeStore final : public DownloadDirectoryStore {
public:
    std::optional<QString> lastUsedDownloadDirectoryPath() const override { return last; }
    QCoro::Task<> setLastUsedDownloadDirectoryPath(QString path) override {
        if (failing) throw AppException("StorageError", "disk full");
        last = path;
        co_return;
    }
    std::optional<QString> last;
    bool failing = false;
};

} // namespace

TEST(DownloadFile, SavesWhereTheUserChoseAndRemembersTheFolder) {
    QTemporaryDir tmp;
    FakeDialog dialog;
    FakeStore store;
    SaveFileDialog::install(&dialog);
    DownloadDirectoryStore::install(&store);
    store.last = tmp.filePath("deleted folder"); // no longer exists: not offered

    const QString target = tmp.filePath("out/Receipt 1002.pdf");
    QDir().mkpath(tmp.filePath("out"));
    dialog.answer = target;
    const Base64EncodedFile file{QString::fromLatin1(QByteArray("%PDF-1.7").toBase64()), "application/pdf", "1002.pdf"};
    EXPECT_EQ(runTask(downloadFile(nullptr, file, QStringLiteral("Receipt 1002"))), target);
    EXPECT_EQ(fileContent(target), "%PDF-1.7");
    EXPECT_EQ(dialog.asked.at(0).first, "Receipt 1002.pdf");
    EXPECT_NE(dialog.asked.at(0).second, tmp.filePath("deleted folder"));
    EXPECT_EQ(store.last, tmp.filePath("out"));

    dialog.answer = std::nullopt; // cancelled: nothing stored
    EXPECT_EQ(runTask(downloadBytes(nullptr, "x", "text/plain", "a.txt")), std::nullopt);
    EXPECT_EQ(dialog.asked.at(1), (std::pair<QString, QString>{"a.txt", tmp.filePath("out")}));
    EXPECT_EQ(store.last, tmp.filePath("out"));

    store.failing = true; // storing the folder fails: logged, the save still succeeds
    dialog.answer = tmp.filePath("b.txt");
    EXPECT_EQ(runTask(downloadBytes(nullptr, "y", "text/plain", "b.txt")), tmp.filePath("b.txt"));
    EXPECT_EQ(fileContent(tmp.filePath("b.txt")), "y");

    SaveFileDialog::install(nullptr);
    DownloadDirectoryStore::install(nullptr);
}

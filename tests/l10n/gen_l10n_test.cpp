// The generator refuses a broken catalogue: each fault of the data files fails the build with
// the file, the line and what is wrong.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CheckRun {
    int exitCode;
    QString errors;
};

const char *const languages[] = {"da", "de", "en", "fi", "nb", "nn", "sv"};

// Runs the generator's check over the test catalogue with lines appended to some files.
CheckRun check(const QList<QPair<QString, QString>> &appends, const QString &source = QStringLiteral(PALVIK_L10N_DIR)) {
    QTemporaryDir dir;
    for (const char *lang : languages) {
        const QString name = QStringLiteral("app_%1.msg").arg(QLatin1String(lang));
        QFile::copy(source + u'/' + name, dir.filePath(name));
        QFile f(dir.filePath(name));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.open(QIODevice::Append);
        for (const auto &[file, line] : appends)
            if (file == QLatin1String(lang)) f.write((u'\n' + line + u'\n').toUtf8());
    }
    QProcess p;
    p.start(QStringLiteral(PALVIK_PYTHON),
            {QStringLiteral(PALVIK_GEN_L10N), QStringLiteral("--input-dir"), dir.path(), QStringLiteral("--check")});
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QList<QPair<QString, QString>> everywhere(const QString &line) {
    QList<QPair<QString, QString>> out;
    for (const char *lang : languages) out.append({QLatin1String(lang), line});
    return out;
}

} // namespace

TEST(GenL10n, TheCatalogueAndTheTestCatalogueAreSound) {
    EXPECT_EQ(check({}).exitCode, 0) << check({}).errors.toStdString();
    const CheckRun fixture = check({}, QStringLiteral(PALVIK_L10N_DIR "/../../tests/l10n/fixture"));
    EXPECT_EQ(fixture.exitCode, 0) << fixture.errors.toStdString();
}

TEST(GenL10n, EachFaultFailsWithItsReason) {
    struct Case {
        const char *name;
        QList<QPair<QString, QString>> appends;
        const char *expected;
    };
    auto allBut = [](const char *missing, const QString &line) {
        QList<QPair<QString, QString>> out;
        for (const char *lang : languages)
            if (QByteArray(lang) != missing) out.append({QLatin1String(lang), line});
        return out;
    };
    const Case cases[] = {
        {"missing text", allBut("sv", QStringLiteral("zzProbe = x")), "app_sv.msg:0: error: key 'zzProbe' has no text"},
        {"twice in a file", {{"en", "zzProbe = a"}, {"en", "zzProbe = b"}}, "key 'zzProbe' appears twice"},
        {"undeclared parameter", everywhere(QStringLiteral("zzProbe = {who}")), "uses parameter 'who'"},
        {"declared outside English",
         {{"en", "zzProbe(who: String) = {who}"}, {"da", "zzProbe(who: String) = {who}"}, {"de", "zzProbe = {who}"},
          {"fi", "zzProbe = {who}"}, {"nb", "zzProbe = {who}"}, {"nn", "zzProbe = {who}"}, {"sv", "zzProbe = {who}"}},
         "app_da.msg"},
        {"plural without other", everywhere(QStringLiteral("zzProbe(n: int) = {n, plural, =1{one}}")),
         "lacks its other form"},
        {"key not in English", {{"fi", "zzProbe = x"}}, "key 'zzProbe' is not in app_en.msg"},
        {"keyword key", everywhere(QStringLiteral("delete = x")), "double its last letter ('deletee')"},
        {"unknown escape", everywhere(QStringLiteral("zzProbe = a\\tb")), "unknown escape"},
        {"lone brace", everywhere(QStringLiteral("zzProbe = a } b")), "unexpected '}'"},
        {"plural over a text", everywhere(QStringLiteral("zzProbe(n: String) = {n, plural, other{x}}")), "not an int"},
        {"no separator", everywhere(QStringLiteral("zzProbe=x")), "an entry must be 'key = text'"},
    };
    for (const Case &c : cases) {
        const CheckRun run = check(c.appends);
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.expected))) << c.name << ": " << run.errors.toStdString();
    }
}

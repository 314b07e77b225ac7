// The palette's settings files on Linux as the system hands them over: what
// stands at a file's place and why it cannot be read, read at most up to
// the largest size asked for, and never waiting on a pipe.

#include "SettingsFiles.h"
#include "WithoutReadingEverything.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace palette;
using namespace palette::testing;

Q_DECLARE_METATYPE(palette::ReadFailure)

namespace {

using Prepare = std::function<void(const QString& path)>;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

Q_DECLARE_METATYPE(Prepare)

class TestSettingsFiles : public QObject {
    Q_OBJECT
private slots:
    void whyAFileCannotBeRead_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<ReadFailure>("failure");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint64>("size");
        QTest::newRow("no file yet") << Prepare([](const QString&) {}) << ReadFailure::None << QByteArray() << 0ull;
        QTest::newRow("a file") << Prepare([](const QString& path) { WriteFile(path, "glyphboard"); })
                                << ReadFailure::None << QByteArray("glyphboard") << 10ull;
        QTest::newRow("as large as the largest read")
            << Prepare([](const QString& path) { WriteFile(path, QByteArray(1000, 'x')); }) << ReadFailure::None
            << QByteArray(1000, 'x') << 1000ull;
        QTest::newRow("larger than the largest read")
            << Prepare([](const QString& path) { WriteFile(path, QByteArray(1001, 'x')); }) << ReadFailure::TooLarge
            << QByteArray() << 1001ull;
        QTest::newRow("mode 000") << Prepare([](const QString& path) {
            WriteFile(path, "glyphboard");
            QFile::setPermissions(path, {});
        }) << ReadFailure::NoPermission
                                  << QByteArray() << 10ull;
        QTest::newRow("a folder at its place") << Prepare([](const QString& path) { QDir().mkpath(path); })
                                               << ReadFailure::NotAFile << QByteArray() << 0ull;
        // A pipe would keep open(2) waiting for a writer.
        QTest::newRow("a pipe at its place")
            << Prepare([](const QString& path) { QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0); })
            << ReadFailure::NotAFile << QByteArray() << 0ull;
    }
    void whyAFileCannotBeRead()
    {
        QFETCH(Prepare, prepare);
        QFETCH(ReadFailure, failure);
        QFETCH(QByteArray, text);
        QFETCH(quint64, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("expressions.tsv"));
        prepare(path);
        const WithoutReadingEverything asATeacher;
        const FileRead read = ReadSettingsFile(path, 1000);
        QCOMPARE(read.failure, failure);
        QCOMPARE(QByteArray::fromStdString(read.text), text);
        if (failure == ReadFailure::None || failure == ReadFailure::TooLarge)
            QCOMPARE(read.size, size);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "test_settings_files.moc"

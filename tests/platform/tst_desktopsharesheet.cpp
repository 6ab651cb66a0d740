// Sharing on a desktop without a share sheet: the file under Pictures/Quillo, complete or
// not at all, and on the clipboard.
#include "core/ManualClock.h"
#include "platform/DesktopShareSheet.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::at;

namespace {

// Encodes a plain green image in memory. Different sizes give different bytes, which is how the
// tests tell one shared picture from another.
QByteArray pngOf(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without the fill the encoded bytes would vary
    // from run to run.
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Shares and returns what the sheet answered.
ShareSheet::Result share(DesktopShareSheet &sheet, const QByteArray &bytes)
{
    // The callback writes to these locals by reference, so it has to run before sheet.share()
    // returns. The count catches both an answer that has not come by then and one given twice;
    // either aborts the whole test program.
    ShareSheet::Result answer;
    int calls = 0;
    sheet.share({bytes, QStringLiteral("image/png"), QStringLiteral("quillo-card")},
                QStringLiteral("caption"), [&](const ShareSheet::Result &r) {
                    answer = r;
                    ++calls;
                });
    if (calls != 1)
        qFatal("done ran %d times", calls);
    return answer;
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot would also show
// up in the comparisons.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestDesktopShareSheet : public QObject {
    Q_OBJECT
private slots:
    void savesAndCopies();
    void sameSecondKeepsBoth();
    void unwritableFolderFails_data();
    void unwritableFolderFails();
};

void TestDesktopShareSheet::savesAndCopies()
{
    QTemporaryDir pictures;
    // The fixed clock makes the file name predictable: 4 March 2025, 09:05:07 becomes
    // 20250304-090507.
    ManualClock clock(at(2025, 3, 4, 9, 5, 7));
    DesktopShareSheet sheet(&clock, pictures.path());
    QCOMPARE(sheet.folder(), pictures.filePath(QStringLiteral("Quillo")));
    const QByteArray bytes = pngOf(QSize(30, 20));

    // The folder is made when missing.
    const ShareSheet::Result r = share(sheet, bytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.savedPath,
             pictures.filePath(QStringLiteral("Quillo/quillo-card-20250304-090507.png")));
    QFile saved(r.savedPath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);
    // Nothing else is left beside it (no temporary file).
    QCOMPARE(entries(sheet.folder()), QStringList{"quillo-card-20250304-090507.png"});

    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    QVERIFY(clip);
    // The clipboard must offer the picture in two ways: the exact PNG bytes under their type, and
    // an image that decodes to the same 30 by 20 pixels.
    QCOMPARE(clip->data(QStringLiteral("image/png")), bytes);
    QCOMPARE(qvariant_cast<QImage>(clip->imageData()).size(), QSize(30, 20));
}

// The clock never moves between the two shares, so both want the same name and the second must
// take the suffix -2. The first file is read again at the end to show that it was not overwritten.
void TestDesktopShareSheet::sameSecondKeepsBoth()
{
    QTemporaryDir pictures;
    ManualClock clock(at(2025, 3, 4, 9, 5, 7));
    DesktopShareSheet sheet(&clock, pictures.path());
    const QByteArray first = pngOf(QSize(10, 10));
    const QByteArray second = pngOf(QSize(20, 20));
    QCOMPARE(share(sheet, first).savedPath.section(u'/', -1),
             u"quillo-card-20250304-090507.png"_qs);
    const ShareSheet::Result again = share(sheet, second);
    QCOMPARE(again.savedPath.section(u'/', -1), u"quillo-card-20250304-090507-2.png"_qs);
    QFile firstFile(pictures.filePath(QStringLiteral("Quillo/quillo-card-20250304-090507.png")));
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    QCOMPARE(firstFile.readAll(), first);
}

void TestDesktopShareSheet::unwritableFolderFails_data()
{
    // Files where folders should be: nothing can be made there, whoever runs the test.
    QTest::addColumn<QString>("blocked");
    QTest::newRow("Quillo is a file") << "Quillo";
    QTest::newRow("Pictures is a file") << "";
}

void TestDesktopShareSheet::unwritableFolderFails()
{
    QFETCH(QString, blocked);
    QTemporaryDir root;
    QString pictures = root.path();
    // An empty `blocked` puts the plain file at the Pictures path itself; any other name puts it
    // inside the folder that serves as Pictures.
    if (blocked.isEmpty())
        pictures = root.filePath(QStringLiteral("Pictures"));
    QFile blocker(blocked.isEmpty() ? pictures : root.filePath(blocked));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Taken after the blocker exists, so the later comparison shows that the failed share added
    // and removed nothing.
    const QStringList before = entries(root.path());
    // The clipboard is shared by the whole process and may still hold the PNG from an earlier
    // test, which would make the last check fail.
    QGuiApplication::clipboard()->clear();

    ManualClock clock(at(2025, 3, 4, 9, 5, 7));
    DesktopShareSheet sheet(&clock, pictures);
    const ShareSheet::Result r = share(sheet, pngOf(QSize(10, 10)));
    QVERIFY(!r.ok);
    QVERIFY(r.error.startsWith(u"cannot create"_qs));
    QVERIFY(r.savedPath.isEmpty());
    QCOMPARE(entries(root.path()), before);
    // A cleared clipboard may give no data object at all, so null counts as holding no picture.
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!clip || !clip->hasFormat(QStringLiteral("image/png")));
}

// The clipboard belongs to QGuiApplication, so this test needs a GUI application object, not just
// a core one.
QTEST_MAIN(TestDesktopShareSheet)
#include "tst_desktopsharesheet.moc"

/*
 * Lays out icon names as ordinary text in the Material Icons font and checks that its ligatures
 * turn each name into a single real glyph; initTestCase() prefers the TrueType file first, and its
 * skip where that file is missing leaves out the rows too.
 */
#include "ui/assets/IconFont.h"

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

// With the TrueType file preferred, every icon name still draws as one glyph of the icon font.
class TestIconFont : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void iconsStayOneGlyph_data();
    void iconsStayOneGlyph();
};

void TestIconFont::initTestCase()
{
    if (IconFont::installedTrueTypeFile().isEmpty())
        QSKIP("the icon font's TrueType file is not installed");
    QVERIFY(IconFont::preferTrueType());
    // Once per process: a second call registers nothing more.
    QVERIFY(IconFont::preferTrueType());
}

void TestIconFont::iconsStayOneGlyph_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"work", "sailing", "share", "picture_in_picture_alt",
                             "local_fire_department", "chevron_right"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestIconFont::iconsStayOneGlyph()
{
    QFETCH(QString, name);
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(20);
    // Without an exact match Qt would quietly substitute another family and the checks below would
    // look at the wrong font.
    QVERIFY(QFontInfo(font).exactMatch());
    QTextLayout layout(name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().rawFont().familyName(), QStringLiteral("Material Icons"));
    QCOMPARE(runs.first().glyphIndexes().size(), 1);
    // Glyph 0 is what a font shows for a character it does not have.
    QVERIFY(runs.first().glyphIndexes().first() != 0);
}

QTEST_MAIN(TestIconFont)
#include "tst_iconfont.moc"

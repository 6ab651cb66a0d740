// Rules of the generic controls: the progress ring's arc, the centred page column and the
// button's look.
#include "ui/controls/ButtonStyle.h"
#include "ui/controls/CentredColumn.h"
#include "ui/controls/ProgressRing.h"
#include "ui/theme/AppTheme.h"

#include <QSignalSpy>
#include <QTest>

// No window is made here: the tests call static functions of ProgressRing or set properties by
// name on bare objects, then read the results straight back.
class TestControlRules : public QObject {
    Q_OBJECT
private slots:
    void ringSweep_data();
    void ringSweep();
    void ringGeometry();
    void centredColumn_data();
    void centredColumn();
    void buttonStyle_data();
    void buttonStyle();
};

void TestControlRules::ringSweep_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("sweep"); // 1/16 degree
    QTest::newRow("nothing") << 0.0 << 0;
    QTest::newRow("negative") << -0.5 << 0;
    // 1 / 32400 * 5760 is about 0.18, which would round to no arc at all; progress above zero gets
    // a sweep of at least 1.
    QTest::newRow("a second of a 9 h day: a dot") << 1.0 / 32400 << 1;
    QTest::newRow("quarter") << 0.25 << 1440;
    // A full circle is 360 * 16 = 5760, so 5.5 / 9 * 5760 = 3520.
    QTest::newRow("5.5 of 9 h") << 5.5 / 9 << 3520;
    QTest::newRow("full") << 1.0 << 5760;
    QTest::newRow("beyond full") << 1.7 << 5760;
}

void TestControlRules::ringSweep()
{
    QFETCH(double, progress);
    QFETCH(int, sweep);
    QCOMPARE(ProgressRing::sweep(progress), sweep);
}

void TestControlRules::ringGeometry()
{
    // The stroke's centre line runs half a stroke inside the item, centred in it.
    QCOMPARE(ProgressRing::strokeRect(QSizeF(74, 74), 7), QRectF(3.5, 3.5, 67, 67));
    // The shorter side sets the diameter, 74 - 7 = 67, and the spare width is halved: (100 - 67) /
    // 2 = 16.5.
    QCOMPARE(ProgressRing::strokeRect(QSizeF(100, 74), 7), QRectF(16.5, 3.5, 67, 67));
    // The stroke is wider than the item, so the size stops at 0 instead of 4 - 7 = -3 and the
    // rectangle shrinks to the item's centre.
    QCOMPARE(ProgressRing::strokeRect(QSizeF(4, 4), 7), QRectF(2, 2, 0, 0));

    // A second of a working day does not move the arc: no repaint is asked for.
    ProgressRing ring;
    QSignalSpy changed(&ring, &ProgressRing::progressChanged);
    ring.setProgress(0.5);
    ring.setProgress(0.5 + 1.0 / 32400);
    // Both calls signal because the numbers differ; the arc stays put because 2880 and 2880.18
    // give the same whole sweep.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(ProgressRing::sweep(0.5), ProgressRing::sweep(0.5 + 1.0 / 32400));
}

void TestControlRules::centredColumn_data()
{
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<qreal>("contentHeight");
    QTest::addColumn<int>("centring");
    QTest::addColumn<QRectF>("placed");
    // The height the page needs: the content with its padding above and below, 500 + 2 * 16 = 532
    // on a wide window.
    QTest::addColumn<qreal>("extent");
    // The home page's rule: 560 px at most, 20 px margins, centred on wide windows only.
    QTest::newRow("wide, fits") << QSizeF(1280, 634) << 500.0 << int(CentredColumn::WhenWide)
                                << QRectF(360, 67, 560, 500) << 532.0;
    // 480 is less than the 532 needed, so the column starts at its padding; centring would give
    // (480 - 500) / 2 = -10 and cut off the top.
    QTest::newRow("wide, too low") << QSizeF(1280, 480) << 500.0 << int(CentredColumn::WhenWide)
                                   << QRectF(360, 16, 560, 500) << 532.0;
    QTest::newRow("exactly filled is not a fit")
        << QSizeF(1280, 532) << 500.0 << int(CentredColumn::WhenWide) << QRectF(360, 16, 560, 500)
        << 532.0;
    // 520 - 2 * 20 = 480 is below the 560 limit, so the narrow rule applies: y is 20 even with
    // 1400 px of height, and the extent is 500 + 2 * 20 = 540.
    QTest::newRow("narrow: from the top")
        << QSizeF(520, 1400) << 500.0 << int(CentredColumn::WhenWide) << QRectF(20, 20, 480, 500)
        << 540.0;
    // (701 - 560) / 2 = 70.5 goes to 71, which keeps the column on whole pixels.
    QTest::newRow("odd width rounds") << QSizeF(701, 634) << 500.0 << int(CentredColumn::WhenWide)
                                      << QRectF(71, 67, 560, 500) << 532.0;
    // The first row's viewport, where centring gives y = (634 - 500) / 2 = 67. Never switches off
    // the vertical centring only: x is still (1280 - 560) / 2 = 360.
    QTest::newRow("never centred") << QSizeF(1280, 634) << 500.0 << int(CentredColumn::Never)
                                   << QRectF(360, 16, 560, 500) << 532.0;
}

void TestControlRules::centredColumn()
{
    QFETCH(QSizeF, viewport);
    QFETCH(qreal, contentHeight);
    QFETCH(int, centring);
    QFETCH(QRectF, placed);
    QFETCH(qreal, extent);
    CentredColumn column;
    // These two are set before the spy exists, so that it counts just the three size inputs, one
    // signal for each.
    column.setProperty("widePadding", 16);
    column.setProperty("centring", centring);
    QSignalSpy changed(&column, &CentredColumn::changed);
    column.setProperty("viewportWidth", viewport.width());
    column.setProperty("viewportHeight", viewport.height());
    column.setProperty("contentHeight", contentHeight);
    QCOMPARE(changed.size(), 3);
    column.setProperty("contentHeight", contentHeight); // no change, no signal
    QCOMPARE(changed.size(), 3);
    QCOMPARE(QRectF(column.x(), column.y(), column.width(), contentHeight), placed);
    QCOMPARE(column.extent(), extent);
}

void TestControlRules::buttonStyle_data()
{
    const AppTheme &theme = AppTheme::shown();
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("padding");
    const QColor accent = theme.tertiary;
    // The border colour is set even where the width is 0; the width alone decides whether a border
    // is seen.
    QTest::newRow("filled") << int(ButtonStyle::Filled) << false << accent << theme.onPrimary << 0
                            << theme.tonalBorder(accent) << 22;
    QTest::newRow("tonal") << int(ButtonStyle::Tonal) << false << theme.tonal(accent) << accent << 1
                           << theme.tonalBorder(accent) << 22;
    QTest::newRow("plain") << int(ButtonStyle::Plain) << false << QColor(Qt::transparent) << accent
                           << 0 << theme.tonalBorder(accent) << 14;
    // Key focus replaces both the width and the colour of the border, also on a kind that
    // otherwise has none; fill and padding stay.
    QTest::newRow("plain, key focus") << int(ButtonStyle::Plain) << true << QColor(Qt::transparent)
                                      << accent << theme.focusRingWidth << theme.focusRing << 14;
}

void TestControlRules::buttonStyle()
{
    QFETCH(int, kind);
    QFETCH(bool, focused);
    QFETCH(QColor, fill);
    QFETCH(QColor, foreground);
    QFETCH(int, borderWidth);
    QFETCH(QColor, border);
    QFETCH(int, padding);
    ButtonStyle style;
    style.setProperty("kind", kind);
    style.setProperty("accent", AppTheme::shown().tertiary);
    style.setProperty("focused", focused);
    QCOMPARE(style.fill(), fill);
    QCOMPARE(style.foreground(), foreground);
    QCOMPARE(style.borderWidth(), borderWidth);
    QCOMPARE(style.border(), border);
    QCOMPARE(style.sidePadding(), padding);
    QCOMPARE(style.overlay(), QColor(Qt::transparent));
    style.setProperty("hovered", true);
    QCOMPARE(style.overlay(), AppTheme::shown().hoverOverlay);
    // hovered is still true here, so this shows that pressed takes precedence over it.
    style.setProperty("pressed", true);
    QCOMPARE(style.overlay(), AppTheme::shown().pressedOverlay);
}

QTEST_MAIN(TestControlRules)
#include "tst_controlrules.moc"

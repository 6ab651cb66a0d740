// The theme's colours of named states: views say which state they show (a status, the time
// of day, the goal), the theme says how it looks.
#include "ui/theme/AppTheme.h"

#include <QTest>

class TestAppTheme : public QObject {
    Q_OBJECT
private slots:
    void statusColours_data();
    void statusColours();
    void phaseColours_data();
    void phaseColours();
    void goalColours_data();
    void goalColours();
    void tints();
};

namespace {
const AppTheme &theme()
{
    return AppTheme::shown();
}
} // namespace

void TestAppTheme::statusColours_data()
{
    QTest::addColumn<WorkStatus>("status");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("working: green") << WorkStatus::working << QColor(0x3D, 0xDC, 0x97);
    QTest::newRow("slacking: orange") << WorkStatus::slacking << QColor(0xF2, 0xA6, 0x5A);
    QTest::newRow("idle: grey") << WorkStatus::idle << QColor(0x98, 0xA1, 0xAD);
}

void TestAppTheme::statusColours()
{
    QFETCH(WorkStatus, status);
    QFETCH(QColor, colour);
    QCOMPARE(theme().statusColor(status), colour);
}

void TestAppTheme::phaseColours_data()
{
    QTest::addColumn<WorkPhase>("phase");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("text");
    QTest::newRow("before work") << WorkPhase::beforeWork << theme().onSurfaceVariant
                                 << theme().onSurfaceVariant;
    QTest::newRow("working") << WorkPhase::working << theme().primary << theme().onSurface;
    QTest::newRow("off work") << WorkPhase::offWork << theme().onSurfaceVariant
                              << theme().onSurfaceVariant;
}

void TestAppTheme::phaseColours()
{
    QFETCH(WorkPhase, phase);
    QFETCH(QColor, colour);
    QFETCH(QColor, text);
    QCOMPARE(theme().phaseColor(phase), colour);
    QCOMPARE(theme().phaseTextColor(phase), text);
}

void TestAppTheme::goalColours_data()
{
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("behind: gold") << false << theme().secondary;
    QTest::newRow("reached: green") << true << theme().primary;
}

void TestAppTheme::goalColours()
{
    QFETCH(bool, reached);
    QFETCH(QColor, colour);
    QCOMPARE(theme().goalColor(reached), colour);
    QCOMPARE(theme().goalTrack(reached), AppTheme::withAlpha(colour, 0.18));
}

// The light grounds: the status pill and the quick buttons (tint), the action button that
// is not the current activity (tonal ground and border).
void TestAppTheme::tints()
{
    const QColor orange = theme().tertiary;
    QCOMPARE(theme().tint(orange), AppTheme::withAlpha(orange, 0.12));
    QCOMPARE(theme().tonal(orange), AppTheme::withAlpha(orange, 0.13));
    QCOMPARE(theme().tonalBorder(orange), AppTheme::withAlpha(orange, 0.28));
    QCOMPARE(theme().tint(orange).rgb(), orange.rgb());
}

QTEST_GUILESS_MAIN(TestAppTheme)
#include "tst_apptheme.moc"

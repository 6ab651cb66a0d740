// The shell's rules: the tab bar, text styles, the navigator's pages.
#include "i18n/LocaleProvider.h"
#include "root/AppPages.h"
#include "storage/PreferenceStore.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/NavBarModel.h"
#include "ui/shell/Navigator.h"
#include "ui/theme/AppTheme.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks the navigation bar model, the text styles and the page navigator against fixed
// expectations. Qt Test runs a slot ending in _data first and then calls its partner once per row,
// where QFETCH reads the columns by name, so names and types must agree on both sides. The class
// has no members: the slots build their own objects or call static functions, so no slot depends
// on what another left behind.
class TestShellRules : public QObject {
    Q_OBJECT
private slots:
    void navColours_data();
    void navColours();
    void navSelect();
    void textStyles_data();
    void textStyles();
    void navigatorPages();
};

void TestShellRules::navColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("weight");
    QTest::newRow("selected") << true << QColor::fromRgba(0xFF3DDC97)
                              << QColor::fromRgbF(0x3D / 255.0, 0xDC / 255.0, 0x97 / 255.0, 0.1)
                              << int(QFont::Bold);
    // Qt::transparent is black with zero alpha, and the test compares the colour part too, so a
    // fully transparent green would fail this row.
    QTest::newRow("not selected") << false << QColor::fromRgba(0xFF98A1AD)
                                  << QColor(Qt::transparent) << int(QFont::Normal);
}

void TestShellRules::navColours()
{
    QFETCH(bool, selected);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(int, weight);
    QCOMPARE(NavBarModel::foreground(selected), foreground);
    // Colour and opacity are compared apart, because an exact QColor comparison would trip over
    // rounding of the alpha. An alpha kept in 8 bits, 26/255 or about 0.102, still passes for 0.1.
    QCOMPARE(NavBarModel::background(selected).rgb(), background.rgb());
    QVERIFY(qAbs(NavBarModel::background(selected).alphaF() - background.alphaF()) < 0.01);
    QCOMPARE(NavBarModel::labelWeight(selected), weight);
}

void TestShellRules::navSelect()
{
    NavBarModel nav;
    QSignalSpy changed(&nav, &NavBarModel::currentIndexChanged);
    QCOMPARE(nav.currentIndex(), 0);
    QVERIFY(!nav.select(0)); // the tab already shown
    QVERIFY(nav.select(1));
    QVERIFY(!nav.select(2));
    QCOMPARE(nav.currentIndex(), 1);
    // One signal for four calls: selecting the current tab or an index that is refused must not
    // emit.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(nav.currentPage(), Pages::SettingsPage);
}

void TestShellRules::textStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("letterSpacing");
    QTest::newRow("display large") << "displayLarge" << 800 << -1.4;
    QTest::newRow("headline large") << "headlineLarge" << 800 << -0.8;
    QTest::newRow("title large") << "titleLarge" << 800 << -0.4;
    QTest::newRow("title medium") << "titleMedium" << 700 << -0.2;
    QTest::newRow("title small") << "titleSmall" << 600 << 0.1;
    QTest::newRow("label large") << "labelLarge" << 600 << 0.1;
    QTest::newRow("body medium") << "bodyMedium" << 400 << 0.25;
}

void TestShellRules::textStyles()
{
    QFETCH(QString, style);
    QFETCH(int, weight);
    QFETCH(double, letterSpacing);
    AppTheme theme;
    const QFont font = theme.font(style);
    QCOMPARE(font.weight(), weight);
    // The style table must hold the number itself, while the font gets a rounding allowance. For
    // -1.4, 64 steps per pixel give -89.6, so the font can hold -89/64 or -90/64, both within
    // 1/64.
    QCOMPARE(AppTheme::textStyle(style).letterSpacing, letterSpacing);
    // QFont keeps spacing in 1/64 px steps.
    QVERIFY(qAbs(font.letterSpacing() - letterSpacing) <= 1.0 / 64);
    QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
}

void TestShellRules::navigatorPages()
{
    Navigator nav(AppPages::table(), nullptr);
    QCOMPARE(nav.pageUrl(Pages::ConfigPage),
             QUrl(QStringLiteral("qrc:/qt/qml/Quillo/features/config/ConfigPage.qml")));
    // QML hands over any number; one that names no page finds no file.
    const auto noPage = static_cast<Pages::Page>(-1);
    QVERIFY(nav.pageUrl(noPage).isEmpty());
    QSignalSpy pushed(&nav, &Navigator::pushRequested);
    QSignalSpy popped(&nav, &Navigator::popRequested);
    nav.pop(); // nothing above the shell
    nav.push(Pages::ConfigPage);
    // This has to stand before the push it covers. It also fails the test if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no file for page"));
    nav.push(noPage);
    QCOMPARE(nav.depth(), 1);
    QCOMPARE(nav.pages(), QStringList{QStringLiteral("ConfigPage")});
    nav.pop();
    // The pop on the empty navigator and the push of the unknown page must leave no signal, so one
    // of each remains.
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(popped.size(), 1);
    QCOMPARE(nav.depth(), 0);
}

QTEST_MAIN(TestShellRules)
#include "tst_shellrules.moc"

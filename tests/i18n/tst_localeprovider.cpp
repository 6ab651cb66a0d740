/*
 * Checks how LocaleProvider chooses its language and currency from a preferences file and a system
 * locale name, and that a new choice is stored, announced and found again by the next provider.
 * Language and currency follow one pattern: a data function lists the rows, the test brings the
 * file into a known state, builds a store and a provider over it, and compares. The rows share one
 * preferences.ini, so each test first removes or sets the key it is about. Further PreferenceStore
 * objects are opened on the same path to see what another reader of the file gets.
 */
#include "core/Currency.h"
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "storage/PreferenceStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestLocaleProvider : public QObject {
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
    void setLocale_data();
    void setLocale();
    void loadsCurrency_data();
    void loadsCurrency();
    void setCurrency_data();
    void setCurrency();

private:
    QString prefsPath() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }
    // Lives as long as the test object, so the file carries over from row to row and goes away
    // with the directory at the end.
    QTemporaryDir m_dir;
};

void TestLocaleProvider::loads_data()
{
    QTest::addColumn<QString>("stored"); // empty: nothing stored
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("locale");

    QTest::newRow("english system") << ""
                                    << "en_US"
                                    << "en";
    QTest::newRow("german system") << ""
                                   << "de_DE"
                                   << "en";
    QTest::newRow("japanese system") << ""
                                     << "ja_JP"
                                     << "en";
    // The C locale names no language, so it ends at English, as German and Japanese do.
    QTest::newRow("C locale") << ""
                              << "C"
                              << "en";
    // Neither territory nor script changes the result: zh_CN, zh_TW and zh_Hant_HK all give zh.
    QTest::newRow("simplified chinese system") << ""
                                               << "zh_CN"
                                               << "zh";
    QTest::newRow("traditional chinese system") << ""
                                                << "zh_TW"
                                                << "zh";
    QTest::newRow("hong kong, script tagged") << ""
                                              << "zh_Hant_HK"
                                              << "zh";
    QTest::newRow("stored en beats chinese system") << "en"
                                                    << "zh_CN"
                                                    << "en";
    QTest::newRow("stored zh beats english system") << "zh"
                                                    << "en_GB"
                                                    << "zh";
    // A stored fr cannot be used, so the system decides as if nothing were stored: zh_CN gives zh
    // here, de_DE gives en in the next row.
    QTest::newRow("stored fr, chinese system") << "fr"
                                               << "zh_CN"
                                               << "zh";
    QTest::newRow("stored fr, german system") << "fr"
                                              << "de_DE"
                                              << "en";
}

void TestLocaleProvider::loads()
{
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(QString, locale);
    {
        // This store is destroyed before the provider's own store opens, so the provider starts
        // from the file, as it would at program start.
        PreferenceStore prefs(prefsPath());
        // An earlier row may have left a value, which a row with nothing stored would otherwise
        // read.
        prefs.remove(QStringLiteral("language"));
        if (!stored.isEmpty())
            prefs.setString(QStringLiteral("language"), stored);
    }

    // Declared before the provider, which is handed its address, and therefore destroyed after it.
    PreferenceStore prefs(prefsPath());
    LocaleProvider provider(&prefs, system);
    QCOMPARE(provider.locale(), locale);
    QCOMPARE(provider.isZh(), locale == u"zh");
    QCOMPARE(provider.text(QStringLiteral("home")), locale == u"zh" ? u"首页"_qs : u"Home"_qs);
    // Loading never rewrites the stored choice, even one it cannot use.
    QCOMPARE(PreferenceStore(prefsPath()).getString(QStringLiteral("language")),
             stored.isEmpty() ? std::nullopt : std::optional<QString>(stored));
}

void TestLocaleProvider::setLocale_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale");

    QTest::newRow("zh on english system") << "en_US"
                                          << "zh"
                                          << "zh";
    QTest::newRow("en on chinese system") << "zh_CN"
                                          << "en"
                                          << "en";
    // The row starts in zh, so ending in en shows that an unsupported code is turned into en and
    // not ignored; setCurrency() treats an unknown code the other way.
    QTest::newRow("unsupported code becomes en") << "zh_CN"
                                                 << "de"
                                                 << "en";
    // The language stays zh, yet one signal and a stored value are expected: zh came only from the
    // system until now, and the call makes it the user's choice.
    QTest::newRow("same as current still stores") << "zh_CN"
                                                  << "zh"
                                                  << "zh";
}

void TestLocaleProvider::setLocale()
{
    QFETCH(QString, system);
    QFETCH(QString, code);
    QFETCH(QString, locale);
    // With the key gone, only the system name decides the language the provider starts in.
    PreferenceStore(prefsPath()).remove(QStringLiteral("language"));

    PreferenceStore prefs(prefsPath());
    LocaleProvider provider(&prefs, system);
    std::optional<QString> storedWhenNotified;
    // Reads the file at the moment of the signal. If the provider emitted before it stored the
    // code, this would catch the earlier state, nullopt.
    connect(&provider, &LocaleProvider::changed, this, [&] {
        storedWhenNotified = PreferenceStore(prefsPath()).getString(QStringLiteral("language"));
    });
    QSignalSpy spy(&provider, &LocaleProvider::changed);

    provider.setLocale(code);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(provider.locale(), locale);
    QCOMPARE(provider.isZh(), locale == u"zh");
    // QML binds the map, which follows the language.
    QCOMPARE(provider.texts().value(QStringLiteral("home")).toString(),
             locale == u"zh" ? u"首页"_qs : u"Home"_qs);
    // Goes through the property system, as a QML binding does, and must give the same map as the
    // C++ call.
    QCOMPARE(provider.property("texts").toMap(), provider.table().texts());
    // Listeners hear of the change only once it is stored.
    QCOMPARE(storedWhenNotified, std::optional<QString>(locale));
    // A second provider stands for the next start. ja_JP alone would give en, so the zh rows pass
    // only if the stored code is read.
    QCOMPARE(LocaleProvider(&prefs, QStringLiteral("ja_JP")).locale(), locale);
}

void TestLocaleProvider::loadsCurrency_data()
{
    QTest::addColumn<QString>("stored"); // empty: nothing stored
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("money"); // 1234.5

    // The yuan in every language until the user chooses, written as always.
    QTest::newRow("nothing stored, english") << ""
                                             << "en_US"
                                             << "CNY"
                                             << "¥1234.50";
    QTest::newRow("nothing stored, german") << ""
                                            << "de_DE"
                                            << "CNY"
                                            << "¥1234.50";
    // The currency is the user's; the numbers are the system's.
    QTest::newRow("USD, english") << "USD"
                                  << "en_US"
                                  << "USD"
                                  << "$1,234.50";
    // German form of 1234.5: a dot for thousands, a comma for decimals, and the symbol last, after
    // a no-break space that is spelled as an escape because it looks like an ordinary one.
    QTest::newRow("USD, german") << "USD"
                                 << "de_DE"
                                 << "USD" << u"1.234,50\u00A0$"_qs;
    // The fallback brings the yuan's own form with it: no thousands separator, although the system
    // is en_US.
    QTest::newRow("unknown code") << "XYZ"
                                  << "en_US"
                                  << "CNY"
                                  << "¥1234.50";
}

void TestLocaleProvider::loadsCurrency()
{
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(QString, currency);
    QFETCH(QString, money);
    {
        PreferenceStore prefs(prefsPath());
        prefs.remove(QStringLiteral("currency"));
        if (!stored.isEmpty())
            prefs.setString(QStringLiteral("currency"), stored);
    }

    PreferenceStore prefs(prefsPath());
    LocaleProvider provider(&prefs, system);
    QCOMPARE(provider.currency(), currency);
    QCOMPARE(provider.money(1234.5), money);
    // The result of find() is dereferenced directly, so the currency column must hold supported
    // codes only.
    QCOMPARE(provider.property("currencySymbol").toString(), Currency::find(currency)->symbol);
    // An unknown code stays stored, as an unknown language does.
    QCOMPARE(PreferenceStore(prefsPath()).getString(QStringLiteral("currency")),
             stored.isEmpty() ? std::nullopt : std::optional<QString>(stored));
}

void TestLocaleProvider::setCurrency_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency"); // afterwards
    QTest::addColumn<bool>("notified");
    QTest::addColumn<QString>("money"); // 1234.5, English numbers

    // The yen is shown without decimals, so 1234.5 is rounded up to 1,235.
    QTest::newRow("yen") << "JPY"
                         << "JPY" << true << "¥1,235";
    QTest::newRow("euro") << "EUR"
                          << "EUR" << true << "€1,234.50";
    QTest::newRow("back to the yuan") << "CNY"
                                      << "CNY" << true << "¥1234.50";
    // Unlike setLocale(), choosing the current value sends no signal.
    QTest::newRow("the current one") << "USD"
                                     << "USD" << false << "$1,234.50";
    // Codes are case-sensitive: usd does not match USD. It is refused with a warning and USD
    // stays.
    QTest::newRow("unknown code") << "usd"
                                  << "USD" << false << "$1,234.50";
}

void TestLocaleProvider::setCurrency()
{
    QFETCH(QString, code);
    QFETCH(QString, currency);
    QFETCH(bool, notified);
    QFETCH(QString, money);
    // Each row starts from a stored USD, so CNY is a real change and USD is none.
    PreferenceStore(prefsPath()).setString(QStringLiteral("currency"), QStringLiteral("USD"));

    PreferenceStore prefs(prefsPath());
    LocaleProvider provider(&prefs, QStringLiteral("en_US"));
    QCOMPARE(provider.currency(), QStringLiteral("USD"));
    std::optional<QString> storedWhenNotified;
    connect(&provider, &LocaleProvider::changed, this, [&] {
        storedWhenNotified = PreferenceStore(prefsPath()).getString(QStringLiteral("currency"));
    });
    QSignalSpy spy(&provider, &LocaleProvider::changed);
    const QString language = provider.locale();

    // Has to be registered before the call that logs. It is limited to this row because QTest
    // fails a test whose announced message does not come.
    if (code == u"usd")
        QTest::ignoreMessage(QtWarningMsg, "setCurrency: unknown currency usd");
    provider.setCurrency(code);
    QCOMPARE(spy.count(), notified ? 1 : 0);
    QCOMPARE(provider.currency(), currency);
    QCOMPARE(provider.money(1234.5), money);
    QCOMPARE(provider.locale(), language); // the language is left alone
    // With no signal the lambda has not run and storedWhenNotified is still empty, so there is
    // nothing to compare.
    if (notified)
        QCOMPARE(storedWhenNotified, std::optional<QString>(currency));
    // Restored at the next start.
    QCOMPARE(LocaleProvider(&prefs, QStringLiteral("en_US")).currency(), currency);
}

QTEST_GUILESS_MAIN(TestLocaleProvider)
#include "tst_localeprovider.moc"

/*
 * Holds the Chinese and the English text table to each other and to a few exact wordings. Both
 * must offer the same keys in the same order with no empty text, and texts with placeholders must
 * come out correctly filled. The tables are shared objects picked by forZh(), so the tests need no
 * set-up and do not depend on their order. Changing one of the quoted texts means changing it here
 * too.
 */
#include "core/Currency.h"
#include "i18n/TextTable.h"

#include <QTest>

class TestTextTable : public QObject {
    Q_OBJECT
private slots:
    void tablesHaveTheSameKeys();
    void filledTexts_data();
    void filledTexts();
    void fillReplacesAllOrFirst();
    void databaseFailure_data();
    void databaseFailure();
};

void TestTextTable::tablesHaveTheSameKeys()
{
    const TextTable &zh = TextTable::chinese();
    const TextTable &en = TextTable::english();
    // Compares the order as well as the keys, since keys() is a sequence.
    QCOMPARE(zh.keys(), en.keys());
    QCOMPARE(zh.keys().first(), QStringLiteral("working"));
    // A set drops duplicates, so equal sizes mean no key is listed twice. The iterators come from
    // separate calls, which relies on keys() giving the same container each time.
    QCOMPARE(QSet<QString>(zh.keys().begin(), zh.keys().end()).size(), zh.keys().size());
    for (const QString &key : zh.keys()) {
        QVERIFY2(!zh.text(key).isEmpty(), qPrintable(key));
        QVERIFY2(!en.text(key).isEmpty(), qPrintable(key));
    }
    // Compares addresses, so forZh() must hand out the shared tables themselves and not equal
    // copies.
    QCOMPARE(&TextTable::forZh(true), &zh);
    QCOMPARE(&TextTable::forZh(false), &en);
    // The feedback screen appends the address right after the blank.
    QCOMPARE(zh.text("sendMailFail"), u"无法打开邮件客户端, 请自行联系 "_qs);
    QCOMPARE(en.text("sendMailFail"), u"Unable to open mail client, please contact "_qs);
    QCOMPARE(zh.text("todaySummary"), u"今日数据"_qs);
    QCOMPARE(en.text("loadFailed"), u"Could not read your data file"_qs);
    // An unknown key comes back as its own name, and textOr() gives the caller's fallback instead.
    QCOMPARE(en.text("noSuchKey"), u"noSuchKey"_qs);
    QCOMPARE(en.textOr("noSuchKey", "Fallback"), u"Fallback"_qs);
    // The currency sheet names every currency that can be chosen.
    for (const Currency &currency : Currency::supported())
        QVERIFY2(zh.contains(QStringLiteral("currency") + currency.code),
                 qPrintable(currency.code));
}

void TestTextTable::filledTexts_data()
{
    QTest::addColumn<bool>("zh");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("streak zh") << true << "streakDays" << u"🔥 已连续使用 12 天，坚持就是搞钱！"_qs;
    QTest::newRow("streak en") << false << "streakDays" << u"🔥 12-day streak. Keep earning!"_qs;
    QTest::newRow("progress zh") << true << "achievementProgress" << u"已解锁 3 / 7"_qs;
    QTest::newRow("progress en") << false << "achievementProgress" << u"Unlocked 3 / 7"_qs;
    QTest::newRow("fish line zh") << true << "fishLine" << u"摸鱼 25 分钟 · 占比 25%"_qs;
    QTest::newRow("fish line en") << false << "fishLine" << u"Slacked 25 min · 25%"_qs;
}

void TestTextTable::filledTexts()
{
    QFETCH(bool, zh);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const TextTable &t = TextTable::forZh(zh);
    // Any key but the first two ends at fishLine(), so a row with a new key needs its own branch.
    // The arguments are the numbers in the expected texts.
    const QString actual = key == u"streakDays"            ? t.streakDays(12)
                           : key == u"achievementProgress" ? t.achievementProgress(3, 7)
                                                           : t.fishLine(25, 25);
    QCOMPARE(actual, expected);
}

void TestTextTable::fillReplacesAllOrFirst()
{
    QCOMPARE(TextTable::fillAll("{n}/{n}", "{n}", "4"), u"4/4"_qs);
    QCOMPARE(TextTable::fillFirst("{a}/{a}", "{a}", "4"), u"4/{a}"_qs);
    // With no placeholder to find, the text comes back unchanged.
    QCOMPARE(TextTable::fillFirst("none", "{a}", "4"), u"none"_qs);
}

void TestTextTable::databaseFailure_data()
{
    QTest::addColumn<bool>("zh");
    // The step travels as an int and is cast back in the test, so rows must take it from
    // DatabaseFailure::Step.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Looks like two placeholders. A fill that went over the inserted path again could replace
    // part of it.
    const QString odd = u"/home/a/{e}{f}/q.db"_qs;
    QTest::newRow("en open") << false << int(DatabaseFailure::Open) << u"/d/q.db"_qs
                             << u"Cannot open the database /d/q.db: disk I/O error"_qs;
    QTest::newRow("en read") << false << int(DatabaseFailure::Read) << u"/d/q.db"_qs
                             << u"Cannot read the database /d/q.db: disk I/O error"_qs;
    QTest::newRow("zh open") << true << int(DatabaseFailure::Open) << u"/d/q.db"_qs
                             << u"无法打开数据库 /d/q.db：disk I/O error"_qs;
    QTest::newRow("zh read") << true << int(DatabaseFailure::Read) << u"/d/q.db"_qs
                             << u"无法读取数据库 /d/q.db：disk I/O error"_qs;
    // Braces in a path are the path's own, not placeholders.
    QTest::newRow("braces in the path")
        << false << int(DatabaseFailure::Read) << odd
        << u"Cannot read the database /home/a/{e}{f}/q.db: disk I/O error"_qs;
    // A path and an error text are given here too, but the step None alone makes the message
    // empty.
    QTest::newRow("nothing failed")
        << false << int(DatabaseFailure::None) << u"/d/q.db"_qs << QString();
}

void TestTextTable::databaseFailure()
{
    QFETCH(bool, zh);
    QFETCH(int, step);
    QFETCH(QString, path);
    const DatabaseFailure failure{DatabaseFailure::Step(step), path, u"disk I/O error"_qs};
    // QTEST fetches the expected column itself, which is why it is not fetched above.
    QTEST(TextTable::forZh(zh).databaseFailure(failure), "expected");
}

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"

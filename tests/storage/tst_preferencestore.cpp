/*
 * Checks that a PreferenceStore gives back what was written to its INI file once a fresh store
 * opens the same path, and that it leaves or moves that file in the cases where it must. Tests
 * that use path() share one temporary file and run in the order of their declaration, so a key
 * written by one is still present for the next. The two tests that start from damaged bytes or
 * hold writes use a directory of their own. Setters and remove() answer with a bool, and getters
 * give an empty optional for a key that is absent or holds another type.
 */
#include "storage/PreferenceStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// A file that cannot be opened gives an empty array; a readable one gives 64 hex digits, even when
// it has no content.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}
} // namespace

class TestPreferenceStore : public QObject {
    Q_OBJECT
private slots:
    void scalarsRoundTrip();
    void listsRoundTrip_data();
    void listsRoundTrip();
    void absentAndRemoved();
    void typesStayApart();
    void sameValueLeavesTheFile();
    void unreadableFileMovedAside_data();
    void unreadableFileMovedAside();
    void heldWritesLeaveTheFile();

private:
    // Every read goes through a fresh store on the same file, as after a restart.
    [[nodiscard]] PreferenceStore reopened() const { return PreferenceStore(path()); }
    // Nothing in the tests makes "sub", so the first write has to create the folder along with the
    // file.
    QString path() const { return m_dir.filePath(QStringLiteral("sub/preferences.ini")); }
    QTemporaryDir m_dir;
};

void TestPreferenceStore::scalarsRoundTrip()
{
    {
        PreferenceStore p(path());
        QVERIFY(p.setBool("isConfigDone", true));
        QVERIFY(p.setBool("privacy_mode", false));
        // 0.1 has no exact binary form, so the stored text needs enough digits to lead back to the
        // very same double.
        QVERIFY(p.setDouble("daily_goal", 0.1));
        QVERIFY(p.setDouble("goal_whole", 50.0));
        // Six significant digits would turn this value into 123457.
        QVERIFY(p.setDouble("goal_big", 123456.78901));
        QVERIFY(p.setInt("streak_count", 12));
        QVERIFY(p.setInt("negative", -3));
        QVERIFY(p.setString("streak_last_date", "2025-03-04"));
        // Key and value both hold characters with a meaning in INI syntax, so they have to be
        // escaped on the way out and restored on the way in.
        QVERIFY(p.setString("comma, text", "a, b; c=d"));
        QVERIFY(p.setString("empty_text", ""));
    }
    const PreferenceStore p(path());
    QCOMPARE(p.getBool("isConfigDone"), std::optional<bool>(true));
    QCOMPARE(p.getBool("privacy_mode"), std::optional<bool>(false));
    // QCOMPARE accepts doubles that are nearly equal, hence the plain ==. An empty optional is
    // unequal to a number, so a missing key fails here too.
    QVERIFY(p.getDouble("daily_goal") == 0.1); // exactly, not roughly
    QVERIFY(p.getDouble("goal_whole") == 50.0);
    QVERIFY(p.getDouble("goal_big") == 123456.78901);
    QCOMPARE(p.getInt("streak_count"), std::optional<qint64>(12));
    QCOMPARE(p.getInt("negative"), std::optional<qint64>(-3));
    QCOMPARE(p.getString("streak_last_date"), std::optional<QString>("2025-03-04"));
    QCOMPARE(p.getString("comma, text"), std::optional<QString>("a, b; c=d"));
    QCOMPARE(p.getString("empty_text"), std::optional<QString>(""));
}

void TestPreferenceStore::listsRoundTrip_data()
{
    QTest::addColumn<QStringList>("list");
    // Has to come back as a list without items, not as an absent key.
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("one item") << QStringList{"first_use"};
    QTest::newRow("many items") << QStringList{"first_use", "streak_3", "fish_10h"};
    // A comma, an empty item, a leading @ and a quote could each upset a joined text form; four
    // items have to return, unchanged and in order.
    QTest::newRow("awkward items") << QStringList{"a,b", "", "@List:", "quote\"d"};
}

void TestPreferenceStore::listsRoundTrip()
{
    QFETCH(QStringList, list);
    // The temporary store is gone at the end of this statement, so the next line reads what
    // reached the file.
    QVERIFY(PreferenceStore(path()).setStringList("achievements_unlocked", list));
    QCOMPARE(reopened().getStringList("achievements_unlocked"), std::optional<QStringList>(list));
}

void TestPreferenceStore::absentAndRemoved()
{
    {
        PreferenceStore p(path());
        p.setString("anon_user_id", "abc");
        p.setStringList("list", {"x"});
        QVERIFY(p.remove("anon_user_id"));
        QVERIFY(p.remove("list"));
        // Success means that the key is absent afterwards, not that there was something to delete.
        QVERIFY(p.remove("never_written"));
    }
    const PreferenceStore p(path());
    QVERIFY(!p.contains("anon_user_id"));
    QCOMPARE(p.getString("anon_user_id"), std::nullopt);
    QCOMPARE(p.getStringList("list"), std::nullopt);
    // The file still holds the keys of earlier tests, so these three names must stay unused
    // elsewhere in this class.
    QCOMPARE(p.getBool("notifications_enabled"), std::nullopt);
    QCOMPARE(p.getDouble("absent_goal"), std::nullopt);
    QCOMPARE(p.getInt("absent_count"), std::nullopt);
}

void TestPreferenceStore::typesStayApart()
{
    {
        PreferenceStore p(path());
        p.setString("text", "first_use");
        p.setString("csv_text", "a,b");
        p.setStringList("one", {"first_use"});
        p.setString("word", "maybe");
    }
    const PreferenceStore p(path());
    // A text is not promoted to a list of one item, nor split at its comma; a one-item list is
    // likewise no text.
    QCOMPARE(p.getStringList("text"), std::nullopt);
    QCOMPARE(p.getStringList("csv_text"), std::nullopt);
    QCOMPARE(p.getString("one"), std::nullopt);
    // A text that does not parse gives an empty optional rather than false or 0, which a caller
    // could take for a stored value.
    QCOMPARE(p.getBool("word"), std::nullopt);
    QCOMPARE(p.getDouble("word"), std::nullopt);
    QCOMPARE(p.getInt("word"), std::nullopt);
}

// Writing what is stored already leaves the file alone (no rewrite, no wait for the disk);
// a new value replaces the file as before.
void TestPreferenceStore::sameValueLeavesTheFile()
{
    // A replaced file gets a new inode, while an untouched one keeps its number. This works
    // because the store puts a new file in place of the old one; a rewrite in place would not
    // show.
    const auto inode = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    {
        PreferenceStore p(path());
        QVERIFY(p.setString("streak_last_date", "2025-03-04"));
        QVERIFY(p.setInt("streak_count", 3));
        QVERIFY(p.setBool("privacy_mode", true));
        QVERIFY(p.setStringList("achievements_unlocked", {"first_use"}));
    }
    PreferenceStore p(path()); // as after a restart: the values come back as texts
    const ino_t before = inode();
    // Two failed stat calls would both give 0 and make the comparison below pass for a missing
    // file.
    QVERIFY(before != 0);
    QVERIFY(p.setString("streak_last_date", "2025-03-04"));
    QVERIFY(p.setInt("streak_count", 3));
    QVERIFY(p.setBool("privacy_mode", true));
    QVERIFY(p.setStringList("achievements_unlocked", {"first_use"}));
    QCOMPARE(inode(), before);

    QVERIFY(p.setInt("streak_count", 4));
    QVERIFY(inode() != before);
    QCOMPARE(reopened().getInt("streak_count"), std::optional<qint64>(4));
    // A one-item list is not the text of its item.
    QVERIFY(p.setString("achievements_unlocked", "first_use"));
    QCOMPARE(reopened().getString("achievements_unlocked"), std::optional<QString>("first_use"));
}

void TestPreferenceStore::unreadableFileMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("junk");
    QTest::newRow("our own file") << QByteArray("[General]\nisConfigDone=true\n") << false;
    // The length is given because the array would otherwise end at the first zero byte. It counts
    // the 11 bytes written out plus the literal's own closing zero.
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\x02\xff\xfe junk\x00", 12) << true;
    QTest::newRow("not UTF-8") << QByteArray("[General]\nlanguage=\xff\xfe\n") << true;
    QTest::newRow("broken section") << QByteArray("[General\nisConfigDone=true\n") << true;
}

// A file that cannot be read as preferences is kept, byte for byte, as "<file>.bad" with a
// log line; the store starts empty and writes a new file instead of rewriting it in place.
void TestPreferenceStore::unreadableFileMovedAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, junk);
    // A new directory for each row, since a ".bad" file left by an earlier row would upset the
    // check for its absence.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preferences.ini"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QByteArray before = hashOf(file);
    // Has to be registered before the constructor runs, which is where the file is moved. An
    // expected message that does not arrive fails the test, so the healthy row must not ask for
    // it.
    if (junk)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Preferences .* cannot be read; moved aside to "
                                                ".*preferences\\.ini\\.bad$"));
    PreferenceStore store(file);
    QCOMPARE(QFile::exists(file + ".bad"), junk);
    if (!junk) {
        QCOMPARE(store.getBool("isConfigDone"), std::optional(true));
        return;
    }
    QCOMPARE(hashOf(file + ".bad"), before);
    QVERIFY(!store.contains("isConfigDone"));
    QVERIFY(store.setBool("privacy_mode", true));
    // The write after the move goes to a new file and must not reach the copy kept aside.
    QCOMPARE(hashOf(file + ".bad"), before);
    QCOMPARE(PreferenceStore(file).getBool("privacy_mode"), std::optional(true));
}

void TestPreferenceStore::heldWritesLeaveTheFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preferences.ini"));
    PreferenceStore store(file);
    QVERIFY(store.setString("language", "en"));
    const QByteArray before = hashOf(file);
    store.holdWrites();
    // A held write is refused with false and is not kept in memory either: the store still answers
    // "en" at the end.
    QVERIFY(!store.setString("language", "zh"));
    QVERIFY(!store.setBool("isConfigDone", true));
    QVERIFY(!store.setStringList("achievements_unlocked", {"first_use"}));
    QVERIFY(!store.remove("language"));
    QCOMPARE(hashOf(file), before);
    QCOMPARE(store.getString("language"), std::optional(QStringLiteral("en")));
}

// Runs without a GUI, so no display is needed. The moc include follows because a Q_OBJECT class
// defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"

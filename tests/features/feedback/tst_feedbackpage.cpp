// The feedback screen: blank messages, the pre-filled mail and what happens when no mail
// program takes it.
#include "features/feedback/FeedbackModel.h"
#include "features/feedback/MailtoLink.h"
#include "storage/PreferenceStore.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/theme/AppTheme.h"

#include <QAccessible>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

// Checks the feedback screen from the typed text to the mailto URL, and the encoding and length
// limit beneath it. The screen tests each build a fresh ShellHarness, reach the page with
// openFeedback(), fill the field with type() and submit, then read either the URLs recorded by
// urlOpener or the dialog that came up. The other tests call MailtoLink and FeedbackModel
// directly, without a shell. Tests share only the runtime directory, so none depends on another
// having run.
class TestFeedbackPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void mailto_data();
    void mailto();
    void blankMessageAsksForText_data();
    void blankMessageAsksForText();
    void submitHandsTheMailOver_data();
    void submitHandsTheMailOver();
    void noMailProgramShowsTheAddress_data();
    void noMailProgramShowsTheAddress();
    void charactersThatFit_data();
    void charactersThatFit();
    void tooLongToHandOver_data();
    void tooLongToHandOver();
    void buttonInk();

private:
    // The feedback screen, pushed from the settings tab, in language.
    static bool openFeedback(ShellHarness &h, const QString &language);
    static void type(ShellHarness &h, const QString &text);

    // Lives as long as the test object, so the directory named in the environment exists through
    // every test and is removed afterwards.
    QTemporaryDir m_runtimeDir;
};

// QTEST_MAIN has already constructed the application when this runs, so the variable only reaches
// code that reads it from here on.
void TestFeedbackPage::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // The XDG base directory specification asks for mode 0700 and QStandardPaths warns about other
    // permissions; init() would turn that warning into a failure.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs before each test function and each data row. Qt Test drops the patterns when a test ends,
// so setting them once in initTestCase() would not last.
void TestFeedbackPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Reports failure through its result because QVERIFY contains a bare return, which does not
// compile in a bool function; callers wrap the call in QVERIFY instead.
bool TestFeedbackPage::openFeedback(ShellHarness &h, const QString &language)
{
    // Written before load(), so the shell starts with these values instead of switching language
    // while it runs.
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    if (!h.load() || !h.waitUntilReady() || !h.click(QStringLiteral("navItem_settings")))
        return false;
    if (!QTest::qWaitFor([&] { return h.item(QStringLiteral("feedbackEntry")) != nullptr; }))
        return false;
    if (!h.click(QStringLiteral("feedbackEntry")))
        return false;
    // The field can exist while the stack is still moving the page in. Waiting for busy to drop as
    // well keeps later clicks off an item in motion.
    QObject *stack = h.object(QStringLiteral("rootStack"));
    return QTest::qWaitFor([&] {
        return h.item(QStringLiteral("feedbackField")) && !stack->property("busy").toBool();
    });
}

// Sets the property whole instead of sending key events, so it replaces earlier text and takes
// line breaks or very long messages in one step. The page must be open, as the field is used
// without a null check.
void TestFeedbackPage::type(ShellHarness &h, const QString &text)
{
    h.object(QStringLiteral("feedbackField"))->setProperty("text", text);
}

void TestFeedbackPage::mailto_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("address");

    // Start of the rows with the ASCII subject. + binds tighter than <<, so each expected address
    // is joined before it goes into its column.
    const QByteArray head = "mailto:desk@example.org?subject=Feedback&body=";
    QTest::newRow("the example") << "Feedback"
                                 << "cafe & tea 100%+" << head + "cafe%20%26%20tea%20100%25%2B";
    QTest::newRow("blanks are %20") << "Feedback"
                                    << "hello world" << head + "hello%20world";
    // Left bare, & would begin another field and # a fragment, and the body would end early.
    QTest::newRow("query delimiters") << "Feedback"
                                      << "a?b=c&d#e" << head + "a%3Fb%3Dc%26d%23e";
    // All three kinds of line ending come out as one %0D%0A each; the \r\n in the middle must not
    // become two breaks.
    QTest::newRow("line breaks as CRLF")
        << "Feedback"
        << "one\ntwo\r\nthree\rfour" << head + "one%0D%0Atwo%0D%0Athree%0D%0Afour";
    QTest::newRow("unreserved kept") << "Feedback"
                                     << "A-z_0.9~" << head + "A-z_0.9~";
    // Each Chinese character is three UTF-8 bytes and so nine characters encoded: 好 becomes
    // %E5%A5%BD.
    QTest::newRow("Chinese, UTF-8")
        << QStringLiteral("意见反馈") << QStringLiteral("摸鱼 好")
        << QByteArray("mailto:desk@example.org?subject=%E6%84%8F%E8%A7%81%E5%8F%8D%E9%A6%88"
                      "&body=%E6%91%B8%E9%B1%BC%20%E5%A5%BD");
}

// RFC 6068: percent-encoded UTF-8, blanks as %20 (never "+"), delimiters encoded.
void TestFeedbackPage::mailto()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, address);
    const QUrl url = MailtoLink::build(QStringLiteral("desk@example.org"), subject, body);
    QVERIFY(url.isValid());
    // toEncoded() keeps the escapes as they are; toString() may decode some of them and hide a
    // mistake.
    QCOMPARE(url.toEncoded(), address);
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("desk@example.org"));
}

void TestFeedbackPage::blankMessageAsksForText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("hint");
    QTest::newRow("en, empty") << "en"
                               << ""
                               << "Please input feedback content";
    // Not empty, but nothing is left after trimming, so testing the raw text for emptiness would
    // not catch it.
    QTest::newRow("zh, blanks and line breaks") << "zh"
                                                << "  \n\t \n "
                                                << "请输入反馈内容";
}

void TestFeedbackPage::blankMessageAsksForText()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, hint);

    ShellHarness h;
    QVERIFY(openFeedback(h, language));
    QQuickItem *field = h.item(QStringLiteral("feedbackField"));
    // While empty, a screen reader hears the hint.
    QCOMPARE(accessibleName(field), hint);
    // Typed only after the name was read: once the field holds a message, the message is its
    // accessible name, as submitHandsTheMailOver() checks.
    type(h, message);
    QVERIFY(h.click(QStringLiteral("feedbackSubmit")));

    QObject *dialog = h.object(QStringLiteral("feedbackDialog"));
    QTRY_VERIFY(isOpen(dialog));
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackDialogText"))), hint);
    // "OK" in both languages.
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackDialogButton"))), QStringLiteral("OK"));
    // A blank message stops before the mail step, so no URL may have reached the opener.
    QVERIFY(h.urlOpener.opened.isEmpty());
    QVERIFY(h.click(QStringLiteral("feedbackDialogButton")));
    QTRY_VERIFY(isClosed(dialog));
}

void TestFeedbackPage::submitHandsTheMailOver_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("subject");
    QTest::newRow("en") << "en" << QByteArray("Feedback");
    QTest::newRow("zh") << "zh" << QByteArray("%E6%84%8F%E8%A7%81%E5%8F%8D%E9%A6%88");
}

void TestFeedbackPage::submitHandsTheMailOver()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, subject);

    ShellHarness h;
    QVERIFY(openFeedback(h, language));
    // Blanks at the ends go, the ones inside stay.
    const QString message = QStringLiteral("  cafe & tea 100%+ \n");
    type(h, message);
    QVERIFY(h.click(QStringLiteral("feedbackSubmit")));

    // Compared without QTRY because the hand-over happens within the click. A wrong count returns
    // here, before opened[0] is read.
    QCOMPARE(h.urlOpener.opened.size(), 1);
    QCOMPARE(h.urlOpener.opened[0].toEncoded(),
             "mailto:desk@example.org?subject=" + subject + "&body=cafe%20%26%20tea%20100%25%2B");
    QVERIFY(!isOpen(h.object(QStringLiteral("feedbackDialog"))));
    // The field keeps the message until cleared.
    QObject *field = h.object(QStringLiteral("feedbackField"));
    // Trimming affects the mail only; the field still has its outer blanks and its line break.
    QCOMPARE(textOf(field), message);
    QCOMPARE(accessibleName(h.item(QStringLiteral("feedbackField"))), message);
    QVERIFY(h.click(QStringLiteral("feedbackClear")));
    QCOMPARE(textOf(field), QString());
    QCOMPARE(h.urlOpener.opened.size(), 1);
}

void TestFeedbackPage::noMailProgramShowsTheAddress_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("en") << "en"
                        << "Unable to open mail client, please contact desk@example.org"
                        << "OK";
    // This button is translated, unlike the one in the blank-message dialog, which reads OK in
    // Chinese too.
    QTest::newRow("zh") << "zh" << QStringLiteral("无法打开邮件客户端, 请自行联系 desk@example.org")
                        << QStringLiteral("确定");
}

void TestFeedbackPage::noMailProgramShowsTheAddress()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, button);

    ShellHarness h;
    // The opener now refuses but still records the URL, so the count below shows that the attempt
    // was made.
    h.urlOpener.accepts = false;
    QVERIFY(openFeedback(h, language));
    type(h, QStringLiteral("the timer is great"));
    QVERIFY(h.click(QStringLiteral("feedbackSubmit")));

    QCOMPARE(h.urlOpener.opened.size(), 1);
    QObject *dialog = h.object(QStringLiteral("feedbackDialog"));
    QTRY_VERIFY(isOpen(dialog));
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackDialogText"))), text);
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackDialogButton"))), button);
    QVERIFY(h.click(QStringLiteral("feedbackDialogButton")));
    QTRY_VERIFY(isClosed(dialog));
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackField"))),
             QStringLiteral("the timer is great"));
}

void TestFeedbackPage::charactersThatFit_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<qsizetype>("room"); // encoded bytes left for the body
    QTest::newRow("unreserved") << QStringLiteral("abcdefghij") << qsizetype(7);
    // a, the blank, b, & and c take 1 + 3 + 1 + 3 + 1 = 9 bytes; = would need 3 more and pass 10,
    // so 5 characters fit.
    QTest::newRow("blanks and delimiters") << QStringLiteral("a b&c=d%e") << qsizetype(10);
    QTest::newRow("Chinese") << QStringLiteral("摸鱼摸鱼摸鱼") << qsizetype(30);
    QTest::newRow("two-byte letters") << QStringLiteral("ééééé") << qsizetype(13);
    // An emoji is four UTF-8 bytes, 12 encoded. The first four characters take 1 + 12 + 1 + 12 =
    // 26, which uses the room up exactly.
    QTest::newRow("emoji") << QStringLiteral("a🎉b🎉c") << qsizetype(26);
    // Each break costs 6 bytes, however it is written: a, \r\n, b, \n and c take 1 + 6 + 1 + 6 + 1
    // = 15.
    QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc\rd") << qsizetype(15);
    QTest::newRow("all of it fits") << QStringLiteral("abc") << qsizetype(100);
    QTest::newRow("no room") << QStringLiteral("abc") << qsizetype(0);
}

// The count is exact: that many characters fit, one more does not.
void TestFeedbackPage::charactersThatFit()
{
    QFETCH(QString, body);
    QFETCH(qsizetype, room);
    const QString address = QStringLiteral("desk@example.org");
    const QString subject = QStringLiteral("意见反馈");
    // The size with an empty body plus the room, so the rows need not know how long the encoded
    // address and subject are.
    const qsizetype max = MailtoLink::build(address, subject, QString()).toEncoded().size() + room;
    const qsizetype fits = MailtoLink::charactersThatFit(address, subject, body, max);
    // Code points, not UTF-16 units: a🎉b🎉c is 5 points but 7 units, and cutting between points
    // cannot split a surrogate pair.
    const QList<uint> points = body.toUcs4();
    const auto prefix = [&](qsizetype n) {
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), n);
    };
    QCOMPARE(MailtoLink::characterCount(body), points.size());
    QVERIFY(fits <= points.size());
    QVERIFY(MailtoLink::build(address, subject, prefix(fits)).toEncoded().size() <= max);
    // When the whole body fits there is no next character, and prefix(fits + 1) would read past
    // the list.
    if (fits < points.size())
        QVERIFY(MailtoLink::build(address, subject, prefix(fits + 1)).toEncoded().size() > max);
}

void TestFeedbackPage::tooLongToHandOver_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown"); // empty: handed over

    // "mailto:desk@example.org?subject=Feedback&body=" takes 46 bytes of the argument.
    const qsizetype asciiRoom = MailtoLink::maxHandOverBytes - 46;
    // 46 bytes plus one for each a gives exactly maxHandOverBytes, so the limit itself is still
    // allowed.
    QTest::newRow("just fits") << "en" << QString(asciiRoom, u'a') << QString();
    QTest::newRow("one character more")
        << "en" << QString(asciiRoom + 1, u'a')
        << QStringLiteral("Feedback is too long to send by mail: %1 characters, at most %2")
               .arg(asciiRoom + 1)
               .arg(asciiRoom);
    // The Chinese subject takes 74 bytes; each character of the body 9.
    QTest::newRow("zh") << "zh" << QString(20000, QChar(0x6478))
                        << QStringLiteral(
                               "反馈内容过长，无法通过邮件发送：共 20000 个字符，最多 %1 个")
                               .arg((MailtoLink::maxHandOverBytes - 74) / 9);
}

// A mail address longer than a program can be handed says so, instead of blaming the mail
// program; the text stays in the field.
void TestFeedbackPage::tooLongToHandOver()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    ShellHarness h;
    QVERIFY(openFeedback(h, language));
    type(h, message);
    QVERIFY(h.click(QStringLiteral("feedbackSubmit")));
    if (shown.isEmpty()) {
        QCOMPARE(h.urlOpener.opened.size(), 1);
        QCOMPARE(h.urlOpener.opened[0].toEncoded().size(), MailtoLink::maxHandOverBytes);
        return;
    }
    // The length is checked before the opener is asked, so whether a mail program would accept
    // plays no part.
    QVERIFY(h.urlOpener.opened.isEmpty());
    QObject *dialog = h.object(QStringLiteral("feedbackDialog"));
    QTRY_VERIFY(isOpen(dialog));
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackDialogText"))), shown);
    QVERIFY(h.click(QStringLiteral("feedbackDialogButton")));
    QTRY_VERIFY(isClosed(dialog));
    QCOMPARE(textOf(h.object(QStringLiteral("feedbackField"))), message);
}

// Labels stay readable: dark ink on the light green, white on the dark neutral ground.
void TestFeedbackPage::buttonInk()
{
    QCOMPARE(FeedbackModel::submitFill(), QColor(0x3D, 0xDC, 0x97));
    QVERIFY(FeedbackModel::relativeLuminance(FeedbackModel::submitFill()) > 0.5);
    QCOMPARE(FeedbackModel::submitInk(), AppTheme::shown().onPrimary);
    QCOMPARE(FeedbackModel::clearFill(), AppTheme::shown().surfaceHigh);
    QCOMPARE(FeedbackModel::clearInk(), QColor(Qt::white));
    QCOMPARE(FeedbackModel::relativeLuminance(Qt::white), 1.0);
    // QCOMPARE on doubles allows a difference relative to the values, so against 0.0 only an exact
    // zero passes.
    QCOMPARE(FeedbackModel::relativeLuminance(Qt::black), 0.0);
}

// The class is declared in a .cpp file, so its moc output has to be included below; without it the
// meta-object is undefined and linking fails.
QTEST_MAIN(TestFeedbackPage)
#include "tst_feedbackpage.moc"

// Every page the window can show has its file in the QML module, and that file builds with
// the app's own engine: a moved, renamed or broken page fails here, not on a click.
#include "root/QmlSingletons.h"
#include "support/ShellHarness.h"
#include "ui/shell/Navigator.h"

#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTest>

class TestAppPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageLoads_data();
    void pageLoads();
    void cleanupTestCase();

private:
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<ShellHarness> m_shell;
};

void TestAppPages::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The root registers the pages and sets the engine up as the program does.
    m_shell = std::make_unique<ShellHarness>();
    QVERIFY(m_shell->load());
}

void TestAppPages::cleanupTestCase()
{
    m_shell.reset();
}

void TestAppPages::pageLoads_data()
{
    QTest::addColumn<Pages::Page>("page");
    const QMetaEnum pages = QMetaEnum::fromType<Pages::Page>();
    for (int i = 0; i < pages.keyCount(); ++i)
        QTest::newRow(pages.key(i)) << static_cast<Pages::Page>(pages.value(i));
}

void TestAppPages::pageLoads()
{
    QFETCH(Pages::Page, page);
    const QUrl url = QmlSingletons::published().navigator->pageUrl(page);
    QVERIFY2(!url.isEmpty(), "the root registers no file for this page");
    // The name error tracking records is the page's type name, the file's own.
    QCOMPARE(url.fileName(), PageTable::name(page) + QStringLiteral(".qml"));
    QQmlComponent component(m_shell->app().engine(), url);
    QVERIFY2(component.status() == QQmlComponent::Ready, qPrintable(component.errorString()));
}

QTEST_MAIN(TestAppPages)
#include "tst_apppages.moc"

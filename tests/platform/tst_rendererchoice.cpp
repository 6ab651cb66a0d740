/*
 * Checks how the way of drawing is picked from three inputs: whether there is a render device, and
 * the user's choices of Qt Quick backend and RHI backend. The table rows are handed straight to
 * the decision functions as an Environment, without touching real variables. Another test sets
 * real variables and reads them through current(). The last one calls apply(), which changes
 * settings of the whole process, and catches its log through a message handler that shares two
 * globals with the test.
 */
#include "platform/RendererChoice.h"

#include <QQuickWindow>
#include <QTest>

namespace {
// Global because a Qt message handler is a plain function that can carry no data of its own.
QStringList rendererLog;
// The handler in place before the test's own: it gets the messages that are not recorded, and is
// put back afterwards.
QtMessageHandler previousHandler = nullptr;

void recordRenderer(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category can be null, and is compared as text, not as a pointer.
    if (context.category && QByteArray(context.category) == "quillo.renderer")
        rendererLog << message;
    else
        previousHandler(type, context, message);
}
} // namespace

class TestRendererChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void environmentIsRead();
    void appliedOnceAndLogged();
};

// What Qt Quick draws with when nothing is chosen.
#if defined(Q_OS_WIN) || defined(Q_OS_APPLE)
constexpr bool openGlByDefault = false;
#else
// Matters only to the row with a device and no choice; the other rows expect the same on every
// platform.
constexpr bool openGlByDefault = true;
#endif

void TestRendererChoice::choice_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<QString>("quickBackend");
    QTest::addColumn<QString>("rhiBackend");
    QTest::addColumn<bool>("software");
    QTest::addColumn<bool>("openGl");
    QTest::newRow("no device, no choice") << false << ""
                                          << "" << true << false;
    // One variable is enough to switch the software fallback off, even without a device.
    QTest::newRow("no device, QSG_RHI_BACKEND set") << false << ""
                                                    << "opengl" << false << true;
    // "software" is false here although the user asked for it: the column says whether
    // graphicsApi() names an API itself, and here Qt reads the choice.
    QTest::newRow("no device, QT_QUICK_BACKEND set") << false << "software"
                                                     << "" << false << false;
    QTest::newRow("no device, both set") << false << "rhi"
                                         << "vulkan" << false << false;
    QTest::newRow("a render device") << true << ""
                                     << "" << false << openGlByDefault;
    QTest::newRow("a render device and a choice") << true << ""
                                                  << "opengl" << false << true;
    QTest::newRow("a render device, software chosen") << true << "software"
                                                      << "" << false << false;
    QTest::newRow("a render device, Vulkan chosen") << true << ""
                                                    << "vulkan" << false << false;
}

// Software only without a render device and without the user's choice; a choice is left
// to Qt. Native text follows the device alone. OpenGL is what is left after both choices.
void TestRendererChoice::choice()
{
    QFETCH(bool, device);
    QFETCH(QString, quickBackend);
    QFETCH(QString, rhiBackend);
    QFETCH(bool, software);
    QFETCH(bool, openGl);
    const RendererChoice::Environment env{device, quickBackend, rhiBackend};
    const auto api = RendererChoice::graphicsApi(env);
    // No value means that nothing is forced and Qt decides.
    QCOMPARE(api.has_value(), software);
    if (software)
        QCOMPARE(*api, QSGRendererInterface::Software);
    // For example, without a device but with "opengl" chosen, text is native although OpenGL
    // draws.
    QCOMPARE(RendererChoice::nativeText(env), !device);
    QCOMPARE(RendererChoice::drawsWithOpenGL(env), openGl);
}

void TestRendererChoice::environmentIsRead()
{
    qputenv("QSG_RHI_BACKEND", "opengl");
    // Set but empty has to count as not set, or the older variable below would be hidden by it.
    qputenv("QT_QUICK_BACKEND", "");
    qputenv("QMLSCENE_DEVICE", "softwarecontext");
    const RendererChoice::Environment env = RendererChoice::current();
    QCOMPARE(env.rhiBackend, QStringLiteral("opengl"));
    QCOMPARE(env.quickBackend, QStringLiteral("softwarecontext")); // the older name counts
    qunsetenv("QSG_RHI_BACKEND");
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QMLSCENE_DEVICE");
    // The value is gone at once, so current() reads the environment anew on each call.
    QVERIFY(RendererChoice::current().rhiBackend.isEmpty());
}

void TestRendererChoice::appliedOnceAndLogged()
{
    previousHandler = qInstallMessageHandler(recordRenderer);
    const RendererChoice::Environment noDevice{false, {}, {}};
    RendererChoice::apply(noDevice);
    RendererChoice::apply(noDevice);
    // Put back before the checks: a failing QCOMPARE returns from the function and would leave the
    // recorder installed.
    qInstallMessageHandler(previousHandler);
    QCOMPARE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    QCOMPARE(QQuickWindow::textRenderType(), QQuickWindow::NativeTextRendering);
    // Two calls of apply(), one line: the second must not log again.
    QCOMPARE(rendererLog.size(), 1);
    QVERIFY(rendererLog.first().contains(QStringLiteral("software renderer")));
}

QTEST_MAIN(TestRendererChoice)
#include "tst_rendererchoice.moc"

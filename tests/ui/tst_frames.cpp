// The window draws once for each beat of a running session that changes what it shows, and
// nothing between two beats: no animation, timer or second ticker keeps it busy.
#include "features/home/HomeViewModel.h"
#include "session/AppProvider.h"
#include "storage/ConfigModel.h"
#include "storage/PreferenceStore.h"
#include "support/ShellHarness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Whatever in the window would draw again without a beat.
QStringList restless(QQuickWindow *window)
{
    QStringList out;
    QList<QObject *> queue{window, window->contentItem()};
    QSet<QObject *> seen;
    while (!queue.isEmpty()) {
        QObject *o = queue.takeFirst();
        if (!o || seen.contains(o))
            continue;
        seen.insert(o);
        const bool animates = o->inherits("QQuickAbstractAnimation") || o->inherits("QQmlTimer") ||
                              o->inherits("QQuickBusyIndicator");
        if (animates && o->property("running").toBool())
            out << QString::fromLatin1(o->metaObject()->className());
        if (auto *timer = qobject_cast<QTimer *>(o); timer && timer->isActive())
            out << QStringLiteral("QTimer");
        queue += o->children();
        if (auto *item = qobject_cast<QQuickItem *>(o))
            for (QQuickItem *child : item->childItems())
                queue << child;
    }
    return out;
}

} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneFramePerBeat();

private:
    QTemporaryDir m_runtimeDir;
};

void TestFrames::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The offscreen platform has no OpenGL here; how often a frame comes does not depend on
    // the renderer.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestFrames::oneFramePerBeat()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    ShellHarness h;
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady());
    QVERIFY(h.item(QStringLiteral("homePage")));
    // Two fen a second: every beat moves the amount.
    ConfigModel config = ConfigModel::defaultConfig();
    config.salary = 2 * 36.0 * config.workDays * config.workHours;
    h.app().appProvider()->saveConfig(config);
    h.app().appProvider()->startWork();

    QQuickWindow *window = h.window();
    int frames = 0;
    connect(window, &QQuickWindow::frameSwapped, this, [&] { ++frames; });
    auto *vm = h.object(QStringLiteral("homePage"))->property("viewModel").value<HomeViewModel *>();
    QVERIFY(vm);
    const auto beat = [&] {
        h.clock.advance(1);
        h.ticker.fire();
    };
    beat(); // whatever the start still had to draw goes out with this frame
    QTRY_VERIFY(frames > 0);
    QTRY_COMPARE(restless(window), QStringList());

    for (int i = 0; i < 10; ++i) {
        const int before = frames;
        const QString amount = h.item(QStringLiteral("amountText"))->property("text").toString();
        beat();
        QVERIFY(h.item(QStringLiteral("amountText"))->property("text").toString() != amount);
        QTRY_COMPARE(frames, before + 1);
        // Nothing left to draw again before the next beat.
        QCoreApplication::processEvents();
        QCOMPARE(frames, before + 1);
        QCOMPARE(restless(window), QStringList());
        QVERIFY(!vm->displayTicking());
    }
}

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"

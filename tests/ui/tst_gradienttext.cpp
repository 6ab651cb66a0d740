// The amount's gradient text paints again only the part a new text changed, and what it
// shows is the same as a text painted whole.
#include "ui/controls/GradientText.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

// Records the part each paint was asked for (the item's own image is clipped to it).
class RecordingGradientText : public GradientText {
public:
    // One entry for each paint, in order; a null rectangle stands for a paint without a clip, that
    // is, of the whole item.
    QList<QRectF> parts;
    void paint(QPainter *painter) override
    {
        parts << (painter->hasClipping() ? painter->clipBoundingRect() : QRectF());
        GradientText::paint(painter);
    }
};

// A window holding one text. The ticking and the whole text are both built by it, so their
// pictures can differ only through the way they were painted.
struct Shown {
    QQuickWindow window;
    RecordingGradientText *text = new RecordingGradientText;

    explicit Shown(const QString &initial)
    {
        window.resize(360, 90);
        window.setColor(QColor(0x10, 0x14, 0x1A));
        // The visual parent puts the item into the window's scene; without it nothing would be
        // drawn.
        text->setParentItem(window.contentItem());
        QFont font;
        font.setPixelSize(54);
        font.setWeight(QFont::Bold);
        text->setFont(font);
        text->setTopColor(QColor(0xFF, 0xE0, 0x8A));
        text->setBottomColor(QColor(0xF2, 0x8C, 0x3A));
        text->setText(initial);
        // Sized as a Row sizes it.
        QObject::connect(text, &QQuickItem::implicitWidthChanged, text,
                         [t = text] { t->setWidth(t->implicitWidth()); });
        // The connection above follows later changes only, so the first size is set by hand.
        text->setSize(QSizeF(text->implicitWidth(), text->implicitHeight()));
        window.show();
    }
    QImage grab() { return window.grabWindow(); }
};

} // namespace

class TestGradientText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void paintsTheChangedPart_data();
    void paintsTheChangedPart();
};

void TestGradientText::initTestCase()
{
    // The backend has to be chosen before the first window sets up its scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestGradientText::paintsTheChangedPart_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The most of the item's width the second paint may cover.
    QTest::addColumn<double>("partAtMost");
    QTest::newRow("last digit") << "1,234.56"
                                << "1,234.57" << 0.4;
    // From the first character that differs, 39.99 becomes 40.00: five of eight characters, hence
    // a wider limit than for the last digit.
    QTest::newRow("carried over three digits") << "1,239.99"
                                               << "1,240.00" << 0.8;
    QTest::newRow("first digit: whole") << "1.00"
                                        << "2.00" << 1.0;
    QTest::newRow("one digit more: whole") << "999.99"
                                           << "1,000.00" << 1.0;
    QTest::newRow("shorter: whole") << "1,000.00"
                                    << "0.00" << 1.0;
    QTest::newRow("emptied") << "12.50"
                             << "" << 1.0;
}

void TestGradientText::paintsTheChangedPart()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(double, partAtMost);

    Shown ticking(before);
    QVERIFY(QTest::qWaitForWindowExposed(&ticking.window));
    // Gets the first, full paint over with, so that the count taken next leaves it out.
    ticking.grab();
    const int paintsBefore = int(ticking.text->parts.size());
    ticking.text->setText(after);
    // Grabbing renders the window, which carries out the repaint that setText() asked for.
    const QImage shown = ticking.grab();

    // A new window has no earlier picture to build on, so it shows what a complete paint of the
    // same text looks like.
    Shown whole(after);
    QVERIFY(QTest::qWaitForWindowExposed(&whole.window));
    const QImage expected = whole.grab();
    QCOMPARE(shown, expected);

    if (after.isEmpty())
        return; // nothing to paint
    // A new text costs exactly one paint, even when it changes the item's width as well.
    QCOMPARE(ticking.text->parts.size(), paintsBefore + 1);
    const QRectF part = ticking.text->parts.last();
    // A paint without a clip counts as the full width, so it fails the rows with a limit below 1.
    const double covered = part.isNull() ? 1.0 : part.width() / ticking.text->width();
    QVERIFY2(covered <= partAtMost,
             qPrintable(QStringLiteral("painted %1 of the width").arg(covered)));
    if (partAtMost < 1.0)
        QVERIFY(!part.isNull());
}

QTEST_MAIN(TestGradientText)
#include "tst_gradienttext.moc"

// Where a window goes on its screen, for screens and frames of every kind:
// the whole frame on the screen wherever it fits, the title bar wherever it
// does not.

#include "Placement.h"

#include <QtTest>

class TPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void windowLiesOnItsScreen_data();
    void windowLiesOnItsScreen();
    void secondWindowStandsBesideTheFirst_data();
    void secondWindowStandsBesideTheFirst();
};

void TPlacementTest::windowLiesOnItsScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("wished");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // The designed window, 600 x 300 at 142, 135, with a title bar of 24 and
    // borders of 4 (28 above the client area), and a minimum of 330 x 281.
    // Rows of a table, one a line.
    // clang-format off
    QTest::newRow("fits") << QRect(0, 0, 1920, 1080) << QPoint(142, 135) << QSize(600, 300)
                          << QRect(142, 135, 600, 300);
    QTest::newRow("under a top panel, moved up to fit") << QRect(0, 32, 800, 568) << QPoint(142, 300) << QSize(600, 300)
                                                        << QRect(142, 268, 600, 300);
    // 1024 x 768 at 200 %: 512 x 384 in the window's own units. The side
    // borders count: the frame ends at the screen's right edge, not past it.
    QTest::newRow("200 % on 1024 x 768") << QRect(0, 0, 512, 384) << QPoint(142, 135) << QSize(600, 300)
                                         << QRect(0, 52, 504, 300);
    QTest::newRow("second screen at a negative offset") << QRect(-1280, 0, 1280, 1024) << QPoint(-1138, 135)
                                                        << QSize(600, 300) << QRect(-1138, 135, 600, 300);
    QTest::newRow("left of a screen at a negative offset") << QRect(-1280, 0, 1280, 1024) << QPoint(-100, 135)
                                                           << QSize(600, 300) << QRect(-608, 135, 600, 300);
    QTest::newRow("screen smaller than the minimum") << QRect(0, 0, 320, 240) << QPoint(142, 135) << QSize(600, 300)
                                                     << QRect(0, 0, 330, 281);
    // clang-format on
}

void TPlacementTest::windowLiesOnItsScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, wished);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    const QMargins VFrame(4, 28, 4, 4);
    const QRect VPlaced = PlacedWindow(available, wished, size, QSize(330, 281), VFrame);
    QCOMPARE(VPlaced, placed);
    // Wherever the minimum fits, the whole frame lies on the screen.
    const QRect VFrameRect(VPlaced.topLeft(), VPlaced.size().grownBy(VFrame));
    if (available.width() >= 338 && available.height() >= 313)
        QVERIFY(available.contains(VFrameRect));
}

void TPlacementTest::secondWindowStandsBesideTheFirst_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<bool>("beside");
    // A second window asked for at 1200 x 860 with a minimum of 800 x 600,
    // frames as above: borders of 4, 28 above.
    // Rows of a table, one a line.
    // clang-format off
    QTest::newRow("room on the right") << QRect(0, 0, 1920, 1080) << QRect(142, 135, 608, 332)
                                       << QRect(750, 135, 1162, 860) << true;
    QTest::newRow("more room on the left") << QRect(0, 0, 1920, 1080) << QRect(1100, 100, 608, 332)
                                           << QRect(0, 100, 1092, 860) << true;
    QTest::newRow("room on neither side: over it") << QRect(0, 0, 1280, 1024) << QRect(400, 100, 608, 332)
                                                   << QRect(72, 100, 1200, 860) << false;
    QTest::newRow("a small screen: the minimum") << QRect(0, 0, 800, 600) << QRect(142, 135, 608, 332)
                                                 << QRect(0, 0, 800, 600) << false;
    QTest::newRow("a second screen left of the first") << QRect(-1920, 0, 1920, 1080) << QRect(-1800, 135, 608, 332)
                                                       << QRect(-1192, 135, 1184, 860) << true;
    // clang-format on
}

void TPlacementTest::secondWindowStandsBesideTheFirst()
{
    QFETCH(QRect, available);
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, placed);
    QFETCH(bool, beside);
    const QMargins VFrame(4, 28, 4, 4);
    const QRect VPlaced = PlacedBeside(available, mainFrame, QSize(1200, 860), QSize(800, 600), VFrame);
    QCOMPARE(VPlaced, placed);
    const QRect VFrameRect(VPlaced.topLeft(), VPlaced.size().grownBy(VFrame));
    QCOMPARE(!VFrameRect.intersects(mainFrame), beside);
}

QTEST_MAIN(TPlacementTest)
#include "PlacementTest.moc"

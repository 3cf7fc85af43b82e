/*
 * Exercises Chart2D's data operations and its rendering. Data tests set points on series 1, move
 * them, grow the shown range and load Y arrays, then read values back by 1-based point index.
 * Rendering tests build one horizontal line through FillLine and grab the widget as an image. They
 * then map data values to pixels with toPixel and look for the line or marker colour in a few
 * pixels around each spot. FillLine turns batch mode on before all its settings and off after
 * them.
 */
#include <QImage>
#include <QtTest>

#include "platform/chart2d.h"

namespace {

// A Y value far outside the 0..100 axis, set as the chart's hole value so that points holding it
// are expected to show as gaps in the line.
constexpr double kHole = 1e308;

// Eleven points at X 0..10, all at Y 50 except those given as holes, shown 1..last.
void FillLine(Chart2D& chart, const QList<int>& holes, int last) {
    chart.setBatchMode(true);
    chart.setHoleValue(kHole);
    // Series 1 gets 11 points indexed 1..11, and point n sits at X n-1, so point 6 is at X 5.
    chart.setPointCount(1, 11);
    for (int point = 1; point <= 11; ++point) {
        chart.setX(1, point, point - 1);
        chart.setY(1, point, holes.contains(point) ? kHole : 50);
    }
    chart.setAxisMinimum(Chart2D::Axis::X, 0);
    chart.setAxisMaximum(Chart2D::Axis::X, 10);
    chart.setAxisMinimum(Chart2D::Axis::Y, 0);
    chart.setAxisMaximum(Chart2D::Axis::Y, 100);
    // Point `last` bounds the shown range: last 8 shows X 0..7, and last 0 shows nothing.
    chart.setFirstShownPoint(1, 1);
    chart.setLastShownPoint(1, last);
    chart.setBatchMode(false);
}

// Accepts any strongly blue pixel rather than exactly Qt::blue, so slightly blended pixels near
// the line still count.
bool IsLineColour(const QColor& colour) {
    return colour.blue() > 200 && colour.red() < 120 && colour.green() < 120;
}

// Whether the line's colour shows within two pixels of the value (x, 50).
bool LineAt(const Chart2D& chart, const QImage& image, double x) {
    // Y 50 lies on the line, so scanning five pixels vertically from its mapped point tolerates
    // line thickness and rounding.
    const QPoint at = chart.toPixel(x, 50).toPoint();
    for (int dy = -2; dy <= 2; ++dy)
        if (IsLineColour(image.pixelColor(at.x(), at.y() + dy))) return true;
    return false;
}

}  // namespace

class Chart2DTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Data operations ------------------------------------------------------------------------

    void pointMoveKeepsTheNewestPoints() {
        Chart2D chart;
        chart.setPointCount(1, 5);
        for (int point = 1; point <= 5; ++point) {
            chart.setX(1, point, 10 + point);
            chart.setY(1, point, 100 + point);
        }
        // Moves 3 points from index 3 to index 1: X 13..15 and Y 103..105 end up at points 1..3.
        chart.movePoints(1, 3, 1, 3);  // points 3..5 become 1..3
        QCOMPARE(chart.x(1, 1), 13.0);
        QCOMPARE(chart.y(1, 1), 103.0);
        QCOMPARE(chart.x(1, 3), 15.0);
        QCOMPARE(chart.y(1, 3), 105.0);
    }

    void shownRangeGrowsUpToThePointCount() {
        Chart2D chart;
        chart.setPointCount(1, 3);
        // Starting with nothing shown, extending by 1 and then 2 reaches the count of 3. A further
        // extend returns false and leaves 3, and shrinking the count to 2 pulls the last shown
        // point down with it.
        chart.setLastShownPoint(1, 0);
        QVERIFY(chart.extendShownRange(1, 1));
        QVERIFY(chart.extendShownRange(1, 2));
        QCOMPARE(chart.lastShownPoint(1), 3);
        QVERIFY(!chart.extendShownRange(1, 1));
        QCOMPARE(chart.lastShownPoint(1), 3);
        chart.setPointCount(1, 2);
        QCOMPARE(chart.lastShownPoint(1), 2);
    }

    void yLoadTakesTheArray() {
        Chart2D chart;
        chart.setPointCount(1, 4);
        chart.setY(1, 4, 7);
        // Three values fill points 1..3, while point 4 keeps the 7 set before, so a load shorter
        // than the count leaves the remaining points untouched.
        chart.loadY(1, {-5, 0, 32767});
        QCOMPARE(chart.y(1, 1), -5.0);
        QCOMPARE(chart.y(1, 3), 32767.0);
        QCOMPARE(chart.y(1, 4), 7.0);
    }

    void newPointsAreHoles() {
        Chart2D chart;
        chart.setHoleValue(kHole);
        chart.setPointCount(1, 2);
        // Growing the count fills the new point with the hole value, not with zero.
        QCOMPARE(chart.y(1, 2), kHole);
    }

    // ---- Rendering ------------------------------------------------------------------------------

    void lineBreaksAtAHole_data() {
        QTest::addColumn<QList<int>>("holes");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<double>>("drawnAt");
        QTest::addColumn<QList<double>>("emptyAt");
        QTest::newRow("whole line") << QList<int>{} << 11 << QList<double>{0.5, 4.5, 5.5, 9.5} << QList<double>{};
        // Points sit at whole X values, so probes at .5 land mid-segment. A hole at point 6 (X 5)
        // removes both segments touching it, 4..5 and 5..6, while 3.5 and 6.5 stay drawn.
        QTest::newRow("hole at point 6") << QList<int>{6} << 11 << QList<double>{0.5, 3.5, 6.5, 9.5}
                                         << QList<double>{4.5, 5.5};
        // Showing up to point 8 ends the line at X 7, so 6.5 is drawn but 7.5 is not.
        QTest::newRow("shown up to point 8") << QList<int>{} << 8 << QList<double>{0.5, 6.5} << QList<double>{7.5, 9.5};
        QTest::newRow("nothing shown") << QList<int>{} << 0 << QList<double>{} << QList<double>{0.5, 5.5};
    }
    void lineBreaksAtAHole() {
        QFETCH(QList<int>, holes);
        QFETCH(int, last);
        QFETCH(QList<double>, drawnAt);
        QFETCH(QList<double>, emptyAt);
        Chart2D chart;
        chart.resize(420, 300);
        chart.setLineColour(Qt::blue);
        FillLine(chart, holes, last);
        // grab renders the widget into a pixmap at its 420x300 size without it being shown.
        const QImage image = chart.grab().toImage();
        for (double x : drawnAt) QVERIFY2(LineAt(chart, image, x), qPrintable(QString::number(x)));
        for (double x : emptyAt) QVERIFY2(!LineAt(chart, image, x), qPrintable(QString::number(x)));
    }

    void markerLineCrossesThePlot() {
        Chart2D chart;
        chart.resize(420, 300);
        // No line points are shown, so any red found comes from the marker line at Y 25. It is
        // sought just right of X 3, across 8 columns and 3 rows.
        FillLine(chart, {}, 0);
        chart.setMarkerLine(25);
        const QImage image = chart.grab().toImage();
        const QPoint at = chart.toPixel(3, 25).toPoint();
        bool red = false;
        for (int dx = 0; dx < 8 && !red; ++dx) {
            for (int dy = -1; dy <= 1 && !red; ++dy) {
                const QColor colour = image.pixelColor(at.x() + dx, at.y() + dy);
                red = colour.red() > 200 && colour.green() < 100;
            }
        }
        QVERIFY(red);
    }
};

QTEST_MAIN(Chart2DTest)
#include "tst_chart2d.moc"

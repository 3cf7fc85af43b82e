#pragma once
// A small 2D line chart drawn with QPainter: series of points with X and Y values, a hole value
// whose points leave a gap, a shown range of points per series, two axes with ranges, tick
// labels and titles, an optional horizontal marker line, and batched repaint. Points are
// counted from 1, as the pages address them.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>

class QPainter;

class Chart2D : public QWidget {
    Q_OBJECT

public:
    enum class Axis { X, Y };

    explicit Chart2D(QWidget* parent = nullptr);

    // ---- Data ----------------------------------------------------------------------------------
    void setSeriesCount(int count);
    int seriesCount() const { return int(series_.size()); }
    // Points added are holes at X 0; the shown range is kept within the new count.
    void setPointCount(int series, int count);
    int pointCount(int series) const;
    // Y values equal to it (and values that are no number) are not drawn.
    void setHoleValue(double value);
    double holeValue() const { return hole_; }
    void setX(int series, int point, double value);
    void setY(int series, int point, double value);
    double x(int series, int point) const;
    double y(int series, int point) const;
    // Drawing starts at `first` and ends at `last`; a last point of 0 shows nothing.
    void setFirstShownPoint(int series, int first);
    void setLastShownPoint(int series, int last);
    int firstShownPoint(int series) const;
    int lastShownPoint(int series) const;
    // Points from..from + count - 1 of `fromSeries` become points 1..count of `series`, X and Y.
    void movePoints(int series, int count, int fromSeries, int from);
    // The last shown point grows by `count`; false when that would pass the point count (the
    // range then ends at the last point).
    bool extendShownRange(int series, int count);
    // The series' Y values from `values`, point 1 first; points beyond the array keep theirs.
    void loadY(int series, const QVector<qint32>& values);

    // ---- Axes and look -------------------------------------------------------------------------
    void setAxisMinimum(Axis axis, double value);
    void setAxisMaximum(Axis axis, double value);
    double axisMinimum(Axis axis) const;
    double axisMaximum(Axis axis) const;
    void setAxisTitle(Axis axis, const QString& title);
    QString axisTitle(Axis axis) const;
    // The line and marker colour of the first series style.
    void setLineColour(const QColor& colour);
    void setMarkerColour(const QColor& colour);
    QColor lineColour() const { return lineColour_; }
    // A horizontal line across the plot at this Y value; nullopt removes it.
    void setMarkerLine(std::optional<double> y);

    // ---- Repaint -------------------------------------------------------------------------------
    // While on, changes are collected and drawn once when it is switched off.
    void setBatchMode(bool on);
    // While on, the chart is not redrawn; switching it off draws what changed meanwhile.
    void setRepaintSuspended(bool on);

    // The plot area in widget pixels, and where a value lies in it: for tests and the pages'
    // own overlays.
    QRectF plotArea() const;
    QPointF toPixel(double xValue, double yValue) const;

    QSize sizeHint() const override { return {480, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Series {
        QVector<double> xs;
        QVector<double> ys;
        int first = 1;
        int last = 0;
    };
    struct AxisState {
        double minimum = 0;
        double maximum = 100;
        QString title;
    };

    bool validPoint(int series, int point) const;
    bool isHole(double value) const;
    AxisState& axisState(Axis axis) { return axis == Axis::X ? xAxis_ : yAxis_; }
    const AxisState& axisState(Axis axis) const { return axis == Axis::X ? xAxis_ : yAxis_; }
    void changed();
    void drawAxes(QPainter& painter) const;
    void drawSeries(QPainter& painter, const Series& series) const;

    QList<Series> series_;
    double hole_ = 1e308;
    AxisState xAxis_;
    AxisState yAxis_;
    QColor lineColour_{Qt::blue};
    QColor markerColour_{Qt::blue};
    std::optional<double> markerLine_;
    bool batch_ = false;
    bool suspended_ = false;
    bool pending_ = false;
};

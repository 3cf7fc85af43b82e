/*
 * Draws numbered series of X/Y points as lines over a gridded pair of axes, with small markers
 * when few points are shown. Series and points are counted from 1, and each series keeps its xs,
 * its ys and a first/last window of shown points. A Y equal to the hole value, or one that is not
 * finite, breaks the line. Every setter ends in changed(), which asks for a repaint at once unless
 * batch mode or suspension holds it back; clearing either one replays a held change. A paint fills
 * white, draws the axes, clips to the plot area and draws the marker line and then each series.
 */
#include "platform/chart2d.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Five divisions give six labelled ticks per axis, at 0, 1/5 .. 5/5 of the range.
constexpr int kTickCount = 5;  // divisions of each axis
constexpr int kMargin = 6;
constexpr int kTickLength = 4;
constexpr double kMarkerSize = 3;
// Counted over the shown window, holes included, not over the points that hold a value.
constexpr int kMarkersUpTo = 120;  // more points than this across the plot draw no markers

QString TickLabel(double value) {
    // A tick at a rounding error from zero reads 0, not 1e-13.
    if (std::fabs(value) < 1e-12) value = 0;
    // Six significant digits, so 1234567 reads 1.23457e+06.
    return QString::number(value, 'g', 6);
}

}  // namespace

Chart2D::Chart2D(QWidget* parent) : QWidget(parent) {
    // The paint fills the whole rect white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    // A new chart has one empty series, so series 1 exists before setSeriesCount is called.
    series_.append(Series{});
}

// ---- Data ------------------------------------------------------------------------------------

bool Chart2D::validPoint(int series, int point) const {
    // The point bound uses ys; setPointCount keeps xs the same size.
    return series >= 1 && series <= series_.size() && point >= 1 && point <= series_[series - 1].ys.size();
}

bool Chart2D::isHole(double value) const {
    // NaN and infinities count as holes whatever hole_ is.
    return value == hole_ || !std::isfinite(value);
}

void Chart2D::setSeriesCount(int count) {
    // A negative count gives no series; existing series keep their points.
    series_.resize(std::max(count, 0));
    changed();
}

void Chart2D::setPointCount(int series, int count) {
    if (series < 1 || series > series_.size()) return;
    Series& s = series_[series - 1];
    count = std::max(count, 0);
    s.xs.resize(count);
    const qsizetype old = s.ys.size();
    s.ys.resize(count);
    // Points added by growing start as holes, so they draw nothing until a Y is set.
    for (qsizetype i = old; i < count; ++i) s.ys[i] = hole_;
    // Only last is cut to the new count; first is left as set, and drawSeries clamps it.
    s.last = std::min(s.last, count);
    changed();
}

int Chart2D::pointCount(int series) const {
    return series >= 1 && series <= series_.size() ? int(series_[series - 1].ys.size()) : 0;
}

void Chart2D::setHoleValue(double value) {
    hole_ = value;
    changed();
}

void Chart2D::setX(int series, int point, double value) {
    if (!validPoint(series, point)) return;
    series_[series - 1].xs[point - 1] = value;
    changed();
}

void Chart2D::setY(int series, int point, double value) {
    if (!validPoint(series, point)) return;
    series_[series - 1].ys[point - 1] = value;
    changed();
}

double Chart2D::x(int series, int point) const {
    return validPoint(series, point) ? series_[series - 1].xs[point - 1] : 0;
}

double Chart2D::y(int series, int point) const {
    // An invalid point reads as a hole, and x() gives 0.
    return validPoint(series, point) ? series_[series - 1].ys[point - 1] : hole_;
}

void Chart2D::setFirstShownPoint(int series, int first) {
    if (series < 1 || series > series_.size()) return;
    // Only a lower bound of 1; a first beyond last simply draws nothing.
    series_[series - 1].first = std::max(first, 1);
    changed();
}

void Chart2D::setLastShownPoint(int series, int last) {
    if (series < 1 || series > series_.size()) return;
    // Clamped to 0..pointCount, so 0 hides the whole series.
    series_[series - 1].last = std::clamp(last, 0, pointCount(series));
    changed();
}

int Chart2D::firstShownPoint(int series) const {
    return series >= 1 && series <= series_.size() ? series_[series - 1].first : 0;
}

int Chart2D::lastShownPoint(int series) const {
    return series >= 1 && series <= series_.size() ? series_[series - 1].last : 0;
}

void Chart2D::movePoints(int series, int count, int fromSeries, int from) {
    // The target must have at least count points and the source range from..from+count-1 must
    // exist; the copy always lands at the target's point 1.
    if (count <= 0 || !validPoint(series, count) || !validPoint(fromSeries, from) ||
        !validPoint(fromSeries, from + count - 1))
        return;
    // The source is copied first, so shifting within one series reads the old values: with 50
    // points, movePoints(1, 49, 1, 2) moves points 2..50 to 1..49.
    const Series source = series_[fromSeries - 1];
    Series& target = series_[series - 1];
    std::copy_n(source.xs.cbegin() + (from - 1), count, target.xs.begin());
    std::copy_n(source.ys.cbegin() + (from - 1), count, target.ys.begin());
    changed();
}

bool Chart2D::extendShownRange(int series, int count) {
    if (series < 1 || series > series_.size()) return false;
    Series& s = series_[series - 1];
    // With 50 points, last 48 and count 5, wanted is 53, last becomes 50 and the call returns
    // false.
    const int wanted = s.last + count;
    s.last = std::clamp(wanted, 0, int(s.ys.size()));
    changed();
    return s.last == wanted;
}

void Chart2D::loadY(int series, const QVector<qint32>& values) {
    if (series < 1 || series > series_.size()) return;
    Series& s = series_[series - 1];
    // At most as many values as the series has points are written, from point 1; the rest keep
    // their old ys.
    const qsizetype count = std::min(values.size(), s.ys.size());
    for (qsizetype i = 0; i < count; ++i) s.ys[i] = values[i];
    changed();
}

// ---- Axes and look ---------------------------------------------------------------------------

void Chart2D::setAxisMinimum(Axis axis, double value) {
    axisState(axis).minimum = value;
    changed();
}

void Chart2D::setAxisMaximum(Axis axis, double value) {
    axisState(axis).maximum = value;
    changed();
}

double Chart2D::axisMinimum(Axis axis) const {
    return axisState(axis).minimum;
}

double Chart2D::axisMaximum(Axis axis) const {
    return axisState(axis).maximum;
}

void Chart2D::setAxisTitle(Axis axis, const QString& title) {
    axisState(axis).title = title;
    changed();
}

QString Chart2D::axisTitle(Axis axis) const {
    return axisState(axis).title;
}

void Chart2D::setLineColour(const QColor& colour) {
    lineColour_ = colour;
    changed();
}

void Chart2D::setMarkerColour(const QColor& colour) {
    markerColour_ = colour;
    changed();
}

void Chart2D::setMarkerLine(std::optional<double> y) {
    markerLine_ = y;
    changed();
}

// ---- Repaint ---------------------------------------------------------------------------------

void Chart2D::setBatchMode(bool on) {
    batch_ = on;
    // Clearing batch mode replays a held change, but changed() still holds it while suspension is
    // on.
    if (!on && pending_) changed();
}

void Chart2D::setRepaintSuspended(bool on) {
    suspended_ = on;
    if (!on && pending_) changed();
}

void Chart2D::changed() {
    pending_ = true;
    // The change stays pending until batch mode and suspension are both off.
    if (batch_ || suspended_) return;
    pending_ = false;
    update();
}

// ---- Drawing ---------------------------------------------------------------------------------

// Room on the left for the widest Y tick label, at the top for the Y title, at the bottom for
// the X tick labels and title.
QRectF Chart2D::plotArea() const {
    const QFontMetrics metrics(font());
    int labelWidth = 0;
    for (int i = 0; i <= kTickCount; ++i) {
        // The left margin fits the widest of the six Y tick labels.
        const double value = yAxis_.minimum + (yAxis_.maximum - yAxis_.minimum) * i / kTickCount;
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(TickLabel(value)));
    }
    const double left = kMargin + labelWidth + kTickLength + 2;
    const double top = kMargin + metrics.height() + 2;
    const double bottom = kTickLength + metrics.height() * (xAxis_.title.isEmpty() ? 1 : 2) + kMargin;
    // Half the width of the X maximum label, since that label is centred on the right edge.
    const double right = kMargin + metrics.horizontalAdvance(TickLabel(xAxis_.maximum)) / 2.0;
    // At least one pixel each way, so a small widget still gives the pixel mapping a nonzero area.
    return QRectF(left, top, std::max(1.0, width() - left - right), std::max(1.0, height() - top - bottom));
}

QPointF Chart2D::toPixel(double xValue, double yValue) const {
    const QRectF area = plotArea();
    const double xSpan = xAxis_.maximum - xAxis_.minimum;
    const double ySpan = yAxis_.maximum - yAxis_.minimum;
    // A zero span puts every value on the left or bottom edge instead of dividing by zero.
    const double fx = xSpan != 0 ? (xValue - xAxis_.minimum) / xSpan : 0;
    const double fy = ySpan != 0 ? (yValue - yAxis_.minimum) / ySpan : 0;
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
}

void Chart2D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawAxes(painter);
    painter.save();
    // Widened by one pixel so points on the right and bottom border lines are not clipped away.
    painter.setClipRect(plotArea().adjusted(0, 0, 1, 1));
    if (markerLine_) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        // Only the Y of the mapping is used; the line spans the plot area's full width.
        const double yPixel = toPixel(xAxis_.minimum, *markerLine_).y();
        painter.drawLine(QPointF(plotArea().left(), yPixel), QPointF(plotArea().right(), yPixel));
    }
    for (const Series& series : series_) drawSeries(painter, series);
    painter.restore();
}

void Chart2D::drawAxes(QPainter& painter) const {
    const QRectF area = plotArea();
    const QFontMetrics metrics(font());
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    // Only the four inner grid lines; the border comes from drawRect below.
    for (int i = 1; i < kTickCount; ++i) {
        const double fx = area.left() + area.width() * i / kTickCount;
        const double fy = area.bottom() - area.height() * i / kTickCount;
        painter.drawLine(QPointF(fx, area.top()), QPointF(fx, area.bottom()));
        painter.drawLine(QPointF(area.left(), fy), QPointF(area.right(), fy));
    }
    painter.setPen(Qt::black);
    painter.drawRect(area);
    for (int i = 0; i <= kTickCount; ++i) {
        const double xValue = xAxis_.minimum + (xAxis_.maximum - xAxis_.minimum) * i / kTickCount;
        const double xPixel = area.left() + area.width() * i / kTickCount;
        painter.drawLine(QPointF(xPixel, area.bottom()), QPointF(xPixel, area.bottom() + kTickLength));
        const QString xLabel = TickLabel(xValue);
        painter.drawText(
            QPointF(xPixel - metrics.horizontalAdvance(xLabel) / 2.0, area.bottom() + kTickLength + metrics.ascent()),
            xLabel);
        const double yValue = yAxis_.minimum + (yAxis_.maximum - yAxis_.minimum) * i / kTickCount;
        const double yPixel = area.bottom() - area.height() * i / kTickCount;
        painter.drawLine(QPointF(area.left() - kTickLength, yPixel), QPointF(area.left(), yPixel));
        const QString yLabel = TickLabel(yValue);
        // Right-aligned to the tick and shifted by half the ascent, so the label sits about
        // centred on its tick.
        painter.drawText(QPointF(area.left() - kTickLength - 2 - metrics.horizontalAdvance(yLabel),
                                 yPixel + metrics.ascent() / 2.0 - 1),
                         yLabel);
    }
    painter.drawText(QPointF(kMargin, kMargin + metrics.ascent()), yAxis_.title);
    if (!xAxis_.title.isEmpty()) {
        painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(xAxis_.title) / 2.0,
                                 area.bottom() + kTickLength + metrics.height() + metrics.ascent()),
                         xAxis_.title);
    }
}

// A line joins neighbouring shown points that both hold a value; a hole breaks it.
void Chart2D::drawSeries(QPainter& painter, const Series& series) const {
    // The window is clamped to the points that exist; first below 1 starts at 1.
    const int first = std::max(series.first, 1);
    const int last = std::min(series.last, int(series.ys.size()));
    if (last < first) return;
    QPainterPath path;
    bool joined = false;
    QList<QPointF> markers;
    for (int i = first; i <= last; ++i) {
        const double value = series.ys[i - 1];
        if (isHole(value)) {
            joined = false;
            continue;
        }
        const QPointF at = toPixel(series.xs[i - 1], value);
        if (joined) path.lineTo(at);
        else path.moveTo(at);
        joined = true;
        // Markers go only on points that hold a value, never on holes.
        markers << at;
    }
    // One pixel wide: a wider line is stroked as an outline, which for a long series (a
    // 1024-sample waveform) costs the window tens of milliseconds per paint instead of one.
    painter.setPen(QPen(lineColour_, 1));
    painter.drawPath(path);
    // With more than 120 points shown, for example 121, only the line is drawn.
    if (last - first + 1 > kMarkersUpTo) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(markerColour_);
    for (const QPointF& at : markers) painter.drawEllipse(at, kMarkerSize / 2, kMarkerSize / 2);
}

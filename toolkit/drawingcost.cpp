#include "drawingcost.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Measured on this machine with shapes drawn onto a picture of 300 x 300 pixels (Qt 5.15,
// antialiased): each shape costs a setup, each pixel it covers a blend (dearer for a
// gradient or a picture), each cell of its outline a step of the sweep, and each edge
// crossing a row a step for every other edge of the shape crossing that row, up to
// `crowdedRow` of them (the engine keeps a row's cells in order, and splits the picture
// into bands once the cells no longer fit its working memory).
constexpr double shapeMicroseconds = 15;
constexpr double plainPixelMicroseconds = 0.0005;
constexpr double richPixelMicroseconds = 0.0015;
constexpr double imagePixelMicroseconds = 0.01;
constexpr double cellMicroseconds = 0.1;
constexpr double crowdMicroseconds = 0.02;
constexpr double crowdedRow = 100;

// The largest factor by which the transformation stretches a length.
double stretch(const QTransform &transform)
{
    const double a = transform.m11();
    const double b = transform.m12();
    const double c = transform.m21();
    const double d = transform.m22();
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    return std::sqrt((sum + std::sqrt(qMax(0.0, sum * sum - 4 * det * det))) / 2);
}

// The part of the line within the rectangle (Liang and Barsky); false when none is.
bool clipped(QLineF *line, const QRectF &rect)
{
    const double dx = line->dx();
    const double dy = line->dy();
    double enter = 0;
    double leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line->x1() - rect.left(), rect.right() - line->x1(), line->y1() - rect.top(),
                        rect.bottom() - line->y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = qMax(enter, t);
        else
            leave = qMin(leave, t);
    }
    if (enter > leave)
        return false;
    *line = QLineF(line->pointAt(enter), line->pointAt(leave));
    return true;
}

} // namespace

class DrawingCost::Engine : public QPaintEngine
{
public:
    explicit Engine(const QSize &size)
        : QPaintEngine(AllFeatures),
          m_bounds(QPointF(), QSizeF(size)),
          m_cells(size_t(qMax(1, size.height())) + 1),
          m_crossings(m_cells.size())
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath &path) override { shape(path, m_brush.style() != Qt::NoBrush); }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon.append(points[i]);
        QPainterPath path;
        path.addPolygon(polygon);
        if (mode != PolylineMode)
            path.closeSubpath();
        shape(path, mode != PolylineMode && m_brush.style() != Qt::NoBrush);
    }

    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override { picture(rect); }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        picture(rect);
    }

    double cost = 0;

private:
    double covered(const QRectF &rect) const
    {
        const QRectF inside = rect & m_bounds;
        return inside.isValid() ? inside.width() * inside.height() : 0;
    }

    static double pixelMicroseconds(const QBrush &brush)
    {
        return brush.style() == Qt::SolidPattern ? plainPixelMicroseconds : richPixelMicroseconds;
    }

    void picture(const QRectF &rect)
    {
        cost += shapeMicroseconds + covered(m_transform.mapRect(rect)) * imagePixelMicroseconds;
    }

    // Spreads the cells and crossings of an outline's piece evenly over the rows it
    // reaches within the picture.
    void spread(double cells, double crossings, double from, double to)
    {
        const double last = m_bounds.height() - 1;
        const int first = int(qBound(0.0, std::floor(qMin(from, to)), last));
        const int end = int(qBound(0.0, std::floor(qMax(from, to)), last)) + 1;
        const double rows = end - first;
        m_cells[size_t(first)] += cells / rows;
        m_cells[size_t(end)] -= cells / rows;
        m_crossings[size_t(first)] += crossings / rows;
        m_crossings[size_t(end)] -= crossings / rows;
        m_top = qMin(m_top, first);
        m_bottom = qMax(m_bottom, end);
    }

    // The cost of sweeping what was spread since the last sweep.
    double sweep()
    {
        double total = 0;
        double cells = 0;
        double crossings = 0;
        for (int y = m_top; y <= m_bottom; ++y) {
            cells += m_cells[size_t(y)];
            crossings += m_crossings[size_t(y)];
            m_cells[size_t(y)] = 0;
            m_crossings[size_t(y)] = 0;
            if (y < m_bottom)
                total += cells * cellMicroseconds + crossings * qMin(crossings, crowdedRow) * crowdMicroseconds;
        }
        m_top = INT_MAX;
        m_bottom = 0;
        return total;
    }

    void shape(const QPainterPath &path, bool filled)
    {
        const bool stroked = m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush;
        if (!filled && !stroked)
            return;
        const double scale = stretch(m_transform);
        const double width = !stroked ? 0
                             : m_pen.isCosmetic() ? qMax(1.0, m_pen.widthF())
                                                  : qMax(1.0, m_pen.widthF() * scale);
        // A join or cap adds an outline about as wide as the pen on either side.
        const double corner = 2 * qMin(width, m_bounds.width() + m_bounds.height()) + 4;
        double dashesPerLength = 0;
        if (stroked && m_pen.style() != Qt::SolidLine) {
            // The dash pattern counts in pen widths, at least one unit each.
            double period = 0;
            const QVector<qreal> pattern = m_pen.dashPattern();
            for (const qreal dash : pattern)
                period += qMax(0.0, dash);
            period *= qMax(1.0, m_pen.widthF()) * scale;
            if (period > 0)
                dashesPerLength = pattern.size() / 2 / period;
        }
        const QRectF reach = m_bounds.adjusted(-width, -width, width, width);
        const auto edge = [&](const QPointF &from, const QPointF &to, bool stroke) {
            QLineF line(from, to);
            const double length = line.length();
            if (!clipped(&line, reach))
                return;
            const double rows = std::abs(line.dy());
            const double cells = rows + std::abs(line.dx()) + 1;
            if (filled)
                spread(cells, rows + 1, line.y1(), line.y2());
            if (stroke) {
                const double dashes = corner * length * dashesPerLength;
                spread(2 * cells + dashes, 2 * (rows + width + 1) + dashes, qMin(line.y1(), line.y2()) - width / 2,
                       qMax(line.y1(), line.y2()) + width / 2);
            }
        };
        const auto joint = [&](const QPointF &point) {
            if (reach.contains(point))
                spread(corner, corner, point.y() - width / 2, point.y() + width / 2);
        };
        QRectF extent;
        const QList<QPolygonF> polygons = path.toSubpathPolygons(m_transform);
        for (const QPolygonF &polygon : polygons) {
            extent |= polygon.boundingRect();
            for (int i = 1; i < polygon.size(); ++i) {
                edge(polygon.at(i - 1), polygon.at(i), stroked);
                if (stroked)
                    joint(polygon.at(i));
            }
            // The fill closes each subpath; a stroke caps its start.
            if (polygon.size() > 1 && filled)
                edge(polygon.last(), polygon.first(), false);
            if (!polygon.isEmpty() && stroked)
                joint(polygon.first());
        }
        double pixels = filled ? covered(extent) * pixelMicroseconds(m_brush) : 0;
        if (stroked)
            pixels += covered(extent.adjusted(-width / 2, -width / 2, width / 2, width / 2))
                      * pixelMicroseconds(m_pen.brush());
        cost += shapeMicroseconds + pixels + sweep();
    }

    QRectF m_bounds;
    // Difference arrays of the cells and of the edges crossing each row.
    std::vector<double> m_cells;
    std::vector<double> m_crossings;
    int m_top = INT_MAX;
    int m_bottom = 0;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

DrawingCost::DrawingCost(const QSize &size)
    : m_size(size), m_engine(std::make_unique<Engine>(size))
{
}

DrawingCost::~DrawingCost() = default;

QPaintEngine *DrawingCost::paintEngine() const
{
    return m_engine.get();
}

double DrawingCost::microseconds() const
{
    return m_engine->cost;
}

int DrawingCost::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

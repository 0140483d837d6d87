#ifndef DRAWINGCOST_H
#define DRAWINGCOST_H

#include <QPaintDevice>
#include <QSize>

#include <memory>

// A paint device that draws nothing: it adds up what the drawing painted on it would
// cost Qt's raster engine on a picture of its size, so that a vector picture can be
// refused before it is drawn. What the raster engine pays for is the outline it sweeps:
// the rows and columns each edge crosses (an edge far outside costs a row or two), the
// more so once one shape's outline no longer fits the engine's working memory and is
// swept band by band; a stroke sweeps two edges for each edge of its shape, a join or
// cap as wide as the pen at each corner and at each end of a dash. Beside the outline,
// each pixel a shape covers (dearer for a gradient or a picture), and each shape. The
// figures are microseconds of this machine's processor, measured on shapes of each kind
// and rounded up: a trial takes from 0.8 to 7 times the real drawing.
class DrawingCost : public QPaintDevice
{
public:
    explicit DrawingCost(const QSize &size);
    ~DrawingCost() override;

    QPaintEngine *paintEngine() const override;
    // Microseconds the drawing would take at most.
    double microseconds() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

#endif // DRAWINGCOST_H

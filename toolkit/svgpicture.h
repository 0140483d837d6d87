#ifndef SVGPICTURE_H
#define SVGPICTURE_H

#include "vectorpicture.h"

#include <QByteArray>
#include <QSvgRenderer>

#include <memory>

// An SVG picture as the program draws it, for the data store's ImageReader. Qt's SVG
// reader parses a document whole and draws it whole, and what either costs is not told
// by the size the picture declares: a file of 15 MB may hold 175,000 shapes, one path of
// a few thousand lines crossing the picture takes seconds to fill, a few hundred uses of
// a group draw it a few hundred times, thousands of style rules are matched against
// every element. So before Qt parses anything, one pass of the XML reader counts what
// the parse costs (elements and how deep they nest, style rules against elements, path
// numbers, letters, uses of groups); before the picture is drawn, it is drawn once on a
// DrawingCost. A picture whose count is beyond a second and a half of this machine is
// refused (TooComplex). A picture that names a file to read (an image or a style
// sheet: Qt would read it, a named pipe would never answer) or embeds an SVG is no
// picture; embedded pictures are read through ImageReader's caps, together no larger
// than one picture within them.
class SvgPicture : public VectorPicture
{
public:
    // The estimated cost of parsing and drawing a picture that is still drawn.
    static constexpr double maxMicroseconds = 1500000;

    // The reader the program and the GUI tests install at start.
    static void install();
    static std::unique_ptr<VectorPicture> read(const QByteArray &svg);

    ImageReader::Status status() const override { return m_status; }
    QSize size() const override { return m_size; }
    QImage draw(const QSize &size) override;

private:
    explicit SvgPicture(const QByteArray &svg);
    // The parse's cost, or why the picture is refused before it is parsed.
    ImageReader::Status scan(const QByteArray &svg);
    ImageReader::Status embedded(const QStringRef &reference);

    QSvgRenderer m_renderer;
    ImageReader::Status m_status = ImageReader::Ok;
    QSize m_size;
    double m_parseMicroseconds = 0;
    qint64 m_embeddedPixels = 0;
};

#endif // SVGPICTURE_H

#ifndef SVGPICTURE_H
#define SVGPICTURE_H

#include "vectorpicture.h"

#include <QByteArray>
#include <QSvgRenderer>

#include <memory>

class QString;
class QStringRef;

// An SVG picture as the picture worker draws it, for the data store's PictureDecoder. Qt's SVG
// reader opens whatever file an image names (trying every picture suffix behind a name
// it does not find) and the style sheet an xml-stylesheet instruction names: a logo
// would show a file of the user's disk, and a named pipe would never answer. So Qt never
// parses the document as it came, but one written anew from what the XML reader read
// (entities expanded, no DTD), with every reference to outside left out: of every
// attribute named href, whatever its prefix, an image keeps embedded data only and any
// other element a fragment of the document; xml-stylesheet instructions are left out.
// What remains is drawn as Qt would draw it; a linked logo shows without its link.
// Embedded pictures are read through PictureDecoder's caps, together no larger than one
// picture within them; a JPEG beyond the cap is embedded again as the reduced picture
// the reader decodes, so that Qt never decodes the photo whole. An embedded SVG is no
// picture (Qt would read it with references of its own). What parsing and drawing cost
// is bounded by the process that decodes pictures, not guessed here.
class SvgPicture : public VectorPicture
{
public:
    // The reader the picture worker installs at start (and a test that decodes here).
    static void install();
    static std::unique_ptr<VectorPicture> read(const QByteArray &svg);

    ImageReader::Status status() const override { return m_status; }
    QSize size() const override { return m_size; }
    QImage draw(const QSize &size) override;

private:
    explicit SvgPicture(const QByteArray &svg);
    // The document Qt parses, or why there is none.
    ImageReader::Status rewrite(const QByteArray &svg, QByteArray *document);
    // Whether an image's embedded data stay; a picture decoded at a reduced scale
    // comes back to be embedded in their place.
    ImageReader::Status embedded(const QStringRef &reference, QString *reduced);

    QSvgRenderer m_renderer;
    ImageReader::Status m_status = ImageReader::Ok;
    QSize m_size;
    qint64 m_embeddedPixels = 0;
};

#endif // SVGPICTURE_H

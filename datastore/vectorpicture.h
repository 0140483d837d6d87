#ifndef VECTORPICTURE_H
#define VECTORPICTURE_H

#include "imagereader.h"

#include <QImage>
#include <QSize>

// A vector picture as the program's drawer reads it, for PictureDecoder: the data store
// links no SVG reader of its own, the picture worker installs the toolkit's
// (PictureDecoder::setVectorReader). Its status is Ok, NotAPicture, or why what it embeds
// is refused.
class VectorPicture
{
public:
    virtual ~VectorPicture() = default;

    virtual ImageReader::Status status() const = 0;
    // The size it declares.
    virtual QSize size() const = 0;
    // The picture drawn at that size.
    virtual QImage draw(const QSize &size) = 0;
};

#endif // VECTORPICTURE_H

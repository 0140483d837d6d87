#ifndef VECTORPICTURE_H
#define VECTORPICTURE_H

#include "imagereader.h"

#include <QImage>
#include <QSize>

// A vector picture as the program's drawer reads it, for ImageReader: the data store
// links no SVG reader of its own, the toolkit installs one (ImageReader::setVectorReader).
// Its status is Ok, NotAPicture, or why parsing it would cost too much (TooComplex) or
// what it embeds is refused.
class VectorPicture
{
public:
    virtual ~VectorPicture() = default;

    virtual ImageReader::Status status() const = 0;
    // The size it declares.
    virtual QSize size() const = 0;
    // Whether drawing it at that size stays within the bound.
    virtual bool affordable(const QSize &size) = 0;
    // The picture drawn at that size.
    virtual QImage draw(const QSize &size) = 0;
};

#endif // VECTORPICTURE_H

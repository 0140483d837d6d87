#ifndef LOGOIMAGE_H
#define LOGOIMAGE_H

#include "imagereader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class PictureBudget;

// Pictures that users bring in as logos (files, dropped or pasted data, stored bytes)
// are read through the capped ImageReader: pictures over 4096 x 4096 pixels, or data over
// 16 MiB, are refused before they are decoded, so that a hostile or careless file cannot
// take the program's memory. Each function gives the reason of a refusal as a German
// sentence, for the club editor to show.

constexpr int maxLogoSide = ImageReader::maxSide;
constexpr qint64 maxLogoBytes = ImageReader::maxBytes;

// What reading a logo gave. It is read on any thread (readLogo, readLogoAt) and told on
// the window's (logoTaken), where the reasons are translated.
struct LogoReading {
    ImageReader::Status status = ImageReader::NoData;
    QSize size;
    QImage image;
    // As the record stores it, when the form asked for it (ImageReader::Form::png).
    QByteArray png;
    QString path; // of a file
};
LogoReading readLogo(const QByteArray &data, const ImageReader::Form &form = ImageReader::Form(),
                     PictureBudget *budget = nullptr);
LogoReading readLogoAt(const QString &path, const ImageReader::Form &form = ImageReader::Form(),
                       PictureBudget *budget = nullptr);
// The picture read, or false (and `out` untouched) with the reason; no reason when the
// reading was given up, which says nothing about the picture.
bool logoTaken(const LogoReading &reading, QImage *out, QString *why);

// Decodes picture bytes of any supported format; false (and `out` untouched) with the
// reason when they are empty, too large or no picture.
bool readLogoData(const QByteArray &data, QImage *out, QString *why);
// The same for a file.
bool readLogoFile(const QString &path, QImage *out, QString *why);
// The reason given for data that are no picture at all.
QString notAPicture();
// For a picture that arrived decoded (clipboard, drop): false when it is too large.
bool checkLogoSize(const QImage &image, QString *why);

#endif // LOGOIMAGE_H

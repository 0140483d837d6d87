#ifndef FOREIGNPICTURE_H
#define FOREIGNPICTURE_H

#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

// A picture another program offers by paste or drag, as Qt hands it over: its own bytes
// under its type, and before them Qt's own type for an image, which Qt decodes from those
// bytes in this process whenever that type is asked for. A QMimeData a test fills offers
// no such type. Counts the decodes.
class ForeignPicture : public QMimeData
{
public:
    static constexpr const char *qtImageType = "application/x-qt-image";

    explicit ForeignPicture(const QByteArray &bytes, const QString &type = QStringLiteral("image/png"))
        : m_bytes(bytes), m_type(type)
    {
    }

    QStringList formats() const override { return {QString::fromLatin1(qtImageType), m_type}; }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }
    // How often the picture was decoded in this process.
    int decodes() const { return m_decodes; }

protected:
    QVariant retrieveData(const QString &type, QVariant::Type) const override
    {
        if (type == m_type)
            return m_bytes;
        if (type != QLatin1String(qtImageType))
            return QVariant();
        ++m_decodes;
        return QImage::fromData(m_bytes);
    }

private:
    QByteArray m_bytes;
    QString m_type;
    mutable int m_decodes = 0;
};

#endif // FOREIGNPICTURE_H

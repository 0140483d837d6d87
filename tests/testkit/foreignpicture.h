#ifndef FOREIGNPICTURE_H
#define FOREIGNPICTURE_H

#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

// A picture another program offers by paste or drag, as Qt hands it over: its own bytes
// under its type (and under any further type it offers), and before them Qt's own type
// for an image, which Qt decodes from those bytes in this process whenever that type is
// asked for. A QMimeData a test fills offers no such type. Counts the decodes, and how
// often each type's bytes were asked for (a program encodes them anew for each asking).
class ForeignPicture : public QMimeData
{
public:
    static constexpr const char *qtImageType = "application/x-qt-image";

    explicit ForeignPicture(const QByteArray &bytes, const QString &type = QStringLiteral("image/png"))
    {
        offer(type, bytes);
    }

    // Offers the picture in another type too, after those offered before.
    void offer(const QString &type, const QByteArray &bytes)
    {
        m_types << type;
        m_bytes.insert(type, bytes);
    }

    QStringList formats() const override { return QStringList(QString::fromLatin1(qtImageType)) + m_types; }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }
    // How often the picture was decoded in this process.
    int decodes() const { return m_decodes; }
    int asked(const QString &type) const { return m_asked.value(type); }

protected:
    QVariant retrieveData(const QString &type, QVariant::Type) const override
    {
        if (type == QLatin1String(qtImageType)) {
            ++m_decodes;
            return QImage::fromData(m_bytes.value(m_types.first()));
        }
        if (!m_bytes.contains(type))
            return QVariant();
        ++m_asked[type];
        return m_bytes.value(type);
    }

private:
    QStringList m_types;
    QHash<QString, QByteArray> m_bytes;
    mutable int m_decodes = 0;
    mutable QHash<QString, int> m_asked;
};

#endif // FOREIGNPICTURE_H

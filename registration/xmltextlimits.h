#ifndef XMLTEXTLIMITS_H
#define XMLTEXTLIMITS_H

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

// The longest texts a registration or competition file may hand over, in characters as a
// QString counts them, and which bound holds for which element: the reader's scan before
// parsing and the converter's check after it both take them from here. A name, an address
// or any other field, and every attribute, has the bound of the CSV import. Option values
// and card reasons may be written texts (a remark, a footer, the commissaires, a list of
// substitutions), far longer than any real one at their bound. A club's logo is a picture
// the club view has shrunk to 300 x 300 pixels, less than 0.5 MiB as PNG and in base64;
// its bound takes eight times that, and a larger logo is scaled down to it when read.
class XmlTextLimits
{
    Q_DECLARE_TR_FUNCTIONS(XmlTextLimits)

public:
    static constexpr int maxField = 2000;
    static constexpr int maxLongText = 1000000;
    static constexpr int maxIcon = 4 * 1024 * 1024;

    // Lower bounds let tests and the fuzz targets reach them with small files.
    int field = maxField;
    int longText = maxLongText;
    int icon = maxIcon;

    // The bound of the own text of an element of that name (a QString, QStringRef or
    // QLatin1String).
    template <class Name>
    int forElement(const Name &name) const
    {
        if (name == QLatin1String("icon"))
            return icon;
        if (name == QLatin1String("option") || name == QLatin1String("reason"))
            return longText;
        return field;
    }
    int forAttribute() const { return field; }

    // Why a file is refused for a text past its bound, as plain text; a name of more than
    // 40 characters is cut short.
    static QString elementTooLong(const QString &element, int line, int limit);
    static QString attributeTooLong(const QString &attribute, const QString &element, int line, int limit);
    static QString shortName(const QString &name);
};

#endif // XMLTEXTLIMITS_H

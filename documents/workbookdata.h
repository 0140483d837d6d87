#ifndef WORKBOOKDATA_H
#define WORKBOOKDATA_H

#include <QHash>
#include <QMap>
#include <QMarginsF>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <initializer_list>

// The content of a workbook as the spreadsheet back ends collect it before they write
// the file: sheets with their cells, merged ranges, column widths and page setup. Cell
// and merge styles are indexes into the back end's own style list.
class WorkbookData
{
public:
    struct Cell
    {
        QVariant value;
        int style = 0;
        // Valid: the cell is a SUM formula over these columns (x) and rows (y); value is
        // then the text it was written as.
        QRect sum;
    };

    struct Merge
    {
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
        int style = 0;
    };

    struct PageSetup
    {
        int paperCode = 0; // the spreadsheet format's paper code; 0 not set
        bool portrait = true;
        QMarginsF margins; // inches
    };

    struct Sheet
    {
        QString name;
        QMap<QPair<int, int>, Cell> cells; // (row, column) in row order
        QVector<Merge> merges;
        QMap<int, double> columnWidths;
        PageSetup page;
    };

    QVector<Sheet> sheets;
    int current = -1;

    Sheet *currentSheet() { return current >= 0 && current < sheets.size() ? &sheets[current] : nullptr; }

    // A name every spreadsheet program accepts: at most 31 characters, none of : \ / ? * [ ],
    // not empty, and different (without case) from the names of the other sheets.
    QString acceptableSheetName(const QString &wanted, int ignoredSheet = -1) const;
};

// What tells two cell formats apart, as the key of a style list: their fields in a row.
inline QString styleKey(std::initializer_list<QVariant> fields)
{
    QStringList parts;
    for (const QVariant &field : fields)
        parts << field.toString();
    return parts.join(QLatin1Char('|'));
}

// The distinct cell styles of a spreadsheet back end, each kept once under its key();
// a style's index is its place in the order of first use.
template <typename Style>
class StyleList
{
public:
    int indexOf(const Style &style)
    {
        const QString key = style.key();
        auto found = indexes.constFind(key);
        if (found != indexes.constEnd())
            return found.value();
        styles.append(style);
        indexes.insert(key, styles.size() - 1);
        return styles.size() - 1;
    }

    int size() const { return styles.size(); }
    const Style &at(int index) const { return styles.at(index); }

private:
    QVector<Style> styles;
    QHash<QString, int> indexes;
};

#endif // WORKBOOKDATA_H

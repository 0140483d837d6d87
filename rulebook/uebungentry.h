#ifndef UEBUNGENTRY_H
#define UEBUNGENTRY_H

#include <QString>

// One exercise of the rulebook as the score sheet shows it: number, text and points.
class UebungEntry
{
public:
    UebungEntry() = default;
    UebungEntry(const QString &nr, const QString &text, double points) : nr(nr), text(text), points(points) {}

    void clear()
    {
        nr.clear();
        text.clear();
        points = 0.0;
    }
    // A real exercise code has a letter after its four digits; shorter numbers are the
    // placeholders of empty rows.
    bool isValid() const { return nr.size() > 4; }

    QString nr;
    QString text;
    double points = 0.0;
};

#endif // UEBUNGENTRY_H

#ifndef FAKETRANSLATOR_H
#define FAKETRANSLATOR_H

#include <QHash>
#include <QPair>
#include <QTranslator>

// A translator with a handful of entries, to see that texts are translated in the right
// context and at the moment they are asked for.
class FakeTranslator : public QTranslator
{
public:
    void add(const char *context, const char *source, const QString &translation)
    {
        entries.insert(qMakePair(QByteArray(context), QByteArray(source)), translation);
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return entries.value(qMakePair(QByteArray(context), QByteArray(source)));
    }

private:
    QHash<QPair<QByteArray, QByteArray>, QString> entries;
};

#endif // FAKETRANSLATOR_H

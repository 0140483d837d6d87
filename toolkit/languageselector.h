#ifndef LANGUAGESELECTOR_H
#define LANGUAGESELECTOR_H

#include <QComboBox>
#include <QList>
#include <QPixmap>
#include <QString>

// One installed language: a folder of the working directory that carries a flag or a
// rulebook, with the name from its "lang.txt".
struct LanguageEntry
{
    QString name;
    QString code;
    QPixmap flag;
    bool hasRulebook = false;
};

// The languages are not compiled in: every folder of the working directory with a
// "flag.png" or a "Reglement.ldb" is one. The folders are scanned once per run into one
// process-wide list. The selector is the drop-down of language names wherever a record
// stores a language; a stored code shows as the language's name, and a language that is
// not installed still shows as its stored text, at its alphabetical place.
class LanguageSelector : public QComboBox
{
    Q_OBJECT

public:
    LanguageSelector(QWidget *parent, const QString &current);

    // The language list (scanned first while it is empty); with withRules only the
    // languages that have a rulebook.
    static QList<LanguageEntry> languages(bool withRules = false);
    // The first entry whose code is exactly `code`; false (and `out` untouched) for none.
    static bool languageInfo(const QString &code, LanguageEntry &out);

    void setCurrentLanguage(const QString &language);

public slots:
    void currentChanged(int idx);

private:
    QList<LanguageEntry> languageList;
};

#endif // LANGUAGESELECTOR_H

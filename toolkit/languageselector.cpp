/*
 * Finds the installed languages by scanning the working directory's folders into one
 * function-static list, and offers their names in an editable, alphabetical combo box. The static
 * languages and languageInfo read that list, scanning it first while it is empty. Each selector
 * copies the full list when it is built. setCurrentLanguage maps a code or a name to the shown
 * name and selects the matching item, inserting it when it is missing.
 */
#include "languageselector.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QList<LanguageEntry> &processLanguages()
{
    static QList<LanguageEntry> list;
    return list;
}

void scanLanguages()
{
    QList<LanguageEntry> &list = processLanguages();
    const QFileInfoList folders = QDir(QStringLiteral("."))
        .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &folder : folders) {
        LanguageEntry entry;
        entry.code = folder.fileName();
        const QDir dir(folder.filePath());
        entry.hasRulebook = dir.exists(QStringLiteral("Reglement.ldb"));
        entry.name = entry.code;
        QFile names(dir.filePath(QStringLiteral("lang.txt")));
        if (names.exists()) {
            // The name is the first line, and never more than 15 bytes of it.
            QByteArray line;
            if (names.open(QIODevice::ReadOnly))
                line = names.readLine(16);
            entry.name = QString::fromUtf8(line).simplified();
        }
        const QString flagFile = dir.filePath(QStringLiteral("flag.png"));
        if (QFileInfo::exists(flagFile))
            entry.flag.load(flagFile);
        // A folder counts as a language only with a rulebook or a flag that loaded; every other
        // folder is dropped.
        if (entry.hasRulebook || !entry.flag.isNull())
            list.append(entry);
    }
}

const QList<LanguageEntry> &scannedList()
{
    // An empty list counts as not yet scanned, so while no language is found every call scans the
    // folders again.
    if (processLanguages().isEmpty())
        scanLanguages();
    return processLanguages();
}

} // namespace

QList<LanguageEntry> LanguageSelector::languages(bool withRules)
{
    QList<LanguageEntry> result;
    for (const LanguageEntry &entry : scannedList()) {
        if (!withRules || entry.hasRulebook)
            result.append(entry);
    }
    return result;
}

bool LanguageSelector::languageInfo(const QString &code, LanguageEntry &out)
{
    for (const LanguageEntry &entry : scannedList()) {
        if (entry.code == code) {
            out = entry;
            return true;
        }
    }
    return false;
}

LanguageSelector::LanguageSelector(QWidget *parent, const QString &current)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::InsertAlphabetically);
    languageList = languages(false);
    QStringList names;
    for (const LanguageEntry &entry : qAsConst(languageList))
        names.append(entry.name);
    names.sort(Qt::CaseSensitive);
    // The empty first item is the one that an empty language text selects.
    addItem(QString());
    addItems(names);
    // The selection is made before the signal is connected, so the initial choice never reaches
    // currentChanged.
    setCurrentLanguage(current);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged),
            this, &LanguageSelector::currentChanged);
}

void LanguageSelector::setCurrentLanguage(const QString &language)
{
    qDebug() << "LanguageSelector::setCurrentLanguage" << language;
    QString label = language;
    for (const LanguageEntry &entry : qAsConst(languageList)) {
        // A stored code or a name finds its entry, and the label becomes that entry's name;
        // otherwise the label is the text itself.
        if (entry.code == language || entry.name == language) {
            label = entry.name;
            break;
        }
    }
    // Walks the items in order and compares without case: an equal item is selected, and the label
    // is inserted before the first greater one. With the items "", "Deutsch" and "English", the
    // label "Dansk" goes in at index 1.
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        if (text.compare(label, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
        if (text.compare(label, Qt::CaseInsensitive) > 0) {
            insertItem(i, label);
            setCurrentIndex(i);
            return;
        }
    }
    // When every item is smaller, the given text itself is appended and selected.
    addItem(language);
    setCurrentIndex(count() - 1);
}

void LanguageSelector::currentChanged(int idx)
{
    qDebug() << "currentChanged" << idx << currentText();
}

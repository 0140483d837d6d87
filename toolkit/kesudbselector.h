#ifndef KESUDBSELECTOR_H
#define KESUDBSELECTOR_H

#include "kesudbstring.h"

#include <QList>
#include <QString>
#include <QWidget>

class KesuComboBox;
class QPushButton;

// The drop-down through which a window picks one stored record by name (a venue, a club,
// a person, a format). Each entry pairs a display name with a database ID; ID 0 stands
// for "not stored", such as the empty first entry of an inserting selector. It reports
// the chosen entry and can let the user rename, save, create and delete the entry in
// place: the database work is left to the owner, asked for through signals that hand
// back an error text.
class KesuDBSelector : public QWidget
{
    Q_OBJECT

public:
    // Bits of the constructor's `buttons`.
    enum Buttons { EditToggle = 1, SaveButton = 2, RemoveButton = 4 };

    // `width` <= 0: the combo box is at least 200 pixels wide; otherwise the whole row
    // (combo box, save and remove buttons) is that wide.
    KesuDBSelector(QWidget *parent, int buttons, int width);
    ~KesuDBSelector() override;

    // Replaces the entries (behind an empty {"", 0} when the combo box inserts) and
    // selects the name shown before again, reporting the selection.
    void setList(const QList<KesuDBString> &entries);
    // Remembers the caller's list (which must outlive the selector or be reset) and
    // fills the selector from it.
    void setSource(QList<KesuDBString *> *source);
    void reload();

    int currentID();
    QString currentName();
    // The name last selected, or what the user typed while editing.
    QString text() const { return typedText; }
    void setCurrentText(const QString &name, bool keepUnknown);
    // Selects the first entry with that ID and reports it; an unknown ID changes nothing.
    void setCurrentID(int id);
    void setMaxLength(int n);
    void setEditEnabled(bool on);

    KesuComboBox *comboBox() const { return combo; }
    const QList<KesuDBString> &list() const { return entries; }

signals:
    void entrySelected(const KesuDBString *entry);
    void idSelected(int ID);
    void removeCurrentEntry(QString &errText);
    void updateCurrentEntry(QString &errText);
    void insertCurrentEntry(QString &errText);
    void checkEntryValid(QString &errText);
    // The name is unchanged: a receiver describes what else changed (HTML), or leaves
    // the text empty when nothing did.
    void checkEntryChanged(QString &changeText);

public slots:
    void remove();
    void save();
    void selected(int index);
    void toggleEdit();
    void editTextChanged(QString newText);

protected:
    bool inserts() const;
    QString questionTitle() const;
    // Makes the entry at `index` current and reports it.
    void selectEntry(int index);

    QList<KesuDBString *> *source;
    QList<KesuDBString> entries;
    QPushButton *removeButton;
    QPushButton *saveButton;
    QPushButton *editButton;
    KesuComboBox *combo;
    // The current text: the name of the entry last selected, or what was typed.
    QString typedText;
};

#endif // KESUDBSELECTOR_H

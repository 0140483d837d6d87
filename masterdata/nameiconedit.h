#ifndef NAMEICONEDIT_H
#define NAMEICONEDIT_H

#include "nameicon.h"
#include "recordeditor.h"

class LogoInput;
class QLineEdit;

// The editor of one record of a name-and-icon table (a league, federation or nation):
// short name, long name and logo as the field set of its listing says. It follows what
// other windows do to the same record of the same table.
class NameIconEdit : public RecordEditor<NameIcon>
{
    Q_OBJECT

public:
    // `fields` are bits of NameIconFields; `title` is the listing's title.
    NameIconEdit(AddressDB *db, const NameIcon &record, int fields, const QString &title);
    ~NameIconEdit() override;

    // The open editor of the same stored record (same table, same ID) is raised; new
    // records and copies get a new one.
    static NameIconEdit *open(AddressDB *db, const NameIcon &record, int fields, const QString &title);

    LogoInput *logoInput() const { return logo; }

public slots:
    void test() override;
    bool save() override;
    void slotName(const QString &text);
    void slotLongName(const QString &text);
    void slotLogoInput();
    void slotItemChanged(const NameIcon &item);
    void slotItemRemoved(const NameIcon &item);

private:
    void showData() override;
    // Leagues, federations and nations count their IDs each on their own.
    bool showsStored(const NameIcon &item) { return RecordEditor::showsStored(item.id()) && item.isSameKind(working); }

    QLineEdit *nameEdit;
    QLineEdit *longNameEdit;
    LogoInput *logo;
};

#endif // NAMEICONEDIT_H

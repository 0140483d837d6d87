#ifndef TUMOCARDREASON_H
#define TUMOCARDREASON_H

#include "kesudblist.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

class KesuDB;

// One reason for which a player can be shown a card, kept per card type (1 yellow,
// 2 yellow-red, 3 red); the card entry of a match offers the reasons of its card's type.
// The record owns the table CardReason, which a new database receives with the usual
// reasons. It is a QObject only so that its texts are translated in its own context; it
// is used as a plain value.
class TuMoCardReason : public QObject
{
    Q_OBJECT

public:
    enum Type { Yellow = 1, YellowRed = 2, Red = 3 };

    // The type is taken as given; setType() checks it.
    explicit TuMoCardReason(int type = 0);
    TuMoCardReason(const TuMoCardReason &other);
    // Copies text, ID and type; the statement text stays.
    TuMoCardReason &operator=(const TuMoCardReason &other);
    ~TuMoCardReason() override;

    // Empty text and ID 0; the type stays.
    virtual void clear();
    // A text and a type of 1, 2 or 3.
    virtual bool isValid() const;

    const QString &text() const { return m_text; }
    // Stores the text simplified.
    void setText(const QString &text);
    int type() const { return m_type; }
    // Only 1, 2 and 3 are taken.
    void setType(int type);
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    // "gelbe Karte", "gelb-rote Karte", "rote Karte"; empty for any other type.
    QString typeName() const;
    const QString &sql() const { return m_sql; }

    bool operator==(const TuMoCardReason &other) const;
    bool operator!=(const TuMoCardReason &other) const { return !(*this == other); }

    // The statement that writes the record (kept in sql()) and the values for it.
    QString sqlText();
    QVariantList sqlValues() const;
    // Stores the record as a new row; the new ID (also kept) or -1.
    int insert(KesuDB *db);
    // Rewrites the row of the record's ID; false without an ID.
    bool update(KesuDB *db);

    // The table with its default reasons, unless it exists.
    static bool createTable(KesuDB *db);
    static bool checkTable(KesuDB *db);
    static bool remove(KesuDB *db, int id);
    // Reasons matching the filter's ID and type where they are set; all without filter.
    static bool select(KesuDB *db, KesuDBList<TuMoCardReason> &out, const TuMoCardReason *filter);
    // The reasons of one card type; type 0 lists all.
    static bool selectType(KesuDB *db, KesuDBList<TuMoCardReason> &out, int type);
    // One reason; `out` is changed only when it is found.
    static bool get(KesuDB *db, TuMoCardReason &out, int id);

    static const char *tableName() { return "CardReason"; }

    int listId() const { return m_id; }
    QString listName() const { return m_text; }

private:
    QString m_sql;
    QString m_text;
    int m_id = 0;
    int m_type = 0;
};

Q_DECLARE_METATYPE(TuMoCardReason)

#endif // TUMOCARDREASON_H

#ifndef TUMOCARDINPUT_H
#define TUMOCARDINPUT_H

#include <QStringList>
#include <QWidget>

class QComboBox;
class QListWidgetItem;
class QTextEdit;
class TuMoDB;
class TuMoTextEdit;

// One card of a team in a result dialog: its kind (yellow, yellow-red, red), the person
// who was shown it and the reason. A double click into the reason offers the stored card
// reasons of the card's kind. The row lives in a TuMoMatchConditionEdit, whose
// removeCard() its dustbin button calls.
class TuMoCardInput : public QWidget
{
    Q_OBJECT

public:
    TuMoCardInput(QWidget *parent, int kind, TuMoDB *db);

    void setPersons(const QStringList &names);
    // Selects the kind with exactly that number; an unknown kind selects none.
    void setKind(int kind);
    int kind() const;
    void setPerson(const QString &name);
    QString person() const;
    void setReason(const QString &text);
    QString reason() const;

    QComboBox *kindSelector() const { return kindBox; }
    QComboBox *personSelector() const { return personBox; }
    TuMoTextEdit *reasonEditor() const { return reasonEdit; }
    // The card-reason type that belongs to a card kind: 3 → 1, 4 → 2, 5 → 3, else 0.
    static int reasonType(int kind);
    // The texts offered on a double click into the reason.
    QStringList reasonTexts() const;

signals:
    void typeChanged();

public slots:
    void editorDoubleClicked(QTextEdit *editor);
    void itemInput(QListWidgetItem *item);

private:
    QComboBox *kindBox = nullptr;
    QComboBox *personBox = nullptr;
    TuMoTextEdit *reasonEdit = nullptr;
    TuMoDB *database = nullptr;
};

#endif // TUMOCARDINPUT_H

#ifndef ANSPRECHPARTNERVIEW_H
#define ANSPRECHPARTNERVIEW_H

#include <QGroupBox>
#include <QString>

class Club;
class KesuLineEdit;

// The group box of a club's contact person, whose address, phone, fax and e-mail are the
// club's address. Editable, it writes every change straight into the club record; read-
// only, it looks like plain text and reports any click through focused(), so that the
// window around it can open the club's editor.
class AnsprechpartnerView : public QGroupBox
{
    Q_OBJECT

public:
    // `club` belongs to the caller and must outlive the view.
    AnsprechpartnerView(QWidget *parent, Club *club, bool readOnly);
    ~AnsprechpartnerView() override;

    KesuLineEdit *nameEdit() const { return name; }
    KesuLineEdit *zipEdit() const { return zip; }
    KesuLineEdit *cityEdit() const { return city; }
    KesuLineEdit *streetEdit() const { return street; }
    KesuLineEdit *phoneEdit() const { return phone; }
    KesuLineEdit *emailEdit() const { return email; }
    KesuLineEdit *faxEdit() const { return fax; }

signals:
    void focused();

public slots:
    // Shows the record's contact again.
    void updateAll();
    void emitFocused();
    void slotFachwartInput(const QString &text);
    void slotPLZInput(const QString &text);
    void slotOrtInput(const QString &text);
    void slotStrInput(const QString &text);
    void slotTelInput(const QString &text);
    void slotEmailInput(const QString &text);
    void slotFaxInput(const QString &text);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Club *club;
    KesuLineEdit *name;
    KesuLineEdit *zip;
    KesuLineEdit *city;
    KesuLineEdit *street;
    KesuLineEdit *phone;
    KesuLineEdit *email;
    KesuLineEdit *fax;
};

#endif // ANSPRECHPARTNERVIEW_H

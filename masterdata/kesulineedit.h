#ifndef KESULINEEDIT_H
#define KESULINEEDIT_H

#include <QLineEdit>

// The field of the club and contact views: an ordinary line edit, or, when display-only,
// plain-looking text whose click is reported through focused(), so that a read-only view
// can open the editor of what it shows.
class KesuLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit KesuLineEdit(QWidget *parent);
    ~KesuLineEdit() override;

    // On: no frame, read-only, the click reported to the parent's emitFocused() slot if it
    // has one. Off: an ordinary editable field.
    virtual void setDisplayOnly(bool on);

public slots:
    // Shows the text from its start, also when it is longer than the field.
    virtual void setText(const QString &text);

signals:
    void focused();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

#endif // KESULINEEDIT_H

#ifndef NATIONSELECTOR_H
#define NATIONSELECTOR_H

#include <QComboBox>
#include <QRegExpValidator>
#include <QString>
#include <QStringList>

// The drop-down in which a three-letter nation code is chosen or typed. It offers the
// built-in codes (never the database's nation table, so that a code can be chosen before
// any nation is stored) with a completing popup, turns typed letters into capitals,
// refuses anything but three letters and shows an incomplete code in red. A code that is
// not in the list is shown in the first entry, so that a stored code is never lost on
// display.
class NationSelector : public QComboBox
{
    Q_OBJECT

public:
    // Upper-cases the input and accepts exactly three letters A to Z; shows anything but
    // a complete code in red in the field it belongs to.
    class Validator : public QRegExpValidator
    {
    public:
        explicit Validator(QObject *parent);
        State validate(QString &input, int &pos) const override;
    };

    // Editable selectors; the code of the char* forms is read as UTF-8.
    NationSelector(QWidget *parent, const char *code);
    NationSelector(QWidget *parent, const QString &code);
    // Editable only when `editable` is set.
    NationSelector(bool editable, QWidget *parent, const char *code);
    NationSelector(bool editable, QWidget *parent, const QString &code);
    ~NationSelector() override;

    // Shows the code: its own entry when listed, else the first entry carries it. A null
    // code changes nothing.
    void setCode(const char *code);
    void setCode(const QString &code);
    // The code of a record: a record without one shows an empty code rather than keep
    // whatever is shown.
    void showCode(const QString &code);

    const QStringList &codes() const { return codeList; }
    // Null when the selector is not editable.
    Validator *codeValidator() const { return validator; }

private:
    void setUp(bool editable, const QString &code);

    QStringList codeList;
    Validator *validator;
};

#endif // NATIONSELECTOR_H

#ifndef UCIVALIDATOR_H
#define UCIVALIDATOR_H

#include <QRegExpValidator>

class Athlete;

// The input validator of the licence field: accepts exactly eleven digits, lets the user
// go on typing while the text begins with a digit, and shows anything but a complete
// UCI-ID in red in the field it belongs to. The rule itself is UciLicence's.
class UCIValidator : public QRegExpValidator
{
    Q_OBJECT

public:
    explicit UCIValidator(QObject *parent);
    ~UCIValidator() override;

    State validate(QString &input, int &pos) const override;

    // Exactly eleven digits 0 to 9.
    static bool isValid(const QString &text);
};

// Whether the athlete carries a valid UCI-ID; unless quiet, the user is told when not.
bool checkUciLicence(const Athlete &athlete, bool quiet);
// Shows the text of a validated field in red unless the state is Acceptable; `field` is
// the validator's parent and is left alone when it is no widget.
void showValidity(QObject *field, QValidator::State state);

#endif // UCIVALIDATOR_H

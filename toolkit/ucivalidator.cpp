/*
 * Validates licence text by UciLicence's rules and colours the owning field after each check.
 * checkUciLicence warns the user through Prompter when an athlete's licence is not accepted.
 */
#include "ucivalidator.h"

#include "athlete.h"
#include "prompter.h"
#include "ucilicence.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

UCIValidator::UCIValidator(QObject *parent)
    : QRegExpValidator(parent)
{
}

UCIValidator::~UCIValidator() = default;

bool UCIValidator::isValid(const QString &text)
{
    return UciLicence::isUciId(text);
}

QValidator::State UCIValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    State state = Invalid;
    // The checks are made in order: a complete ID is Acceptable, a text that could still grow into
    // one is Intermediate, anything else is Invalid.
    if (isValid(input))
        state = Acceptable;
    else if (UciLicence::couldBecomeUciId(input))
        state = Intermediate;

    // Even though validate is const, it recolours the field on every call; the field is the
    // validator's parent.
    showValidity(parent(), state);
    return state;
}

bool checkUciLicence(const Athlete &athlete, bool quiet)
{
    const QString warning = uciLicenceWarning(athlete);
    if (warning.isEmpty())
        return true;
    // With quiet set, the result is still false, but no message box appears.
    if (!quiet)
        Prompter::instance()->message(nullptr, QMessageBox::Warning, QStringLiteral("UCI-Licence"), warning,
                                      QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

void showValidity(QObject *owner, QValidator::State state)
{
    QWidget *field = qobject_cast<QWidget *>(owner);
    if (!field)
        return;
    QPalette palette = QApplication::palette();
    // Starting from the application palette each time means an Acceptable state restores the
    // normal colours; otherwise the foreground role turns red in every colour group.
    if (state != QValidator::Acceptable) {
        const QBrush red{QColor(QStringLiteral("red"))};
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            palette.setBrush(QPalette::ColorGroup(group), field->foregroundRole(), red);
    }
    field->setPalette(palette);
}

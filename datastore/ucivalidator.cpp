/*
 * Validates UCI-ID input fields. Exactly eleven ASCII digits are Acceptable, one to eleven leading
 * digits are Intermediate, and anything else is Invalid. Every check also recolours the widget
 * that owns the validator. Both patterns are compiled once, in function-local statics, and shared
 * by all calls.
 */
#include "ucivalidator.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QWidget>

namespace {
const int uciDigits = 11;

// Shared by every validator and test of the process.
const QRegularExpression &uciPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?:[0-9]{%1})\\z").arg(uciDigits));
    return pattern;
}

const QRegularExpression &uciPrefix()
{
    // Anchored only at the start, so "12ab" counts as Intermediate while "ab12" is Invalid.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9]{1,%1}").arg(uciDigits));
    return pattern;
}
}

UCIValidator::UCIValidator(QObject *parent)
    : QRegExpValidator(parent)
{
}

UCIValidator::~UCIValidator() = default;

bool UCIValidator::isValid(const QString &text)
{
    return uciPattern().match(text).hasMatch();
}

QValidator::State UCIValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    State state = Invalid;
    if (isValid(input))
        state = Acceptable;
    else if (uciPrefix().match(input).hasMatch())
        state = Intermediate;

    // The parent is taken as the field, and the validator runs on each edit, so the colour follows
    // the text as it is typed.
    showValidity(parent(), state);
    return state;
}

void showValidity(QObject *owner, QValidator::State state)
{
    // An owner that is not a widget is left alone.
    QWidget *field = qobject_cast<QWidget *>(owner);
    if (!field)
        return;
    // Starting from the application palette each time means an Acceptable state turns a field that
    // was red back to normal.
    QPalette palette = QApplication::palette();
    if (state != QValidator::Acceptable) {
        const QBrush red{QColor(QStringLiteral("red"))};
        // The foreground role turns red in every colour group, so the field stays red when it is
        // inactive or disabled.
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            palette.setBrush(QPalette::ColorGroup(group), field->foregroundRole(), red);
    }
    field->setPalette(palette);
}

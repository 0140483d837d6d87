/*
 * Sets up a combo box of the built-in nation codes, adding an upper-casing three-letter validator
 * and a case-insensitive completer when it is editable. setCode selects a listed code or lets the
 * first entry carry an unlisted one. Once a listed code is chosen again, that entry gets its own
 * code back.
 */
#include "nationselector.h"

#include "nations.h"
#include "ucivalidator.h"

#include <QCompleter>
#include <QLineEdit>
#include <QRegExp>

NationSelector::Validator::Validator(QObject *parent)
    : QRegExpValidator(QRegExp(QStringLiteral("[A-Z]{3}"), Qt::CaseSensitive, QRegExp::RegExp), parent)
{
}

QValidator::State NationSelector::Validator::validate(QString &input, int &pos) const
{
    // Upper-casing first lets "abc" pass the capitals-only pattern as "ABC".
    input = input.toUpper();
    const State state = QRegExpValidator::validate(input, pos);
    // The state goes to showValidity together with the line edit that owns the validator.
    showValidity(parent(), state);
    return state;
}

NationSelector::NationSelector(QWidget *parent, const char *code)
    : NationSelector(true, parent, code)
{
}

NationSelector::NationSelector(QWidget *parent, const QString &code)
    : NationSelector(true, parent, code)
{
}

NationSelector::NationSelector(bool editable, QWidget *parent, const char *code)
    : QComboBox(parent), validator(nullptr)
{
    // A null char pointer becomes a null string, which setCode then ignores.
    setUp(editable, code ? QString::fromUtf8(code) : QString());
}

NationSelector::NationSelector(bool editable, QWidget *parent, const QString &code)
    : QComboBox(parent), validator(nullptr)
{
    setUp(editable, code);
}

NationSelector::~NationSelector()
{
    delete validator;
}

void NationSelector::setUp(bool editable, const QString &code)
{
    setEditable(editable);
    Nations::defaultCodes(codeList);
    addItems(codeList);
    // Only an editable combo box has a line edit, so a fixed selector gets neither the validator
    // nor the completer.
    if (QLineEdit *edit = lineEdit()) {
        edit->setMaxLength(3);
        validator = new Validator(edit);
        edit->setValidator(validator);
        // Typed letters offer the matching codes in a popup, whatever their case.
        QCompleter *completer = new QCompleter(codeList, this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        setCompleter(completer);
    }
    setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase);
    setCode(code);
}

void NationSelector::setCode(const char *code)
{
    if (code)
        setCode(QString::fromUtf8(code));
}

void NationSelector::setCode(const QString &code)
{
    // A null code or an empty list changes nothing.
    if (code.isNull() || count() == 0)
        return;
    const int index = codeList.indexOf(code);
    if (index < 0) {
        // For example, an unlisted "ABC" makes entry 0 show "ABC" and selects it.
        setItemText(0, code);
        setCurrentIndex(0);
    } else {
        setCurrentIndex(index);
        // Only the first entry ever carries a foreign text; it gets its own code back.
        if (itemText(0) != codeList.first())
            setItemText(0, codeList.first());
    }
    if (lineEdit() && currentText() != code)
        setEditText(code);
}

void NationSelector::showCode(const QString &code)
{
    // An empty string rather than a null one, so that setCode does not skip it and the first entry
    // shows nothing.
    setCode(code.isNull() ? QStringLiteral("") : code);
}

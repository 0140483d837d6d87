/*
 * Sets up the combo box with predictive text off and an optional object name, and grows its
 * minimum width from the character count of the items it is given.
 */
#include "kesucombobox.h"

#include <QFontMetrics>

KesuComboBox::KesuComboBox(QWidget *parent, const char *name)
    : QComboBox(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    setInputMethodHints(Qt::ImhNoPredictiveText);
}

KesuComboBox::KesuComboBox(bool editable, QWidget *parent, const char *name)
    : KesuComboBox(parent, name)
{
    setEditable(editable);
}

void KesuComboBox::setMinimumChars(int n)
{
    // With an 'x' 7 pixels wide, n = 10 gives 10 * 7 + 18 = 88 pixels.
    const int width = n * fontMetrics().horizontalAdvance(QLatin1Char('x')) + 18;
    if (width > minimumWidth())
        setMinimumWidth(width);
}

void KesuComboBox::addItems(const QStringList &items)
{
    QComboBox::addItems(items);
    int longest = 0;
    for (const QString &item : items)
        longest = qMax(longest, int(item.length()));
    // Only the new items are measured, but since the width never shrinks, the box stays as wide as
    // the longest item ever added.
    setMinimumChars(longest);
}

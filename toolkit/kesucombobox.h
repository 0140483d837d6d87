#ifndef KESUCOMBOBOX_H
#define KESUCOMBOBOX_H

#include <QComboBox>
#include <QStringList>

// The combo box of every record selector: no predictive text, and at least as wide as
// its longest entry.
class KesuComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit KesuComboBox(QWidget *parent = nullptr, const char *name = nullptr);
    KesuComboBox(bool editable, QWidget *parent = nullptr, const char *name = nullptr);

    // Makes the box at least n letters x wide (plus room for the arrow); never narrower.
    void setMinimumChars(int n);
    // Appends the items and widens the box to the longest of them.
    void addItems(const QStringList &items);
};

#endif // KESUCOMBOBOX_H

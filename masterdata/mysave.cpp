/*
 * Builds a right-aligned row of two icon buttons whose clicks are forwarded to mysave::save and
 * mysave::remove.
 */
#include "mysave.h"

#include "kesuicon.h"

#include <QHBoxLayout>
#include <QPushButton>

mysave::mysave(QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    // Zero margins let the row line up with the layout it is placed in.
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare width, which pushes both buttons to the right edge.
    layout->addStretch(10);
    QPushButton *saveButton = new QPushButton(kesuIcon(KesuIconSave), QString(), this);
    // The object names let each button be found with findChild.
    saveButton->setObjectName(QStringLiteral("saveEvent"));
    saveButton->setToolTip(tr("Speichert den ausgewählten Wettkampf"));
    layout->addWidget(saveButton);
    QPushButton *removeButton = new QPushButton(kesuIcon(KesuIconDelete), QString(), this);
    removeButton->setObjectName(QStringLiteral("removeEvent"));
    removeButton->setToolTip(tr("Löscht den ausgewählten Wettkampf"));
    layout->addWidget(removeButton);
    connect(saveButton, &QPushButton::clicked, this, &mysave::save);
    connect(removeButton, &QPushButton::clicked, this, &mysave::remove);
}

mysave::~mysave() = default;

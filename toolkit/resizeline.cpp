/*
 * Builds a row of two fitting labels with a stretch between them; the left label claims 70 % of
 * the row's width and the right one 30 %.
 */
#include "resizeline.h"

#include "resizelabel.h"

#include <QHBoxLayout>

ResizeLine::ResizeLine(QWidget *parent, int heightPercent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    leftLabel = new ResizeLabel(this);
    rightLabel = new ResizeLabel(this);
    layout->addWidget(leftLabel);
    layout->addStretch(10);
    layout->addWidget(rightLabel);
    if (heightPercent >= 0) {
        leftLabel->setContentSize(QSize(70, heightPercent));
        rightLabel->setContentSize(QSize(30, heightPercent));
    }
}

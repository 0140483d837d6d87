#ifndef RESIZELINE_H
#define RESIZELINE_H

#include <QWidget>

class ResizeLabel;

// A ready-made row of two fitting labels: the left one takes 70 % of the row's width, the
// right one 30 %, both the given share of its height.
class ResizeLine : public QWidget
{
    Q_OBJECT

public:
    // A negative height percentage leaves both labels plain.
    ResizeLine(QWidget *parent, int heightPercent);

    ResizeLabel *left() const { return leftLabel; }
    ResizeLabel *right() const { return rightLabel; }

private:
    ResizeLabel *leftLabel;
    ResizeLabel *rightLabel;
};

#endif // RESIZELINE_H

#ifndef MYSAVE_H
#define MYSAVE_H

#include <QWidget>

// The save and remove buttons under the competition-event chooser.
class mysave : public QWidget
{
    Q_OBJECT

public:
    explicit mysave(QWidget *parent);
    ~mysave() override;

signals:
    void save();
    void remove();
};

#endif // MYSAVE_H

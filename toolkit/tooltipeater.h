#ifndef TOOLTIPEATER_H
#define TOOLTIPEATER_H

#include <QObject>

// Swallows every tool tip of the application while tool tips are switched off; the
// choice is kept in the database's property TOOLTIP.
class TooltipEater : public QObject
{
    Q_OBJECT

public:
    explicit TooltipEater(QObject *parent = nullptr) : QObject(parent), enabled(false) {}
    bool isEnabled() const { return enabled; }

public slots:
    void setTooltip(bool enable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enabled;
};

#endif // TOOLTIPEATER_H

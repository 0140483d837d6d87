#ifndef EDITORHELPERS_H
#define EDITORHELPERS_H

#include <QSignalBlocker>

#include <initializer_list>
#include <vector>

class QObject;

// Holds back the change signals of the widgets an editor fills from its record, for as
// long as it lives: showing a record never writes back into it, so an editor that was
// only opened holds no change and the record keeps what it holds. Null widgets are
// passed over, for editors whose fields depend on the record's kind.
class QuietFilling
{
public:
    explicit QuietFilling(std::initializer_list<QObject *> widgets);
    QuietFilling(const QuietFilling &) = delete;
    QuietFilling &operator=(const QuietFilling &) = delete;

private:
    std::vector<QSignalBlocker> blockers;
};

#endif // EDITORHELPERS_H

#ifndef CALENDARFLAGS_H
#define CALENDARFLAGS_H

class QPixmap;

// The flags the lookup shows on the tabs of the calendars that bring no picture file.
QPixmap hongKongFlag();
QPixmap swissFlag();
QPixmap austriaFlag();

#endif // CALENDARFLAGS_H

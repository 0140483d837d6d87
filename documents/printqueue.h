#ifndef PRINTQUEUE_H
#define PRINTQUEUE_H

class QPrinter;

// Whether a printer can take a print job now. PDF output always can; a queue of the
// system's print service only while it exists and is not stopped: the print system
// takes a job for a removed queue without complaint and keeps one for a stopped queue
// until an administrator starts it again, so neither would ever reach paper.
bool printerTakesJobs(const QPrinter *printer);

#endif // PRINTQUEUE_H

#ifndef TUMOPROPERTIES_H
#define TUMOPROPERTIES_H

#include <QString>

// Settings of the application that travel with the database file: the layout of the
// printed competition documents and the sound files played when the playing time, a
// break or an injury break ends. A sound file that was never chosen is "WAVE/ENDE.wav"
// in the working directory as it was at the first call of any of the getters.

void setDocumentLayout(int layout);
int getDocumentLayout();

void setEndSignalFile(const QString &file);
QString getEndSignalFile();
void setPauseEndSignalFile(const QString &file);
QString getPauseEndSignalFile();
void setInjuryEndSignalFile(const QString &file);
QString getInjuryEndSignalFile();

#endif // TUMOPROPERTIES_H

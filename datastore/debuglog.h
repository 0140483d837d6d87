#ifndef DEBUGLOG_H
#define DEBUGLOG_H

#include <QString>
#include <QtGlobal>

// Every Qt message of the process goes, one timestamped line each, into
// <temp dir>/<application name>.log, truncated at every start. Nothing reaches the console.
void installDebugLog();
void debugLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);
// The path of the log file as installDebugLog() builds it.
QString debugLogPath();

#endif // DEBUGLOG_H

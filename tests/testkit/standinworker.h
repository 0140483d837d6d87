#ifndef STANDINWORKER_H
#define STANDINWORKER_H

#include "pictureworker.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <unistd.h>

// Picture workers for tests, started as the program starts its worker: by the path of a
// script, whose process becomes the worker's (each command is run with exec).
namespace standin {

// A script in the working folder that runs the shell command `command`; its absolute path.
inline QString workerScript(const QString &name, const QByteArray &command)
{
    QFile script(name);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\n" + command + '\n');
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(script).absoluteFilePath();
}

// The Python interpreter itself, empty when there is none. The python3 on the path may be
// a shim (pyenv's) that looks up the version in child processes and sleeps meanwhile: as a
// worker it would be taken for one standing still before it is ready.
inline QString pythonInterpreter()
{
    static const QString found = [] {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return QString();
        QProcess ask;
        ask.start(python, {QStringLiteral("-c"), QStringLiteral("import sys; print(sys.executable)")});
        if (!ask.waitForFinished(60000) || ask.exitStatus() != QProcess::NormalExit || ask.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
    }();
    return found;
}

// The command of a worker whose cost is known: it spends `seconds` of its own processor
// time on each picture (or sleeps them, when `sleeps`), then answers it as one of 100 x
// 100 grey pixels that was read, asked for its PNG with the picture's own bytes. Empty
// without Python, which runs it.
inline QByteArray spendingWorker(double seconds, bool sleeps = false)
{
    const QString python = pythonInterpreter();
    if (python.isEmpty())
        return QByteArray();
    return "'" + QFile::encodeName(python) + "' '" + TUMO_STANDIN_WORKER + "' " + QByteArray::number(seconds)
           + (sleeps ? " sleep" : "");
}

// The command of a worker that says it is ready and then stops itself, as a debugger or
// job control would stop it: the program starts a fresh one, which fares no better.
inline QByteArray stoppedWorker()
{
    return "printf 'RWPT'\nkill -STOP $$";
}

// The processor time a process has spent itself, in milliseconds; -1 when it can't be read.
inline qint64 processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the name in brackets: the state is the first field, utime the 12th, stime the 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

// Ends the running worker and has pictures read by that program from now on; an empty
// path: this build's worker.
inline void useWorker(const QString &program)
{
    PictureWorker::stop();
    qputenv("TUMO_PICTURE_WORKER", program.isEmpty() ? QByteArray(TUMO_PICTURE_WORKER_BUILT) : program.toLocal8Bit());
}

// Has pictures read from now on by a worker of known cost (spendingWorker); false without
// Python, which runs it.
inline bool useSpendingWorker(double seconds, bool sleeps = false)
{
    const QByteArray command = spendingWorker(seconds, sleeps);
    if (command.isEmpty())
        return false;
    useWorker(workerScript(QStringLiteral("spending-worker"), "exec " + command));
    return true;
}

// The command of this build's worker.
inline QByteArray builtWorker()
{
    return QByteArray("'") + TUMO_PICTURE_WORKER_BUILT + "'";
}

} // namespace standin

#endif // STANDINWORKER_H

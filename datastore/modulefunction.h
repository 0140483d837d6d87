#ifndef MODULEFUNCTION_H
#define MODULEFUNCTION_H

#include <QString>
#include <QtGlobal>

// Finds a function of one of the program's modules: shared libraries built beside the
// program that hold what needs libraries of its own (sound, spreadsheet files), loaded
// when the function is first wanted, so that those libraries cost nothing at start-up.
// The module is looked for beside the program, then where the build put it, and stays
// loaded. Null when neither has it; `error` then says why.
QFunctionPointer moduleFunction(const QString &fileName, const QString &buildPath, const char *symbol,
                                QString *error = nullptr);

#endif // MODULEFUNCTION_H

/*
 * Loads a shared library and resolves one function from it, trying the file beside the executable
 * before the build path.
 */
#include "modulefunction.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

QFunctionPointer moduleFunction(const QString &fileName, const QString &buildPath, const char *symbol,
                                QString *error)
{
    const QStringList candidates = {QDir(QCoreApplication::applicationDirPath()).filePath(fileName), buildPath};
    QStringList errors;
    for (const QString &candidate : candidates) {
        QLibrary module(candidate);
        // Keeps the library loaded after module goes out of scope, so the returned pointer stays
        // callable.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (QFunctionPointer function = module.resolve(symbol))
            return function;
        errors << module.errorString();
    }
    // The reasons from both failed attempts, joined with "; ".
    if (error)
        *error = errors.join(QStringLiteral("; "));
    return nullptr;
}

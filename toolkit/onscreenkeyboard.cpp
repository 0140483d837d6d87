/*
 * Locates the on-screen keyboard's input-context plug-in, creates its input context and forwards
 * events to it. isInstalled only checks plug-in metadata: first that of the static plug-ins, then
 * that of each file in every library path's platforminputcontexts folder. create builds the
 * context once and keeps it. send and exists depend on that context, so send does nothing before a
 * successful create. Without the platform headers no context is ever made, and create, exists and
 * send do nothing.
 */
#include "onscreenkeyboard.h"

#include "vkimevent.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStaticPlugin>
#include <QtDebug>

// Creating and addressing an input context needs Qt's platform headers; where the build
// machine has them the keyboard is driven, elsewhere the program works by touch without it.
#ifdef TUMO_HAVE_QPA_PRIVATE
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextfactory_p.h>
#endif

namespace {

const char inputContextInterface[] = "org.qt-project.Qt.QPlatformInputContextFactoryInterface";

bool metaDataNamesKey(const QJsonObject &metaData, const QString &key)
{
    // A plug-in counts only if its interface ID begins with the input-context factory's and its
    // Keys list holds the key exactly, with case.
    if (!metaData.value(QStringLiteral("IID")).toString().startsWith(QLatin1String(inputContextInterface)))
        return false;
    const QJsonArray keys = metaData.value(QStringLiteral("MetaData")).toObject()
                                .value(QStringLiteral("Keys")).toArray();
    for (const QJsonValue &value : keys) {
        if (value.toString() == key)
            return true;
    }
    return false;
}

} // namespace

OnScreenKeyboard::~OnScreenKeyboard() = default;

// The real keyboard is a function-local static, so it lives for the whole run.
OnScreenKeyboard *OnScreenKeyboard::instance()
{
    static OnScreenKeyboard realKeyboard;
    return installedOr(&realKeyboard);
}

bool OnScreenKeyboard::isInstalled() const
{
    const QString key = pluginKey();
    const QVector<QStaticPlugin> statics = QPluginLoader::staticPlugins();
    for (const QStaticPlugin &plugin : statics) {
        if (metaDataNamesKey(plugin.metaData(), key))
            return true;
    }
    const QStringList paths = QCoreApplication::libraryPaths();
    for (const QString &path : paths) {
        const QDir dir(path + QStringLiteral("/platforminputcontexts"));
        const QStringList files = dir.entryList(QDir::Files);
        for (const QString &file : files) {
            QPluginLoader loader(dir.absoluteFilePath(file));
            if (metaDataNamesKey(loader.metaData(), key))
                return true;
        }
    }
    return false;
}

bool OnScreenKeyboard::create()
{
    // A context made once is kept, so repeated calls never make a second one.
    if (context)
        return true;
#ifdef TUMO_HAVE_QPA_PRIVATE
    context = QPlatformInputContextFactory::create(pluginKey());
#endif
    // With no context this logs on every call and returns false, so callers can try again.
    if (!context)
        qDebug("OnScreenKeyboard: no input context for %s", qPrintable(pluginKey()));
    return context != nullptr;
}

bool OnScreenKeyboard::exists() const
{
    return context != nullptr;
}

void OnScreenKeyboard::send(int type, const QString &text)
{
    if (!context)
        return;
#ifdef TUMO_HAVE_QPA_PRIVATE
    VkImEvent event(type, text);
    static_cast<QPlatformInputContext *>(context)->filterEvent(&event);
#else
    Q_UNUSED(type)
    Q_UNUSED(text)
#endif
}

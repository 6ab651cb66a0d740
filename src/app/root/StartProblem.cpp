/*
 * Reports a failed start twice, first as text on standard error and then in a QML window, and
 * returns 1 whether or not the window could load. Both reports use the same table texts, picked by
 * the stored or system language.
 */
#include "root/StartProblem.h"

#include "i18n/TextTable.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QUrl>

#include <cstdio>

namespace StartProblem {

int show(const QString &key, const QString &detail, const QString &dataDir)
{
    // The language the user chose, else the system's; the file is only read.
    const QSettings stored(AppPaths::preferencesPath(dataDir), QSettings::IniFormat);
    QString language = stored.value(QStringLiteral("language")).toString();
    // A missing file or key reads as an empty string and lands here; any code other than exactly
    // "zh" takes the other table.
    if (language.isEmpty())
        language = QLocale::languageToCode(QLocale::system().language());
    const TextTable &table = TextTable::forZh(language == u"zh");
    const QString title = table.text(QStringLiteral("startProblemTitle"));
    const QString message = TextTable::fillAll(table.text(key), QStringLiteral("{f}"), detail);
    std::fputs(qPrintable(title + QStringLiteral(": ") + message + u'\n'), stderr);
    std::fflush(stderr);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties(
        {{QStringLiteral("title"), title},
         {QStringLiteral("message"), message},
         {QStringLiteral("quitText"), table.text(QStringLiteral("recoveryQuit"))}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillo/ui/shell/StartProblemWindow.qml")));
    // A window that failed to load leaves no root object, and the event loop would then run with
    // nothing to close.
    if (!engine.rootObjects().isEmpty())
        QGuiApplication::exec();
    return 1;
}

} // namespace StartProblem

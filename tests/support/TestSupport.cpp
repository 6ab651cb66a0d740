#include "support/TestSupport.h"

// Pulls the QML module into every test program that links the support library.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(QuilloPlugin)

namespace TestSupport {
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}
} // namespace TestSupport

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Every screen the window shows or pushes, by its QML type: QML asks for
// Navigator.push(Pages.ConfigPage), so a misspelt page fails qmllint (C++: the build), not a
// click. Each key is the page's type name, the name error tracking records. (Not "Page":
// that is the Controls type the screens are made of.)
namespace Pages {
Q_NAMESPACE
QML_ELEMENT

enum Page {
    MainScreen,
    HomePage,
    SettingsPage,
    ConfigPage,
    AlarmSettingsPage,
    FeedbackPage,
    WorkRecordsPage,
    WorkSummaryPage,
    AchievementsPage,
    BattleCardPage,
    RecoveryPage,
    DayPage,
};
Q_ENUM_NS(Page)

} // namespace Pages

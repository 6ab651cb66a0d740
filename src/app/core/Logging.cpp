/*
 * Defines each category the header declares, once for the program; the quoted names are what Qt's
 * logging rules match, as in "quillo.storage.debug=false".
 */
#include "core/Logging.h"

Q_LOGGING_CATEGORY(lcSession, "quillo.session")
Q_LOGGING_CATEGORY(lcStorage, "quillo.storage")
Q_LOGGING_CATEGORY(lcAchievements, "quillo.achievements")
Q_LOGGING_CATEGORY(lcNotify, "quillo.notify")
Q_LOGGING_CATEGORY(lcTelemetry, "quillo.telemetry")
Q_LOGGING_CATEGORY(lcUpdate, "quillo.update")
Q_LOGGING_CATEGORY(lcI18n, "quillo.i18n")
Q_LOGGING_CATEGORY(lcPlatform, "quillo.platform")
Q_LOGGING_CATEGORY(lcUi, "quillo.ui")
Q_LOGGING_CATEGORY(lcRenderer, "quillo.renderer")

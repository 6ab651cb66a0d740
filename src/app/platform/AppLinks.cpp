/*
 * Works out two outgoing addresses anew on each call, so a changed environment variable counts
 * from the next call on.
 */
#include "platform/AppLinks.h"

namespace {
QString setting(const char *variable, const char *buildValue, const char *fallback)
{
    // Trimming comes before the emptiness test, so a variable holding only spaces falls through to
    // the build value.
    const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromBuild = QString::fromUtf8(buildValue).trimmed();
    return fromBuild.isEmpty() ? QString::fromUtf8(fallback) : fromBuild;
}
} // namespace

QUrl AppLinks::storeUrl()
{
    return QUrl(setting("QUILLO_STORE_URL", QUILLO_DEFAULT_STORE_URL, defaultStoreUrl),
                QUrl::StrictMode);
}

QString AppLinks::feedbackAddress()
{
    return setting("QUILLO_FEEDBACK_ADDRESS", QUILLO_DEFAULT_FEEDBACK_ADDRESS,
                   defaultFeedbackAddress);
}

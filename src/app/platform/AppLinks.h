#pragma once

#include <QString>
#include <QUrl>

// Where the app sends people: the store listing (rating) and the feedback mailbox. Each is a
// deployment setting: its environment variable when set and not empty, else the build
// setting, else the default below.
class AppLinks {
public:
    static constexpr const char *defaultStoreUrl =
        "https://play.google.com/store/apps/details?id=com.tessaly.quillo";
    static constexpr const char *defaultFeedbackAddress = "feedback@tessaly.com";

    AppLinks() = delete;

    // QUILLO_STORE_URL, -DQUILLO_STORE_URL=, or the default.
    [[nodiscard]] static QUrl storeUrl();
    // QUILLO_FEEDBACK_ADDRESS, -DQUILLO_FEEDBACK_ADDRESS=, or the default.
    [[nodiscard]] static QString feedbackAddress();
};

#pragma once

#include "ui/shell/ScreenViewModel.h"
#include "update/UpdateInfo.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class AnalyticsService;
Q_MOC_INCLUDE("telemetry/AnalyticsService.h")
class SnackBar;
Q_MOC_INCLUDE("ui/shell/SnackBar.h")
class UrlOpener;
Q_MOC_INCLUDE("platform/UrlOpener.h")
class SentryService;
Q_MOC_INCLUDE("telemetry/SentryService.h")
class PackageDownload;
class QNetworkAccessManager;
class TextTable;

// The update entry's flow: the checking dialog, then a short message or the new-version
// dialog; on "update now" the download dialog, which hands the package address to the
// desktop once the package is in, or stops and keeps nothing on Cancel. Owned by the settings
// screen: when the screen goes, answers that arrive later are dropped. Every text is read from the
// table current when its dialog opens.
class UpdatePrompt : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY dependenciesChanged REQUIRED)
    Q_PROPERTY(SnackBar *snackBar MEMBER m_snackBar NOTIFY dependenciesChanged REQUIRED)
    Q_PROPERTY(UrlOpener *urlOpener MEMBER m_urlOpener NOTIFY dependenciesChanged REQUIRED)
    // Where a failed check is reported; none reports nothing.
    Q_PROPERTY(SentryService *sentry MEMBER m_sentry NOTIFY dependenciesChanged)
    // The running version and build number (text; 0 when it is not a number). Default: the
    // package's own.
    Q_PROPERTY(QString runningVersion MEMBER m_runningVersion NOTIFY dependenciesChanged)
    Q_PROPERTY(QString runningBuild MEMBER m_runningBuild NOTIFY dependenciesChanged)
    // Where the package goes (below it, update/quillo-latest.apk). Default: the documents folder.
    Q_PROPERTY(QString documentsDir MEMBER m_documentsDir NOTIFY dependenciesChanged)
    Q_PROPERTY(int stallLimitMs MEMBER m_stallLimitMs NOTIFY dependenciesChanged)

    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString checkingText READ checkingText NOTIFY stateChanged)
    Q_PROPERTY(QString offerTitle READ offerTitle NOTIFY stateChanged)
    Q_PROPERTY(QString whatsNewTitle READ whatsNewTitle NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description NOTIFY stateChanged)
    Q_PROPERTY(QString sizeLine READ sizeLine NOTIFY stateChanged)
    Q_PROPERTY(bool hasBody READ hasBody NOTIFY stateChanged)
    Q_PROPERTY(QString laterText READ laterText NOTIFY stateChanged)
    Q_PROPERTY(QString updateNowText READ updateNowText NOTIFY stateChanged)
    Q_PROPERTY(QString downloadTitle READ downloadTitle NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString okText READ okText NOTIFY stateChanged)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY progressChanged)

public:
    enum State {
        Idle,        // no dialog
        Checking,    // the checking dialog
        Offering,    // the new-version dialog
        Downloading, // the download dialog with its bar and Cancel
        Installing,  // the download dialog at its last progress, handing over
        Failed,      // the download dialog with its error and "ok"
    };
    Q_ENUM(State)

    explicit UpdatePrompt(QObject *parent = nullptr);
    ~UpdatePrompt() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] const UpdateInfo &offer() const { return m_offer; }

    [[nodiscard]] QString checkingText() const;
    // "New Version Available v1.4.0"
    [[nodiscard]] QString offerTitle() const;
    // Empty when the offer has no description; then neither block shows.
    [[nodiscard]] QString whatsNewTitle() const;
    [[nodiscard]] QString description() const { return m_offer.updateDesc; }
    // "Version: 1.4.0    File Size: 23.4 MB"; empty when the size is unknown.
    [[nodiscard]] QString sizeLine() const;
    // Whether the new-version dialog has anything between its title and its buttons.
    [[nodiscard]] bool hasBody() const
    {
        return !m_offer.updateDesc.isEmpty() || m_offer.fileSize > 0;
    }
    [[nodiscard]] QString laterText() const;
    [[nodiscard]] QString updateNowText() const;
    [[nodiscard]] QString downloadTitle() const;
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString okText() const;
    [[nodiscard]] QString cancelText() const;
    [[nodiscard]] double progress() const { return m_progress; }
    // progress as a whole percentage: 0.372 -> "37%".
    [[nodiscard]] QString percentText() const;

    // The size line's figure: bytes in MB with one decimal.
    [[nodiscard]] static QString megabytes(qint64 bytes);

    // Reports "check_update", opens the checking dialog and asks the update server.
    Q_INVOKABLE void check();
    // The new-version dialog's two buttons.
    Q_INVOKABLE void later();
    Q_INVOKABLE void updateNow();
    // The failed download dialog's button.
    Q_INVOKABLE void acknowledge();
    // The download dialog's Cancel (and Escape): stops the transfer, keeps nothing, closes.
    Q_INVOKABLE void cancel();

    // Snack-bar durations of the check's two messages.
    static constexpr int noUpdateMs = 2000;
    // The bar moves at most this often, however fast the pieces come.
    static constexpr int progressIntervalMs = 100;

signals:
    void dependenciesChanged();
    void stateChanged();
    void progressChanged();

private:
    void setState(State state);
    void setProgress(double progress);
    void answered(const std::optional<UpdateInfo> &info, bool failed);
    void received(qint64 received, qint64 total);
    void flushProgress();
    void downloaded(const QString &path, const QString &error);
    void fail(const QString &key);
    // The text of key in the table of the dialog that shows it.
    [[nodiscard]] QString shownText(const QString &key) const;
    [[nodiscard]] QNetworkAccessManager *network();

    AnalyticsService *m_analytics = nullptr;
    SnackBar *m_snackBar = nullptr;
    UrlOpener *m_urlOpener = nullptr;
    SentryService *m_sentry = nullptr;
    QString m_runningVersion;
    QString m_runningBuild;
    QString m_documentsDir;
    int m_stallLimitMs;

    State m_state = Idle;
    const TextTable *m_table = nullptr; // read when the current dialog opened
    UpdateInfo m_offer;
    QString m_errorText;
    double m_progress = 0.0;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<PackageDownload> m_download;
    QTimer m_progressTimer;
    std::optional<double> m_pendingProgress; // arrived while the bar waits for its next turn
};

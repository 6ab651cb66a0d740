#pragma once

#include "session/LedgerRecovery.h"
#include "ui/shell/ScreenViewModel.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The recovery screen's words and choices: the file that cannot be used and why, each backup
// that can be restored with what it holds, a new ledger, or Quit.
class RecoveryViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        LedgerRecovery *recovery READ recovery WRITE setRecovery NOTIFY recoveryChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString fileText READ fileText NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    // Each restorable backup: {title, detail}, newest first.
    Q_PROPERTY(QVariantList backups READ backups NOTIFY changed)
    Q_PROPERTY(QString noBackupText READ noBackupText NOTIFY changed)
    Q_PROPERTY(bool canStartNew READ canStartNew NOTIFY changed)
    Q_PROPERTY(QString startNewText READ startNewText NOTIFY changed)
    Q_PROPERTY(QString startNewDetail READ startNewDetail NOTIFY changed)
    Q_PROPERTY(QString quitText READ quitText NOTIFY changed)
    // Why the last choice could not be carried out; empty otherwise.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit RecoveryViewModel(QObject *parent = nullptr);

    [[nodiscard]] LedgerRecovery *recovery() const { return m_recovery; }
    void setRecovery(LedgerRecovery *recovery);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString fileText() const;
    [[nodiscard]] QString reason() const;
    [[nodiscard]] QString detail() const;
    [[nodiscard]] QVariantList backups() const { return m_backups; }
    [[nodiscard]] QString noBackupText() const;
    [[nodiscard]] bool canStartNew() const;
    [[nodiscard]] QString startNewText() const;
    [[nodiscard]] QString startNewDetail() const;
    [[nodiscard]] QString quitText() const;
    [[nodiscard]] QString error() const { return m_error; }

    // Reads the backups again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void restore(int index);
    Q_INVOKABLE void startNew();

signals:
    void recoveryChanged();

protected:
    void retranslate() override;

private:
    void failed();

    QPointer<LedgerRecovery> m_recovery;
    QStringList m_paths; // of m_backups, in order
    QVariantList m_backups;
    QString m_error;
};

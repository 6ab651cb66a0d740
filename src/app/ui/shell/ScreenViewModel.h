#pragma once

#include "i18n/LocaleProvider.h"
#include "storage/DatabaseFailure.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TextTable;

// What every screen's view model shares: the language its texts are in, and the state of a
// screen that reads the ledger (busy, then shown or failed). A change of language announces
// the texts again through changed(), unless the screen reacts in its own way.
class ScreenViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(LocaleProvider *locale READ locale WRITE setLocale NOTIFY localeChanged REQUIRED)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(QString loadFailedTitle READ loadFailedTitle NOTIFY changed)
    Q_PROPERTY(QString loadFailedDetail READ loadFailedDetail NOTIFY changed)

public:
    explicit ScreenViewModel(QObject *parent = nullptr);

    [[nodiscard]] LocaleProvider *locale() const { return m_locale; }
    void setLocale(LocaleProvider *locale);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadFailed() const { return m_failure.failed(); }
    [[nodiscard]] QString loadFailedTitle() const;
    [[nodiscard]] QString loadFailedDetail() const;

    // The text of key in the current language; the English table's while no locale is set.
    [[nodiscard]] QString text(const QString &key) const;
    [[nodiscard]] const TextTable &textTable() const;
    // Amounts in the chosen currency; the yuan while no locale is set.
    [[nodiscard]] const CurrencyFormat &moneyFormat() const
    {
        return LocaleProvider::moneyFormatIn(m_locale);
    }

signals:
    void localeChanged();
    void changed();

protected:
    // Busy, or done with what the read gave; announced only when something differs.
    void setLoadState(bool loading, const DatabaseFailure &failure = {});
    // The language changed (or a locale was set).
    virtual void retranslate() { emit changed(); }
    // Points member at source and follows source's changedSignal with slot, a function of
    // this model; the earlier source is let go (every connection from it to this model).
    template <typename T, typename Signal, typename Owner>
    void follow(QPointer<T> &member, T *source, Signal changedSignal, void (Owner::*slot)())
    {
        if (member)
            disconnect(member, nullptr, this, nullptr);
        member = source;
        if (member)
            connect(member, changedSignal, static_cast<Owner *>(this), slot);
    }

private:
    QPointer<LocaleProvider> m_locale;
    bool m_loading = false;
    DatabaseFailure m_failure;
};

#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class LocaleProvider;

// The keyboard shortcuts, in one table: W focus work, S start slacking, Ctrl+E clock out,
// Ctrl+, settings, Escape back (a dialog closes itself on Escape first), Ctrl+Q quit.
// QML binds the sequences by action name and shows them in the buttons' tooltips.
class KeyTable : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString focusWork READ focusWork CONSTANT)
    Q_PROPERTY(QString startFishing READ startFishing CONSTANT)
    Q_PROPERTY(QString clockOut READ clockOut CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString quit READ quit CONSTANT)

public:
    struct Entry {
        QString action; // the name QML uses
        QKeySequence sequence;
    };

    explicit KeyTable(LocaleProvider *locale, QObject *parent = nullptr);

    [[nodiscard]] static const QList<Entry> &entries();
    // The sequence of the named action; empty for an unknown name.
    [[nodiscard]] static QKeySequence sequence(const QString &action);
    // As the shortcut is written for Qt ("Ctrl+E"), and as it is shown to the user.
    [[nodiscard]] static QString portableText(const QString &action);
    [[nodiscard]] static QString shownText(const QString &action);

    [[nodiscard]] static QString focusWork() { return portableText(QStringLiteral("focusWork")); }
    [[nodiscard]] static QString startFishing()
    {
        return portableText(QStringLiteral("startFishing"));
    }
    [[nodiscard]] static QString clockOut() { return portableText(QStringLiteral("clockOut")); }
    [[nodiscard]] static QString settings() { return portableText(QStringLiteral("settings")); }
    [[nodiscard]] static QString back() { return portableText(QStringLiteral("back")); }
    [[nodiscard]] static QString quit() { return portableText(QStringLiteral("quit")); }

    // A button's tooltip: its text with the action's shortcut, "Focus work (W)"; the text
    // alone for an unknown action.
    Q_INVOKABLE QString hint(const QString &text, const QString &action) const;

private:
    LocaleProvider *m_locale;
};

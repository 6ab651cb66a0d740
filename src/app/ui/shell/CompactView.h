#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class PreferenceStore;

// The compact view: a small window that stays on top with today's amount, the status and
// the two activity buttons. Shown or hidden from the home screen and the tray; where the
// user moved it is remembered (preferences "compact_view_x" and "compact_view_y").
class CompactView : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The text key of the entry that shows or hides the view (home button, tray menu).
    Q_PROPERTY(QString toggleTextKey READ toggleTextKey NOTIFY shownChanged)
    // Empty where the window stays above the others; otherwise the text key that says it does not
    // (Wayland has no standard way to keep a window above: there it is a normal small window).
    Q_PROPERTY(QString noteKey READ noteKey CONSTANT)
    Q_PROPERTY(int width READ width CONSTANT)
    Q_PROPERTY(int height READ height CONSTANT)

public:
    explicit CompactView(PreferenceStore *prefs, QObject *parent = nullptr);

    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool shown);
    Q_INVOKABLE void toggle() { setShown(!m_shown); }
    [[nodiscard]] QString toggleTextKey() const;
    [[nodiscard]] QString noteKey() const;
    // Whether a window can be kept above the others on this display platform.
    [[nodiscard]] static bool keepsAbove(const QString &platformName);

    [[nodiscard]] static int width() { return 260; }
    [[nodiscard]] static int height() { return 90; }
    [[nodiscard]] static QSize size() { return {width(), height()}; }

    // The window was moved there (its top left corner); written when it hides or the app ends.
    Q_INVOKABLE void moved(int x, int y);
    [[nodiscard]] std::optional<QPoint> remembered() const { return m_position; }
    // Where the window opens: the remembered spot while the whole window fits on one of the
    // screens' free areas, otherwise the top right corner of the first screen, inset by 24.
    [[nodiscard]] static QPoint placement(const std::optional<QPoint> &remembered, QSize size,
                                          const QList<QRect> &screens);
    // placement() on this desktop's screens.
    [[nodiscard]] Q_INVOKABLE QPoint openingPosition() const;
    // Writes the remembered position, when it changed.
    void save();

signals:
    void shownChanged();

private:
    PreferenceStore *m_prefs;
    bool m_shown = false;
    std::optional<QPoint> m_position;
    bool m_unsaved = false;
};

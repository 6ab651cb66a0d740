#pragma once

#include "ui/shell/ScreenViewModel.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UrlOpener;
Q_MOC_INCLUDE("platform/UrlOpener.h")

// The feedback screen's submit: a blank message asks for text; any other is handed to the
// mail program as a pre-filled mail to the feedback address. Nothing is sent by the app. When
// no program takes the mail, a dialog gives the address instead. The field keeps its text.
class FeedbackModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UrlOpener *urlOpener MEMBER m_urlOpener NOTIFY dependenciesChanged REQUIRED)
    // Default: the deployment's feedback address (AppLinks).
    Q_PROPERTY(QString address MEMBER m_address NOTIFY dependenciesChanged)
    // The dialog's texts, read when it opens.
    Q_PROPERTY(QString dialogText READ dialogText NOTIFY dialogRequested)
    Q_PROPERTY(QString dialogButton READ dialogButton NOTIFY dialogRequested)
    // The two buttons' grounds and the ink each one needs.
    Q_PROPERTY(QColor submitFill READ submitFill CONSTANT)
    Q_PROPERTY(QColor submitInk READ submitInk CONSTANT)
    Q_PROPERTY(QColor clearFill READ clearFill CONSTANT)
    Q_PROPERTY(QColor clearInk READ clearInk CONSTANT)
    Q_PROPERTY(int fieldLines READ fieldLines CONSTANT)

public:
    explicit FeedbackModel(QObject *parent = nullptr);

    [[nodiscard]] QString dialogText() const { return m_dialogText; }
    [[nodiscard]] QString dialogButton() const { return m_dialogButton; }

    [[nodiscard]] static QColor submitFill();
    [[nodiscard]] static QColor clearFill();
    [[nodiscard]] static QColor submitInk() { return inkOn(submitFill()); }
    [[nodiscard]] static QColor clearInk() { return inkOn(clearFill()); }
    [[nodiscard]] static int fieldLines() { return 8; }

    // WCAG relative luminance, 0 (black) to 1 (white).
    [[nodiscard]] static double relativeLuminance(const QColor &color);
    // Dark ink on a light ground (luminance above 0.5), white on a dark one.
    [[nodiscard]] static QColor inkOn(const QColor &fill);

    // The message as typed; blanks at both ends do not count.
    Q_INVOKABLE void submit(const QString &message);

signals:
    void dependenciesChanged();
    void dialogRequested();

private:
    void showDialog(const QString &text, const QString &button);

    UrlOpener *m_urlOpener = nullptr;
    QString m_address;
    QString m_dialogText;
    QString m_dialogButton;
};

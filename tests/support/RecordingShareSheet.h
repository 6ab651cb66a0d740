#pragma once

#include "platform/ShareSheet.h"

#include <QList>

#include <utility>

// Records every share. Answers at once with `answer`, or, with `hold` set, keeps the answer
// back until finish() (a share sheet that is still open).
class RecordingShareSheet : public ShareSheet {
    Q_OBJECT
public:
    struct Call {
        File file;
        QString text;
    };

    using ShareSheet::ShareSheet;

    void share(const File &file, const QString &text, Done done) override
    {
        calls.append({file, text});
        if (hold)
            m_pending.append(std::move(done));
        else
            done(answer);
    }

    // Answers the held shares, oldest first.
    void finish()
    {
        const QList<Done> pending = std::exchange(m_pending, {});
        for (const Done &done : pending)
            done(answer);
    }
    [[nodiscard]] qsizetype pending() const { return m_pending.size(); }

    QList<Call> calls;
    Result answer{true, {}, {}};
    bool hold = false;

private:
    QList<Done> m_pending;
};

#pragma once

#include <QString>
#include <QStringList>

// What a synchronisation changes on the main window while it runs: the caption, which names
// the running synchronisation, and the database-wait cursor.
class SyncWindow {
public:
    virtual ~SyncWindow() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setBusy(bool busy) = 0;
    // Between two records: `done` of `total` records of the running phase are through. False
    // cancels the synchronisation there; what was posted before stays, both sides consistent.
    virtual bool progress(int done, int total)
    {
        (void)done;
        (void)total;
        return true;
    }
};

// A main window without a screen (command line, tests): keeps every caption it was given.
class RecordingSyncWindow : public SyncWindow {
public:
    explicit RecordingSyncWindow(const QString& caption = QString()) : m_caption(caption) {}
    QString caption() const override { return m_caption; }
    void setCaption(const QString& text) override
    {
        m_caption = text;
        m_history << text;
    }
    void setBusy(bool busy) override { m_busy = busy; }
    bool busy() const { return m_busy; }
    // Cancels at the given number of progress reports (0: never).
    void cancelAfter(int reports)
    {
        m_cancelAfter = reports;
        m_reports = 0;
    }
    bool progress(int, int) override
    {
        ++m_reports;
        return m_cancelAfter == 0 || m_reports < m_cancelAfter;
    }
    int progressReports() const { return m_reports; }
    const QStringList& captions() const { return m_history; }

private:
    QString m_caption;
    QStringList m_history;
    bool m_busy = false;
    int m_cancelAfter = 0;
    int m_reports = 0;
};

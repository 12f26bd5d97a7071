#pragma once

// Whether a print job of the program is running. The program refuses to end while one is
// (the pages would be cut off). Every print job holds a PrintJobScope for its whole run.
class PrintActivity {
public:
    bool isPrinting() const { return m_jobs > 0; }
    void begin() { ++m_jobs; }
    void end()
    {
        if (m_jobs > 0)
            --m_jobs;
    }

private:
    int m_jobs = 0;
};

// The program's one print state.
PrintActivity& printActivity();

// Marks a print job as running for the life of the object.
class PrintJobScope {
public:
    explicit PrintJobScope(PrintActivity& activity = printActivity()) : m_activity(activity)
    {
        m_activity.begin();
    }
    ~PrintJobScope() { m_activity.end(); }
    PrintJobScope(const PrintJobScope&) = delete;
    PrintJobScope& operator=(const PrintJobScope&) = delete;

private:
    PrintActivity& m_activity;
};

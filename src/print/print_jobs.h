#pragma once

#include "print/print_canvas.h"
#include "shell/print_activity.h"

#include <QPainter>
#include <QStringList>

#include <memory>

class QPagedPaintDevice;

// The print jobs of one report on a paged device. A printer prints every job as a document of
// its own; a PDF file holds one document, so there a further job continues on a new page of the
// same file. The titles of all jobs are kept in order. While the object lives the program's print
// state says a print is running.
class PrintJobs {
public:
    explicit PrintJobs(QPagedPaintDevice& device);
    virtual ~PrintJobs();

    // Starts a job titled `title`. False when the device cannot be painted on.
    bool startJob(const QString& title);
    // The printer's document title of the running job.
    void setTitle(const QString& title);
    // Ends the running job; the last one also closes the output.
    void endJob();
    void finish();

    bool active() const { return m_painter.isActive(); }
    QPainter& painter() { return m_painter; }
    PrintCanvas& canvas() { return *m_canvas; }
    QPagedPaintDevice& device() { return m_device; }
    const QStringList& titles() const { return m_titles; }
    int pageCount() const { return m_pages; }

protected:
    // A printer prints each job separately; a file does not.
    virtual bool separateJobs() const { return false; }
    // Gives the device the title of the job before it begins.
    virtual void applyTitle(const QString& title);

private:
    PrintJobScope m_running; // the program refuses to end while a report prints
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    std::unique_ptr<PrintCanvas> m_canvas;
    QStringList m_titles;
    bool m_jobOpen = false;
    int m_pages = 0;
};

/*
 * Runs a report's jobs on one painter over one paged device. startJob either adds a page to the
 * open painting or ends it and begins anew, depending on separateJobs. Every begin creates a fresh
 * canvas, so canvas() needs a successful startJob first. Titles reach a PDF writer only before
 * painting begins.
 */
#include "print/print_jobs.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>

PrintJobs::PrintJobs(QPagedPaintDevice& device) : m_device(device)
{
}

// Ending the painter here closes the output even when the caller did not call finish.
PrintJobs::~PrintJobs()
{
    finish();
}

void PrintJobs::applyTitle(const QString& title)
{
    // Only a PDF writer receives a title, and only while the painter is not active.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&m_device); pdf && !m_painter.isActive())
        pdf->setTitle(title);
}

bool PrintJobs::startJob(const QString& title)
{
    // A job still open is ended first.
    if (m_jobOpen)
        endJob();
    m_titles << title;
    // Without separate jobs, a running painter continues on a new page; otherwise it ends and
    // begins again with a new canvas for the new painting.
    if (m_painter.isActive() && !separateJobs()) {
        if (!m_device.newPage())
            return false;
    } else {
        if (m_painter.isActive())
            m_painter.end();
        applyTitle(title);
        if (!m_painter.begin(&m_device))
            return false;
        m_canvas = std::make_unique<PrintCanvas>(m_painter);
    }
    m_jobOpen = true;
    // Each successful start counts one page.
    ++m_pages;
    return true;
}

void PrintJobs::setTitle(const QString& title)
{
    if (!m_titles.isEmpty())
        m_titles.back() = title;
    applyTitle(title);
}

void PrintJobs::endJob()
{
    m_jobOpen = false;
    // Without separate jobs, the painter stays active so the next job can add a page.
    if (separateJobs() && m_painter.isActive())
        m_painter.end();
}

void PrintJobs::finish()
{
    m_jobOpen = false;
    if (m_painter.isActive())
        m_painter.end();
}

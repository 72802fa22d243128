/*
 * Wraps one QPrinter and a painter that exists only while a job is open. The first PaintPicture
 * creates the painter and so starts the job; EndDoc finishes it and KillDoc drops it, both doing
 * nothing without a painter. Orientation and copies go straight to the QPrinter and should be set
 * before the first picture.
 */
#include "platform/Printer.h"

#include "platform/RuntimeError.h"

#include <QPainter>
#include <QPrinter>

namespace platform {
namespace {

Printer::Setup& testSetup()
{
    static Printer::Setup setup;
    return setup;
}

} // namespace

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The copy keeps the running function alive even if it installs another setup.
    if (const Setup setup = testSetup())
        setup(*m_printer);
}

Printer::~Printer()
{
    // A job left open, for instance by an exception, is abandoned rather than sent.
    KillDoc();
}

Printer::Setup Printer::setTestSetup(Setup setup)
{
    std::swap(testSetup(), setup);
    return setup;
}

int Printer::Orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Printer::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw RuntimeError(err::InvalidPropertyValue);
    m_printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Printer::Copies() const
{
    return m_printer->copyCount();
}

void Printer::setCopies(int copies)
{
    if (copies < 1)
        throw RuntimeError(err::InvalidPropertyValue);
    m_printer->setCopyCount(copies);
}

double Printer::TwipsPerPixelX() const
{
    // At 600 dpi a pixel is 1440 / 600 = 2.4 twips.
    return 1440.0 / m_printer->logicalDpiX();
}

double Printer::TwipsPerPixelY() const
{
    return 1440.0 / m_printer->logicalDpiY();
}

int Printer::GetDeviceCaps(int index) const
{
    const QRect paper = m_printer->paperRect(QPrinter::DevicePixel).toAlignedRect();
    const QRect page = m_printer->pageRect(QPrinter::DevicePixel).toAlignedRect();
    switch (index) {
    case printcaps::PHYSICALWIDTH:
        return paper.width();
    case printcaps::PHYSICALHEIGHT:
        return paper.height();
    case printcaps::PHYSICALOFFSETX:
        return page.left() - paper.left();
    case printcaps::PHYSICALOFFSETY:
        return page.top() - paper.top();
    default:
        return 0;
    }
}

void Printer::PaintPicture(const QImage& picture, const QRectF& target)
{
    if (!m_painter) {
        // Held locally until begin succeeds: set earlier, the member would make a failed start
        // look like an open job.
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(m_printer.get()))
            throw RuntimeError(err::PrinterError);
        // Pictures go to the page as they are: a PDF would otherwise store them
        // as JPEG, which blurs text and rings around markers.
        painter->setRenderHint(QPainter::LosslessImageRendering);
        m_painter = std::move(painter);
    }
    m_painter->drawImage(target, picture);
}

void Printer::EndDoc()
{
    if (!m_painter)
        return;
    const bool ended = m_painter->end();
    // Cleared before the throw, so that the job counts as closed and the destructor does not try
    // to abort it.
    m_painter.reset();
    if (!ended)
        throw RuntimeError(err::PrinterError);
}

void Printer::KillDoc()
{
    if (!m_painter)
        return;
    // The order matters: ending the painter first would complete the job and send it.
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
}

} // namespace platform

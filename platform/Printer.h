#pragma once
// The printer of one print job: a QPrinter for the system's default printer, with
// the page measured as the desktop printer object measures it (device pixels of
// the paper and of the printable area's offsets, twips per device pixel), and one
// page drawn on it. A test setup, applied to every new printer, can send the
// output to a PDF file of a chosen paper size instead.

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace platform {

namespace printcaps {
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
} // namespace printcaps

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QPrinter& qprinter() { return *m_printer; }

    // 1 portrait, 2 landscape; anything else is refused with 380.
    int Orientation() const;
    void setOrientation(int orientation);
    // At least 1, else 380.
    int Copies() const;
    void setCopies(int copies);

    // Twips (1/1440 inch) per device pixel, from the printer's resolution.
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;
    // The paper's size and the printable area's offsets from its corner, in device
    // pixels (110 to 113); 0 for other indexes.
    int GetDeviceCaps(int index) const;

    // Draws the picture into a rectangle given in device pixels from the top-left
    // of the printable area, starting the job and its page on first use. Raises
    // 482 when the job cannot be started. The picture is stored without loss.
    void PaintPicture(const QImage& picture, const QRectF& target);
    // Ends the job and sends its page; without a page drawn, nothing is sent.
    // Raises 482 when the output cannot be completed.
    void EndDoc();
    // Abandons the job: nothing is sent.
    void KillDoc();

    // Runs on every new printer before anything else touches it (tests: a PDF file
    // and a paper size); returns the previous setup. An empty one returns to the
    // default printer.
    using Setup = std::function<void(QPrinter&)>;
    static Setup setTestSetup(Setup setup);

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};

// Installs a printer setup while alive and puts the previous one back.
class ScopedPrinterSetup {
public:
    explicit ScopedPrinterSetup(Printer::Setup setup) : m_previous(Printer::setTestSetup(std::move(setup))) {}
    ~ScopedPrinterSetup() { Printer::setTestSetup(std::move(m_previous)); }
    ScopedPrinterSetup(const ScopedPrinterSetup&) = delete;
    ScopedPrinterSetup& operator=(const ScopedPrinterSetup&) = delete;

private:
    Printer::Setup m_previous;
};

} // namespace platform

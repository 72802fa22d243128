#pragma once
// A drawn chart of a known size in a fresh log folder, with boxes recorded, and
// helpers to tell which failures were reported and what a picture holds.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace capture_test {

using namespace Orvane4_4;

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctl = std::make_unique<Orvane4Ctl>();
        s().log.LogFolder = dir.path();
        ctl->LogFile()->setEnable(true);
        ctl->resize(480, 320);
        setSine(200);
        ctl->Refresh();
        boxes.clear();
    }

    ChartState& s() { return Orvane4Ctl::Internal::state(*ctl); }

    void setSine(int n)
    {
        ctl->Profile(1)->setNumSamples(n);
        std::vector<double> xy;
        for (int k = 0; k < n; ++k) {
            xy.push_back(k);
            xy.push_back(std::sin(k / 10.0));
        }
        ctl->setProfileData(1, xy.data(), n);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray fileBytes(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Whether a box reported the failure number with its description.
    bool reported(int number) const
    {
        const QString text = QString::number(number) + QLatin1Char(' ') + platform::RuntimeError::describe(number);
        for (const QString& box : boxes.texts())
            if (box.contains(text))
                return true;
        return false;
    }
    // Whether the error log has a line of the procedure's failure.
    bool logged(const QString& procedure) const
    {
        return QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("OrvaneERR.log")))).contains(QLatin1Char('(') + procedure + QStringLiteral(" - "));
    }
    std::string boxText() const { return boxes.texts().join(QLatin1Char('|')).toStdString(); }

    QTemporaryDir dir;
    platform::RecordingMessageSink boxes;
    std::unique_ptr<Orvane4Ctl> ctl;
};

// Pixels that differ between two images of one size (all of them when the sizes differ).
inline qint64 differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return qint64(std::max(a.width() * a.height(), b.width() * b.height()));
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 n = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            n += (p[c] & 0xFFFFFF) != (q[c] & 0xFFFFFF);
    }
    return n;
}

// Every way a host takes the chart as a picture: a copy (Image), the two picture
// files (written into `folder`) and a print (through a PdfPrinter, below).
struct Capture {
    const char* name;
    void (*take)(Orvane4Ctl&, const QString& folder);
};
inline const Capture kCaptures[] = {
    {"Image", [](Orvane4Ctl& c, const QString&) { c.Image(); }},
    {"Bitmap", [](Orvane4Ctl& c, const QString& f) { c.SaveChartImageToBitmap(f + QStringLiteral("/chart.bmp")); }},
    {"Metafile", [](Orvane4Ctl& c, const QString& f) { c.SaveChartImageToMetafile(f + QStringLiteral("/chart.emf")); }},
    {"PrintChart", [](Orvane4Ctl& c, const QString&) { c.PrintChart(); }},
};

// While it lives, a print goes to a PDF file `page.pdf` in `folder`, a Letter page at
// `dpi`, without a dialog when the control's print settings ask for none.
class PdfPrinter {
public:
    PdfPrinter(const QString& folder, int dpi)
        : setup([file = folder + QStringLiteral("/page.pdf"), dpi](QPrinter& p) {
              p.setOutputFormat(QPrinter::PdfFormat);
              p.setOutputFileName(file);
              p.setPageSize(QPageSize(QPageSize::Letter));
              p.setResolution(dpi);
          })
    {
    }

private:
    platform::ScopedPrinterSetup setup;
};

// The first page of the PDF file `pdf` drawn at `dpi` by one of poppler's
// rasterisers: pdftoppm, or pdftocairo, which sets a picture on whole dots one for
// one where pdftoppm smooths it; only the part `crop` (in the page's dots) where
// given. The PNG goes through `out` and is removed. A null image when there is none.
inline QImage rasterisedPage(const QString& pdf, const QString& out, int dpi, const QString& rasteriser,
                             const QRect& crop = QRect())
{
    if (QStandardPaths::findExecutable(rasteriser).isEmpty()) {
        ADD_FAILURE() << rasteriser.toStdString() << " is not installed: run scripts/deps.sh (Debian package poppler-utils)";
        return QImage();
    }
    if (!QFileInfo::exists(pdf))
        return QImage();
    QStringList args = {QStringLiteral("-r"), QString::number(dpi)};
    if (crop.isValid())
        args << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y") << QString::number(crop.y())
             << QStringLiteral("-W") << QString::number(crop.width()) << QStringLiteral("-H") << QString::number(crop.height());
    QProcess::execute(rasteriser, args << QStringLiteral("-png") << QStringLiteral("-singlefile") << pdf << out);
    // A page at 600 dpi is larger than Qt reads by default.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const QImage img(out + QStringLiteral(".png"));
    QImageReader::setAllocationLimit(limit);
    QFile::remove(out + QStringLiteral(".png"));
    return img;
}

inline qint64 countColour(const QImage& img, QRgb colour, const QRect& within = QRect())
{
    const QImage x = img.convertToFormat(QImage::Format_RGB32);
    const QRect r = within.isValid() ? within & x.rect() : x.rect();
    qint64 n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int c = r.left(); c <= r.right(); ++c)
            n += (x.pixel(c, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace capture_test

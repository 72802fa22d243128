/*
 * Saves the chart as a bitmap or an enhanced metafile, in both cases by drawing it into the
 * capture surface first and then reading the picture back. The bitmap path encodes that image
 * directly. The metafile path goes from window handle to device context, and from that context
 * back to the surface whose picture is copied into the record.
 */
#include "output/PictureFiles.h"

#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "output/Capture.h"
#include "platform/files/WholeFile.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PictureBox.h"

#include <QImage>
#include <QIODevice>

namespace Orvane4_4 {
const QImage& capturedPicture(const platform::PictureBox* surface)
{
    if (!surface || surface->Picture().isNull())
        throw platform::RuntimeError(platform::err::InvalidPicture);
    return surface->Picture();
}

namespace {

// Captures, then runs the save as one step under the procedure's name. The capture's
// drawing steps leave their step text behind; a failed save names no step of theirs.
template <class Save>
void captureAndSave(ChartState& s, const QString& procedure, Save&& save)
{
    s.log.StepText.clear();
    CaptureChartImage(s);
    s.log.StepText.clear();
    // The capture runs outside this step because it reports its own failures and carries on; the
    // save is still tried and fails here if no picture resulted.
    Steps(s, procedure)(std::forward<Save>(save));
}

} // namespace

void SaveChartImageToBitmap(ChartState& s, const QString& path)
{
    captureAndSave(s, QStringLiteral("SaveChartImageToBitmap"), [&] {
        // Fetched before the file is opened, so a missing picture leaves an existing file alone.
        const QImage& picture = capturedPicture(s.picCaptureImage);
        platform::writeWholeFile(path, [&](QIODevice& file) { return picture.save(&file, "BMP"); });
    });
}

void SaveChartImageToMetafile(ChartState& s, const QString& path)
{
    captureAndSave(s, QStringLiteral("SaveChartImageToMetafile"),
                   [&] { CreateMetafileFromWindow(s.picCaptureImage->hWnd(), path); });
}

QString MetafileName(const QString& name)
{
    // "chart.EMF" stays as it is, while "chart.bmp" becomes "chart.bmp.emf".
    if (name.isEmpty() || name.right(4).toLower() == QLatin1String(".emf"))
        return name;
    return name + QStringLiteral(".emf");
}

platform::MetafileRecorder CreateMetafileFromWindow(int hwnd, const QString& fileName)
{
    const int dc = platform::GetDC(hwnd);
    QRect client;
    platform::GetClientRect(hwnd, client);
    // Releases the context on a throw too, and only after the call below has used it to find the
    // picture.
    struct Release {
        int hwnd, dc;
        ~Release() { platform::ReleaseDC(hwnd, dc); }
    } release{hwnd, dc};
    return CreateEnhancedMetafile(dc, client, fileName);
}

platform::MetafileRecorder CreateEnhancedMetafile(int referenceDc, const QRect& source, const QString& fileName)
{
    using namespace platform::gdi;
    const auto caps = [&](int index) { return platform::GetDeviceCaps(referenceDc, index); };
    const QSize pixels(caps(HORZRES), caps(VERTRES));
    const QSize millimetres(caps(HORZSIZE), caps(VERTSIZE));
    const platform::MetafileFrame frame = platform::metafileFrame(source, pixels, millimetres);
    const QString file = MetafileName(fileName);

    const QImage& picture = capturedPicture(platform::PictureBox::fromHdc(referenceDc));
    if (source.isEmpty())
        throw platform::RuntimeError(platform::err::InvalidPicture);
    platform::MetafileRecorder metafile(frame, pixels, millimetres, kMetafileDescription);
    const int previous = metafile.SetStretchBltMode(COLORONCOLOR);
    // The source's left and top select the part of the picture; the copy itself lands at the
    // metafile's origin.
    metafile.BitBlt(0, 0, source.width(), source.height(), picture, source.left(), source.top(), SRCCOPY);
    metafile.SetStretchBltMode(previous);
    if (!file.isEmpty())
        platform::writeWholeFile(file, [&](QIODevice& out) { return metafile.write(out); });
    return metafile;
}

} // namespace Orvane4_4

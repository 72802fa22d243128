#pragma once
// The four file writers a host reaches (the data export, the bitmap, the metafile and
// the property bag), and a fixture that writes as a host does and tells the error
// number the host is told of.

#include "CaptureFixture.h"

#include "platform/PropertyBag.h"
#include "platform/RuntimeError.h"

#include <functional>
#include <optional>
#include <ostream>

namespace capture_test {

struct Writer {
    const char* name;
    const char* extension; // every one is four bytes long
    QByteArray starts;     // how a written file begins
    // The control's method reporting a failure; none for the bag, which raises it.
    const char* procedure;
    std::function<void(Orvane4Ctl&, const QString&)> write;
};

inline const Writer kWriters[] = {
    {"Export", ".txt", "Time (s)", "SaveChartDataToFile", [](Orvane4Ctl& c, const QString& path) { c.SaveChartDataToFile(path); }},
    {"Bitmap", ".bmp", "BM", "SaveChartImageToBitmap", [](Orvane4Ctl& c, const QString& path) { c.SaveChartImageToBitmap(path); }},
    {"Metafile", ".emf", QByteArray("\x01\0\0\0", 4), "SaveChartImageToMetafile",
     [](Orvane4Ctl& c, const QString& path) { c.SaveChartImageToMetafile(path); }},
    {"PropertyBag", ".bag", "OrvanePropertyBag", nullptr,
     [](Orvane4Ctl&, const QString& path) {
         // Larger than a block of the disk, as the other writers' files are, so that
         // a full disk stops it too.
         platform::PropertyBag bag;
         bag.WriteProperty(QStringLiteral("Label"), platform::Variant(QStringLiteral("Pressure ").repeated(600)), platform::Variant(""));
         bag.saveFile(path);
     }},
};

inline void PrintTo(const Writer& w, std::ostream* os)
{
    *os << w.name;
}

// Writes as a host does and gives the error number the host is told of, if any: the
// control reports a failure in one box and a line of its method in the error log; the
// bag raises it.
class WriterTest : public CaptureTest {
protected:
    std::optional<int> save(const Writer& writer, const QString& path)
    {
        // The control shows one box until a host clears it; each write here starts afresh.
        s().log.ErrorMsgShown = false;
        boxes.clear();
        QFile::remove(dir.filePath(QStringLiteral("OrvaneERR.log")));
        try {
            writer.write(*ctl, path);
        } catch (const platform::RuntimeError& e) {
            EXPECT_FALSE(writer.procedure) << "the control reports, it does not raise";
            return e.number();
        }
        if (boxes.calls().isEmpty())
            return std::nullopt;
        EXPECT_EQ(boxes.calls().size(), 1) << boxText();
        EXPECT_TRUE(writer.procedure && logged(QString::fromLatin1(writer.procedure)));
        for (const int n : {52, 57, 61, 70, 75, 76})
            if (reported(n))
                return n;
        ADD_FAILURE() << "unexpected report: " << boxText();
        return -1;
    }
};

} // namespace capture_test

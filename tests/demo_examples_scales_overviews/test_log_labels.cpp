// The labels a user reads on the logarithmic scales of "Y Log, X Log" when both are
// zoomed to a range within a decade or two: each label stands where the value its
// text reads lies, so labels below the first labelled decade show the decimals of
// their own step, and no two read alike.
#include "Examples2Fixture.h"

#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/draw/PictureBox.h"
#include "scales/ScalePictures.h"
#include "support/ParamName.h"

#include <QLocale>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {
using testsupport::PrintTo;

using platform::PictureBox;

struct Range {
    const char* name;
    double min, max;
};

void PrintTo(const Range& r, std::ostream* os)
{
    *os << r.name;
}

struct Label {
    QString text;
    double centre; // twips along the scale: across for X, down for Y
};

class LogLabels : public ex2test::Examples2Test, public ::testing::WithParamInterface<Range> {
protected:
    // The labels that the scale pictures of X scale 1 and Y scale 1 show, drawn again
    // as the chart left them after its refresh.
    void readLabels()
    {
        Orvane4_4::ChartState& s = Orvane4_4::Orvane4Ctl::Internal::state(chart());
        const PictureBox::PrintObserver previous =
            PictureBox::setPrintObserver([&](const PictureBox& pic, const QString& text, double x, double y) {
                if (text.isEmpty())
                    return;
                if (&pic == s.picXScale[0])
                    xLabels.push_back({text, x + pic.TextWidth(text) / 2});
                else if (&pic == s.picYScale[0])
                    yLabels.push_back({text, y + pic.TextHeight(text) / 2});
            });
        Orvane4_4::DrawXScaleLog(s, 0);
        Orvane4_4::DrawYScaleLog(s, 0);
        PictureBox::setPrintObserver(previous);
    }

    // Every label as text, with the value at its centre; offPixels gets, for each, how
    // far its centre lies from where the value its text reads (in the locale's format,
    // thousands separators and all) lies on the scale.
    static std::string shown(const std::vector<Label>& labels, const Orvane4_4::ScaleTicks& t, bool across,
                             std::vector<double>& offPixels)
    {
        std::ostringstream out;
        for (const Label& l : labels) {
            const double steps = (across ? l.centre - t.FirstTickPos : t.FirstTickPos - l.centre) / t.TickSpacing;
            const double at = std::pow(10.0, t.FirstDecade + t.DecadeStep * steps);
            bool ok = false;
            const double read = QLocale().toDouble(l.text, &ok);
            const double readSteps = ok && read > 0 ? (std::log10(read) - t.FirstDecade) / t.DecadeStep : 1e9;
            offPixels.push_back(std::abs(readSteps - steps) * t.TickSpacing / 15);
            out << " " << l.text.toStdString() << " (at " << QString::number(at, 'g', 4).toStdString() << ")";
        }
        return out.str();
    }

    void expectReadable(const std::vector<Label>& labels, const Orvane4_4::ScaleTicks& t, bool across, const char* scale)
    {
        SCOPED_TRACE(scale);
        std::vector<double> off;
        const std::string all = shown(labels, t, across, off);
        EXPECT_GE(labels.size(), 4u) << all;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_LT(off[i], 1.5) << labels[i].text.toStdString() << " stands " << off[i]
                                   << " pixels from where its value lies; labels:" << all;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(labels[i].text, labels[j].text) << "labels:" << all;
        }
    }

    std::vector<Label> xLabels, yLabels;
};

TEST_P(LogLabels, EachLabelReadsTheValueWhereItStands)
{
    form->ShowExample(72);
    ASSERT_EQ(chart().XScale(1)->ScaleType(), Orvane4_4::stLog);
    ASSERT_EQ(chart().YScale(1)->ScaleType(), Orvane4_4::stLog);
    for (const auto& scale : {chart().XScale(1), chart().YScale(1)}) {
        scale->setScaleMode(Orvane4_4::smManual);
        scale->setMin(GetParam().min);
        scale->setMax(GetParam().max);
    }
    chart().Refresh();
    readLabels();

    const Orvane4_4::ChartState& s = Orvane4_4::Orvane4Ctl::Internal::state(chart());
    expectReadable(xLabels, s.XScaleState[0].Ticks, true, "X");
    expectReadable(yLabels, s.YScaleState[0].Ticks, false, "Y");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Examples2, LogLabels,
                         ::testing::Values(Range{"EightToFortyThree", 8, 43}, Range{"AfterAPan", 7.3, 36.5},
                                           Range{"WithinADecade", 2, 9}, Range{"HundredsAcrossOneDecade", 150, 1400}),
                         testsupport::ParamName());

} // namespace

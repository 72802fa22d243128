#pragma once
// A control created offscreen at 96 dpi (15 twips per pixel), with helpers to set
// up scale records and pictures directly and to probe the pixels they end up with.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Color.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/TwipsWidget.h"
#include "scales/ScalePictures.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>

namespace scalepictures_test {

constexpr int kPaper = 0xFFFFFF;
constexpr int kInk = 0xFF0000;     // tick-label colour (blue)
constexpr int kCaption = 0x0000FF; // caption colour (red)

// Twips of a length as the surfaces snap it: whole pixels of 15 twips.
inline double snapped(double twips)
{
    return platform::twipsToPixelsX(twips) * 15.0;
}

inline QRect inkBox(const QImage& img, int color, QRect area = QRect())
{
    if (area.isNull())
        area = img.rect();
    const QRgb c = platform::toQColor(color).rgb();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && img.pixel(x, y) == c)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

inline bool hasInk(const QImage& img, int color, QRect area)
{
    return !inkBox(img, color, area).isNull();
}

class ScalePictureTest : public ::testing::Test {
protected:
    ScalePictureTest()
    {
        platform::setTwipsPerPixelOverride(15, 15);
        ctl = std::make_unique<Orvane4_4::Orvane4Ctl>();
        s = &Orvane4_4::Orvane4Ctl::Internal::state(*ctl);
    }
    ~ScalePictureTest() override
    {
        ctl.reset();
        platform::setTwipsPerPixelOverride(0, 0);
    }

    // A picture in twips on white paper, with the given size.
    static void preparePicture(platform::PictureBox& pic, double width, double height)
    {
        pic.setScaleMode(platform::PictureBox::Twips);
        pic.setBackColor(kPaper);
        pic.Move(0, 0, width, height);
        pic.Cls();
    }

    // Y scale 0 over min..max in a picture of height hp, labels half a label high
    // beyond the band (90 twips, as layout gives Arial 8 at 96 dpi).
    Orvane4_4::ScaleState& setUpY(double hp, double min, double max)
    {
        Orvane4_4::ScaleState& r = s->YScaleState[0];
        r.Min = r.FullMin = min;
        r.Max = r.FullMax = max;
        r.TickLabelSpacing = 1;
        r.LabelOverhang = 90;
        r.TicksFontColor = kInk;
        r.LabelFontColor = kCaption;
        preparePicture(*s->picYScale[0], 1500, hp);
        // The label count measures the font that the previous render left.
        Orvane4_4::SetYTicksFont(*s, 0);
        return r;
    }

    Orvane4_4::ScaleState& setUpX(double width, double min, double max)
    {
        Orvane4_4::ScaleState& r = s->XScaleState[0];
        r.Min = r.FullMin = min;
        r.Max = r.FullMax = max;
        r.TickLabelSpacing = 1;
        r.LabelOverhang = 0;
        r.TicksFontColor = kInk;
        r.LabelFontColor = kCaption;
        preparePicture(*s->picXScale[0], width, 600);
        return r;
    }

    platform::PictureBox& yPic() { return *s->picYScale[0]; }
    platform::PictureBox& xPic() { return *s->picXScale[0]; }

    static bool inkAt(const platform::PictureBox& pic, double x, double y) { return pic.Point(x, y) == kInk; }

    platform::RecordingMessageSink boxes;
    std::unique_ptr<Orvane4_4::Orvane4Ctl> ctl;
    Orvane4_4::ChartState* s = nullptr;
};

} // namespace scalepictures_test

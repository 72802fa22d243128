#pragma once
// A small plot picture in pixel mode with the plot box inset by two pixels, an
// identity mapping (a value is its pixel), and the pixels drawn as text rows.

#include "render/RenderFixture.h"

#include "platform/Color.h"
#include "platform/draw/PictureBox.h"
#include "render/ProfileLines.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '\n' << s.toStdString();
}

namespace proftest {

class ProfileTest : public rendertest::RenderTest {
protected:
    static constexpr int kWhite = 0xFFFFFF;

    void SetUp() override
    {
        RenderTest::SetUp();
        st().log.m_LogFile->setEnable(false);
        st().log.m_LogFile->setDisplayErrorMsg(false);
    }

    // A bare picture of w x h pixels (no border), white, with the plot box inset by
    // `inset` pixels on every side.
    std::unique_ptr<platform::PictureBox> picture(int w, int h, int inset = 2)
    {
        auto pic = std::make_unique<platform::PictureBox>();
        pic->setBorderStyle(0);
        pic->Move(0, 0, w * 15.0, h * 15.0);
        pic->setAutoRedraw(true);
        pic->setScaleMode(platform::PictureBox::Pixels);
        pic->setBackColor(kWhite);
        pic->Cls();
        pic->setForeColor(0x000000);
        box = Orvane4_4::PixelBox{inset, inset, w - 1 - inset, h - 1 - inset};
        return pic;
    }

    static Orvane4_4::AxisMapping identity(bool flipOrigin = false)
    {
        Orvane4_4::AxisMapping m;
        m.k = 1;
        m.origin = flipOrigin ? 0 : 0;
        return m;
    }

    // Rows of the picture: '.' back colour, '#' black, 'o' any other colour.
    static QStringList rows(const platform::PictureBox& pic)
    {
        const QImage img = pic.image();
        QStringList out;
        for (int y = 0; y < img.height(); ++y) {
            QString r;
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y) & 0xFFFFFF;
                r += c == 0xFFFFFF ? QLatin1Char('.') : c == 0 ? QLatin1Char('#') : QLatin1Char('o');
            }
            out << r;
        }
        return out;
    }

    static QString art(const platform::PictureBox& pic) { return rows(pic).join(QLatin1Char('\n')); }

    // Whether anything other than the back colour lies outside the plot box.
    bool paintedOutsideBox(const platform::PictureBox& pic) const
    {
        const QImage img = pic.image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!box.rect().contains(x, y) && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    Orvane4_4::PixelBox box;
};

} // namespace proftest

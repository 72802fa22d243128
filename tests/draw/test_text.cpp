// Fonts, text extents, Print and text at an angle.

#include "SurfaceTestSupport.h"

#include "platform/RuntimeError.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextStamps.h"

#include <QFontInfo>
#include <QFontMetrics>

using namespace platform;
using namespace surface_test;

using Text = SurfaceTest;

TEST_F(Text, PointSizesBecomePixelHeightsAsTheDesktopDoes)
{
    struct Row { double points; double tpp; int px; };
    const Row rows[] = {{8, 15, 11}, {8.25, 15, 11}, {10, 15, 13}, {12, 15, 16}, {7.5, 15, 10}, {8, 12, 13}, {0.1, 15, 1}};
    for (const Row& r : rows) {
        setTwipsPerPixelOverride(r.tpp, r.tpp);
        EXPECT_EQ(fontPixelHeight(r.points), r.px) << r.points << " pt at " << r.tpp;
        EXPECT_EQ(makeFont(FontSpec{"Arial", r.points}).pixelSize(), r.px);
    }
}

TEST_F(Text, DesktopFacesAreServedBySubstitutes)
{
    struct Row { const char* asked; const char* served; };
    const Row rows[] = {{"Arial", "Liberation Sans"},
                        {"MS Sans Serif", "Liberation Sans"},
                        {"Times New Roman", "Liberation Serif"},
                        {"Courier New", "Liberation Mono"}};
    for (const Row& r : rows)
        EXPECT_EQ(QFontInfo(makeFont(FontSpec{r.asked, 10})).family().toLower(), QString(r.served).toLower()) << r.asked;
}

TEST_F(Text, Arial8ExtentsInTwips)
{
    PictureBox pic;
    makePlain(pic, 200, 100);
    pic.setFontName("Arial");
    pic.setFontSize(8);
    EXPECT_EQ(pic.currentFont().pixelSize(), 11);
    // A line is the cell: ascent 10 and descent 3 pixels.
    EXPECT_EQ(pic.TextHeight("A"), 195);
    EXPECT_EQ(pic.TextHeight("Ag"), 195);
    EXPECT_EQ(pic.TextHeight("A\rB"), 390);
    EXPECT_EQ(pic.TextHeight("A\r\nB"), 390);
    EXPECT_EQ(pic.TextHeight(""), 195);

    // Widths are whole pixels, add up over a text, and take the widest line.
    const double w0 = pic.TextWidth("0");
    EXPECT_GT(w0, 0);
    EXPECT_EQ(std::fmod(w0, 15.0), 0.0);
    EXPECT_EQ(pic.TextWidth("000"), 3 * w0);
    EXPECT_EQ(pic.TextWidth("00\r\n0"), 2 * w0);
    EXPECT_EQ(pic.TextWidth(""), 0);
    // A lone line feed is no break; it takes no room.
    EXPECT_EQ(pic.TextWidth("0\n0"), 2 * w0);

    pic.setScaleMode(PictureBox::Pixels);
    EXPECT_EQ(pic.TextHeight("A"), 13);
    EXPECT_EQ(pic.TextWidth("0"), w0 / 15);

    pic.setFontBold(true);
    EXPECT_GE(pic.TextWidth("0000"), 4 * w0 / 15);
    EXPECT_THROW(pic.setFontSize(0), RuntimeError);
    EXPECT_THROW(pic.setFontSize(3000), RuntimeError);
}

TEST_F(Text, PrintPlacesTheTopLeftAtTheCurrentPositionAndMovesDown)
{
    PictureBox pic;
    makePlain(pic, 200, 100);
    pic.setFontName("Arial");
    pic.setFontSize(8);
    pic.setForeColor(kRed);
    pic.setCurrentX(300); // 20 px
    pic.setCurrentY(150); // 10 px
    const double w = pic.TextWidth("HHH");

    pic.Print("HHH");
    const QRect ink = boundsOf(pic.image(), kRed);
    // "H" has straight stems from the cap height to the baseline (ascent 10).
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.left(), 21);
    EXPECT_LE(ink.right(), 20 + w / 15);
    EXPECT_EQ(ink.bottom(), 10 + 10 - 1) << "baseline at top + ascent";
    EXPECT_GE(ink.top(), 10);
    EXPECT_EQ(pic.CurrentX(), 0) << "back to the left";
    EXPECT_EQ(pic.CurrentY(), 150 + 195);

    // Two lines in one print, without the final line break.
    pic.Cls();
    pic.setCurrentX(30);
    pic.Print("H\r\nH", false);
    EXPECT_EQ(pic.CurrentY(), 195);
    EXPECT_EQ(pic.CurrentX(), 30 + pic.TextWidth("H"));
    const QRect two = boundsOf(pic.image(), kRed);
    EXPECT_EQ(two.bottom(), 13 + 10 - 1) << "the second line is one cell lower";

    // An empty print only moves down a line; in a user scale it returns to ScaleLeft.
    pic.Scale(100, 0, 300, 100);
    pic.setCurrentX(250);
    pic.Print();
    EXPECT_EQ(pic.CurrentX(), 100);
}

TEST_F(Text, TextWidthMatchesThePrintedInk)
{
    PictureBox pic;
    makePlain(pic, 300, 60);
    pic.setFontName("Arial");
    pic.setFontSize(10);
    pic.setForeColor(kRed);
    pic.setScaleMode(PictureBox::Pixels);
    for (const QString& text : {QString("1234.5"), QString("Ag"), QString("-0.001")}) {
        pic.Cls();
        pic.setCurrentX(10);
        pic.Print(text);
        const QRect ink = boundsOf(pic.image(), kRed);
        const double w = pic.TextWidth(text);
        EXPECT_GE(ink.left(), 10) << text.toStdString();
        EXPECT_LE(ink.right(), 10 + w) << text.toStdString();
        EXPECT_GE(ink.right(), 10 + w - 4) << text.toStdString();
        // No antialiasing: every pixel is either the text colour or the background.
        EXPECT_EQ(countOf(pic.image(), kRed) + countOf(pic.image(), kWhite), 300 * 60);
    }
}

TEST_F(Text, RotatedFontPrintsUpwardsInATallNarrowBox)
{
    PictureBox pic;
    makePlain(pic, 100, 200);
    pic.setFontName("Arial");
    pic.setFontSize(10);
    pic.setForeColor(kRed);
    const QString caption = "Temperature";
    const double w = pic.TextWidth(caption) / 15;
    const double h = pic.TextHeight(caption) / 15;

    // The font is described, created, selected, used once and given back.
    LogFont lf;
    lf.height = -MulDiv(10, GetDeviceCaps(pic.hDC(), gdi::LOGPIXELSY), 72);
    lf.escapement = 900;
    lf.orientation = 900;
    lf.faceName = pic.FontName();
    EXPECT_EQ(SetGraphicsMode(pic.hDC(), gdi::GM_ADVANCED), gdi::GM_COMPATIBLE);
    const int font = CreateFontIndirect(lf);
    const int previous = SelectObject(pic.hDC(), font);
    EXPECT_EQ(previous, pic.ownFontHandle());
    EXPECT_EQ(DeleteObject(font), 0) << "still selected";
    pic.setCurrentX(600);  // 40 px
    pic.setCurrentY(2400); // 160 px
    pic.Print(caption);
    EXPECT_EQ(SelectObject(pic.hDC(), previous), font);
    EXPECT_EQ(DeleteObject(font), 1);

    const QRect ink = boundsOf(pic.image(), kRed);
    EXPECT_GT(ink.height(), 3 * ink.width()) << "tall and narrow";
    EXPECT_GE(ink.left(), 40) << "lies right of the position";
    EXPECT_LE(ink.right(), 40 + h);
    EXPECT_LE(ink.bottom(), 160) << "reads upwards from the position";
    EXPECT_GE(ink.top(), 160 - w);
    EXPECT_LE(ink.top(), 160 - w + 3);

    // The surface's own font is back: the next print is horizontal.
    pic.Cls();
    pic.Print(caption);
    const QRect flat = boundsOf(pic.image(), kRed);
    EXPECT_GT(flat.width(), 3 * flat.height());
}

TEST_F(Text, SettingAFontPropertyTakesBackTheDeviceContextFont)
{
    PictureBox pic;
    makePlain(pic, 50, 50);
    LogFont lf;
    lf.height = -30;
    lf.faceName = "Arial";
    const int font = CreateFontIndirect(lf);
    SelectObject(pic.hDC(), font);
    EXPECT_EQ(pic.currentFont().pixelSize(), 30);
    EXPECT_EQ(pic.TextHeight("A"), cellMetrics(pic.currentFont()).height() * 15.0);
    pic.setFontSize(8);
    EXPECT_EQ(pic.selectedFontHandle(), pic.ownFontHandle());
    EXPECT_EQ(pic.currentFont().pixelSize(), 11);
    EXPECT_EQ(DeleteObject(font), 1);
    EXPECT_EQ(SelectObject(pic.hDC(), font), 0) << "a deleted font cannot be selected";
    EXPECT_EQ(SelectObject(12345, pic.ownFontHandle()), 0) << "unknown device context";
}

// Text widths are kept per font between measurements: a width asked again, in
// whatever order the fonts and texts come, is the one the font's own metrics give,
// and no font is handed another one's widths (more fonts than are kept at once,
// fonts differing in one property only, the same text in each).
TEST_F(Text, KeptWidthsFollowTheFontTheyWereMeasuredIn)
{
    QList<QFont> fonts;
    for (const double points : {8.0, 9.75, 12.0, 18.0})
        for (const bool bold : {false, true}) {
            FontSpec arial{"Arial", points};
            arial.bold = bold;
            fonts.append(makeFont(arial));
        }
    FontSpec italic{"Times New Roman", 12};
    italic.italic = true;
    fonts.append(makeFont(italic));
    fonts.append(makeFont(FontSpec{"Courier New", 12}));
    const QStringList texts = {"0", "1.5E+03", "12:00:00 AM", "WWWiii", "Volts"};
    for (int round = 0; round < 3; ++round)
        for (const QString& text : texts)
            for (const QFont& font : fonts)
                EXPECT_EQ(textLineWidthPx(font, text), QFontMetrics(font).horizontalAdvance(text))
                    << text.toStdString() << " in " << font.toString().toStdString() << ", round " << round;
}

// Printed text is stamped from the pixels found the first time the same text is
// printed; the stamps set exactly the pixels drawing it sets: in every font style,
// for texts of one and of several lines, at places that cut the text at each edge
// of the surface or leave it wholly outside, on the persistent layer and on the
// transient one, at device pixel ratios 1 and 2.
TEST_F(Text, StampedTextSetsThePixelsDrawnTextSets)
{
    struct FontRow {
        const char* name;
        double points;
        bool bold, italic, underline, strikethru;
    };
    const FontRow fonts[] = {{"Arial", 8, false, false, false, false},
                             {"Arial", 12, true, false, true, false},
                             {"Times New Roman", 18, false, true, false, true},
                             {"Courier New", 10, false, false, false, false},
                             {"Arial", 48, true, true, true, true}};
    const QStringList texts = {"0", "12:00:00 AM", "Wg|_j", "two\r\nlines", "\r\n", "", "-1.5E+03 \u00c5"};
    const QPointF places[] = {{30, 40}, {-4, 10}, {0, -5}, {150, 60}, {20, 88}, {-300, -300}, {7.5, 12.5}};
    expectStampsDrawAlike(&text::setStamps, {1, 2}, [&](bool persistent) {
        PictureBox pic;
        makePlain(pic, 180, 100);
        pic.setAutoRedraw(persistent);
        pic.setScaleMode(PictureBox::Pixels);
        for (const FontRow& f : fonts) {
            pic.setFontName(f.name);
            pic.setFontSize(f.points);
            pic.setFontBold(f.bold);
            pic.setFontItalic(f.italic);
            pic.setFontUnderline(f.underline);
            pic.setFontStrikethru(f.strikethru);
            for (const QString& t : texts)
                for (const QPointF& at : places) {
                    pic.setForeColor(int(t.size() * 0x1F3D5B) & 0xFFFFFF);
                    pic.setCurrentX(at.x());
                    pic.setCurrentY(at.y());
                    pic.Print(t);
                }
        }
        return pic.screenImage();
    });
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsOnZeroDivisor)
{
    struct Row { int a, b, c, expected; };
    const Row rows[] = {{8, 96, 72, 11},     {10, 96, 72, 13},   {3, 1, 2, 2},         {-3, 1, 2, -2},
                        {5, 1, -2, -3},      {1, 1, 0, -1},      {2000000000, 2, 1, -1}, {2000000000, 3, 3, 2000000000}};
    for (const Row& r : rows)
        EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected) << r.a << "*" << r.b << "/" << r.c;
}

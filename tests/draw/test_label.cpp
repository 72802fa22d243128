// Labels: sizing to the text, alignment, background and access-key marks.

#include "SurfaceTestSupport.h"

#include "platform/RuntimeError.h"
#include "platform/draw/Label.h"

using namespace platform;
using namespace surface_test;

using Labels = SurfaceTest;

namespace {

// Paints the label over a green image of its own size. The flags leave out DrawWindowBackground,
// so Qt adds no window background of its own and green remains wherever the label paints nothing.
QImage render(Label& label)
{
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(rgbOf(kGreen)); // shows through a transparent label
    label.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

TEST_F(Labels, AutoSizeTakesTheTextExtentOfTheSameFontAsASurface)
{
    QWidget parent; // never shown: the control measures with hidden labels
    Label label(&parent);
    label.setVisible(false);
    label.Move(300, 450, 1500, 1500);
    label.setFontName("Arial");
    label.setFontSize(8);
    label.setAutoSize(true);
    label.setCaption(" 12.5 ");

    PictureBox pic;
    pic.setFontName("Arial");
    pic.setFontSize(8);
    EXPECT_EQ(label.Width(), pic.TextWidth(" 12.5 "));
    // One line of this font is 13 pixels high, 13 * 15 = 195 twips; the two-line captions below
    // need twice that, 390.
    EXPECT_EQ(label.Height(), 195);
    EXPECT_EQ(label.Left(), 300) << "the top-left corner stays";
    EXPECT_EQ(label.Top(), 450);

    label.setCaption("Wide line\r\nx");
    // With several lines the widest one decides the width, and the line break itself adds nothing
    // to it.
    EXPECT_EQ(label.Width(), pic.TextWidth("Wide line"));
    EXPECT_EQ(label.Height(), 390);
    label.setCaption("a\nb"); // a lone line feed breaks a label's line too
    EXPECT_EQ(label.Height(), 390);

    label.setFontSize(16); // a new font resizes as well
    EXPECT_GT(label.Height(), 390);

    label.setAutoSize(false);
    const double height = label.Height();
    label.setCaption("a much longer caption than before\r\nin two lines");
    EXPECT_EQ(label.Height(), height) << "no longer follows the text";
    // The text is now wider than the label, which shows that the caption really outgrew the size
    // that was kept.
    EXPECT_LT(label.Width(), label.textSizePx().width() * 15.0);
}

TEST_F(Labels, AccessKeyMarksAreNotShownOrMeasured)
{
    Label label;
    label.setAutoSize(true);
    // A single ampersand marks the access key and vanishes, while a doubled one shows as one
    // ampersand.
    label.setCaption("&Save && go");
    EXPECT_EQ(label.displayLines(), QStringList{"Save & go"});
    const double marked = label.Width();
    label.setCaption("Save & go");
    // Switched off after the caption is set, so the lines and the automatic width must follow this
    // change too, with the ampersand now taken literally.
    label.setUseMnemonic(false);
    EXPECT_EQ(label.displayLines(), QStringList{"Save & go"});
    EXPECT_EQ(label.Width(), marked);
}

TEST_F(Labels, AlignmentAndBackground)
{
    struct Row { short alignment; int inkLeftMin, inkLeftMax; };
    // The text width depends on the font, so it is measured on a label with the same default font
    // and the expected places are worked out from it.
    Label probe;
    probe.setAutoSize(true);
    probe.setCaption("IIII");
    const int textPx = probe.textSizePx().width();
    // The two pixels of play allow for blank space before the first letter. A text 12 pixels wide,
    // when centred, would have to start its ink at 44..46.
    const Row rows[] = {{Label::LeftJustify, 0, 2}, {Label::RightJustify, 100 - textPx, 100 - textPx + 2},
                        {Label::Center, (100 - textPx) / 2, (100 - textPx) / 2 + 2}};
    for (const Row& r : rows) {
        Label label;
        label.Move(0, 0, 100 * 15.0, 20 * 15.0);
        label.setCaption("IIII");
        label.setAlignment(r.alignment);
        label.setBackColor(kWhite);
        label.setForeColor(kRed);
        const QImage img = render(label);
        const QRect ink = boundsOf(img, kRed);
        EXPECT_GE(ink.left(), r.inkLeftMin) << r.alignment;
        EXPECT_LE(ink.left(), r.inkLeftMax) << r.alignment;
        EXPECT_EQ(countOf(img, kGreen), 0) << "opaque";
        // Red and white together fill all 2000 pixels, so the text has no blended edge colours.
        EXPECT_EQ(countOf(img, kRed) + countOf(img, kWhite), 100 * 20);

        label.setBackStyle(Label::Transparent);
        EXPECT_EQ(countOf(render(label), kWhite), 0);
        EXPECT_GT(countOf(render(label), kGreen), 0);
    }
    Label label;
    EXPECT_THROW(label.setAlignment(3), RuntimeError);
    EXPECT_THROW(label.setBackStyle(2), RuntimeError);
    EXPECT_THROW(label.setFontSize(-1), RuntimeError);
}

TEST_F(Labels, SurfaceCanPaintALabelIntoItsLayer)
{
    Label label;
    label.Move(0, 0, 30 * 15.0, 15 * 15.0);
    label.setBackColor(kBlue);
    PictureBox pic;
    makePlain(pic, 60, 60);
    // The place is given in pixels, not twips: (10, 20) is also the corner of the blue area found
    // in the image.
    pic.PaintWidget(label, 10, 20);
    EXPECT_EQ(boundsOf(pic.image(), kBlue), QRect(10, 20, 30, 15));
}

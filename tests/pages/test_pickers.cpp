// The pickers as a host's user meets them, the pages opened through
// ShowPropertyPages: the font dialog confirmed with or without a change, and the
// picture lists at screen scales 1, 1.5 and 2.

#include "PageFixture.h"
#include "pages/Pickers.h"
#include "pages/PropertyPagesDialog.h"
#include "support/AsUser.h"

#include <QDialogButtonBox>
#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace pages_test::pickers {

// ---- font picker ----

struct FontFacts {
    QString name;
    float size = 0;
    bool bold = false, italic = false, underline = false, strikethru = false;
    int color = 0;
    bool operator==(const FontFacts&) const = default;
};

void PrintTo(const FontFacts& f, std::ostream* os)
{
    *os << '"' << f.name.toStdString() << "\" " << f.size << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
        << (f.underline ? " underline" : "") << (f.strikethru ? " strikethru" : "") << " color " << f.color;
}

FontFacts facts(const FontClass& f)
{
    return {f.Name(), f.Size(), f.Bold(), f.Italic(), f.Underline(), f.Strikethru(), f.Color()};
}

void setFacts(FontClass& f, const FontFacts& to)
{
    f.setName(to.name);
    f.setSize(to.size);
    f.setBold(to.bold);
    f.setItalic(to.italic);
    f.setUnderline(to.underline);
    f.setStrikethru(to.strikethru);
    f.setColor(to.color);
}

// Opens the pages as a host does, presses the X-Axes page's tick-label font button,
// lets `change` work the font dialog before its OK, and closes the pages with OK.
void pickTickFont(Orvane4Ctl& ctl, void (*change)(FontPickerDialog&))
{
    const platform::ScopedModalDialogHook hook([change](QDialog& d) {
        if (auto* picker = dynamic_cast<FontPickerDialog*>(&d)) {
            if (change)
                change(*picker);
            return int(QDialog::Accepted);
        }
        auto& pages = dynamic_cast<PropertyPagesDialog&>(d);
        pages.page(QStringLiteral("X-Axes"))->findChild<QPushButton*>(QStringLiteral("cmdTicksFont"))->click();
        pages.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return int(QDialog::Accepted);
    });
    ctl.ShowPropertyPages();
}

struct FontCase {
    const char* name;
    FontFacts before;
    void (*change)(FontPickerDialog&); // the user's edit; none presses OK only
    FontFacts after;
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

void setFamily(FontPickerDialog& d)
{
    QFont f = d.currentFont();
    f.setFamily(QStringLiteral("Liberation Serif"));
    d.setCurrentFont(f);
}

void setSizeFourteen(FontPickerDialog& d)
{
    QFont f = d.currentFont();
    f.setPointSize(14);
    d.setCurrentFont(f);
}

void toggleUnderline(FontPickerDialog& d)
{
    QFont f = d.currentFont();
    f.setUnderline(!f.underline());
    d.setCurrentFont(f);
}

// "Arial" is a face this system lacks (it draws with a substitute), and 8.25 points
// is no size of the dialog's.
const FontFacts kArialBold{"Arial", 8, true, false, false, false, 0};
const FontFacts kArialEffects{"Arial", 8.25f, false, true, true, true, 0x0000FF};
const FontFacts kSerifBoldItalic{"Liberation Serif", 11.5f, true, true, false, false, 0x008000};

const FontCase kFontCases[] = {
    {"OkLeavesASubstitutedBoldFace", kArialBold, nullptr, kArialBold},
    {"OkLeavesAFaceWithItsEffects", kArialEffects, nullptr, kArialEffects},
    {"OkLeavesAnInstalledFace", kSerifBoldItalic, nullptr, kSerifBoldItalic},
    {"ANewFaceIsWritten", kArialBold, setFamily, {"Liberation Serif", 8, true, false, false, false, 0}},
    {"ANewSizeIsWritten", kArialEffects, setSizeFourteen, {"Arial", 14, false, true, true, true, 0x0000FF}},
    {"AnEffectTurnedOffIsWritten", kArialEffects, toggleUnderline, {"Arial", 8.25f, false, true, false, true, 0x0000FF}},
};

class FontPicker : public PageTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontPicker, WritesWhatTheUserChangedAndNothingElse)
{
    const FontCase& c = GetParam();
    setFacts(*ctl->XScale(1)->TicksFont(), c.before);
    ctl->Refresh();
    pickTickFont(*ctl, c.change);
    EXPECT_EQ(facts(*ctl->XScale(1)->TicksFont()), c.after);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FontPicker, ::testing::ValuesIn(kFontCases), testsupport::ParamName());

// ---- picture lists ----

// The picture lists of the Profiles page, which holds one of each kind.
constexpr const char* kListCombos[] = {"LineStyleImageCombo", "LineWidthImageCombo", "MarkStyleImageCombo"};

// The box of what a picture draws (its pixels that are not white), in the
// picture's logical pixels: every logical pixel a drawn device pixel touches.
QRect drawnBox(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    const double r = picture.devicePixelRatio();
    return QRect(QPoint(int(std::floor(left / r)), int(std::floor(top / r))),
                 QPoint(int(std::ceil((right + 1) / r)) - 1, int(std::ceil((bottom + 1) / r)) - 1));
}

// The drawn boxes of every list picture as the pages opened by a host show them:
// each item's picture at the list's own size and the ratio of its window.
std::vector<QRect> shownBoxes(Orvane4Ctl& ctl)
{
    std::vector<QRect> out;
    const platform::ScopedModalDialogHook hook([&out](QDialog& d) {
        for (const char* name : kListCombos) {
            auto* combo = d.findChild<QComboBox*>(QString::fromLatin1(name));
            const QSize size = combo->objectName().startsWith(QLatin1String("Mark")) ? QSize(15, 15) : QSize(100, 15);
            for (int i = 0; i < combo->count(); ++i)
                out.push_back(drawnBox(combo->itemIcon(i).pixmap(size, combo->devicePixelRatioF()).toImage()));
        }
        return int(QDialog::Rejected);
    });
    ctl.ShowPropertyPages();
    return out;
}

std::string boxesText(const std::vector<QRect>& boxes)
{
    std::string out;
    for (const QRect& b : boxes)
        out += std::to_string(b.left()) + ',' + std::to_string(b.top()) + ',' + std::to_string(b.right()) + ','
               + std::to_string(b.bottom()) + ';';
    return out;
}

std::vector<QRect> boxesFromText(const char* text)
{
    std::vector<QRect> out;
    for (const QString& box : QString::fromLatin1(text).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList v = box.split(QLatin1Char(','));
        out.push_back(QRect(QPoint(v[0].toInt(), v[1].toInt()), QPoint(v[2].toInt(), v[3].toInt())));
    }
    return out;
}

constexpr const char* kScaleOneBoxes = "ORVANE_TEST_SCALE_ONE_LIST_BOXES";

class PictureLists : public PageTest {};

// At scale 1 (this process) the boxes are taken; at 1.5 and 2, in a child with the
// screen so scaled, each box lies where it lay at 1, give or take a logical pixel
// for the rounding of device pixels.
TEST_F(PictureLists, PictureListsAreWholeAndCentredAtEveryScale)
{
    if (!testsupport::inRerunChild()) {
        ASSERT_EQ(qApp->devicePixelRatio(), 1);
        const std::vector<QRect> boxes = shownBoxes(*ctl);
        ASSERT_EQ(boxes.size(), 14u);
        for (const char* scale : {"1.5", "2"}) {
            const testsupport::UserRunResult run =
                testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", scale}, {kScaleOneBoxes, boxesText(boxes)}});
            EXPECT_TRUE(run.started) << run.output;
            EXPECT_EQ(run.exitCode, 0) << "at scale " << scale << ": " << run.output;
        }
        return;
    }
    const std::vector<QRect> expected = boxesFromText(std::getenv(kScaleOneBoxes));
    const std::vector<QRect> shown = shownBoxes(*ctl);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect &s = shown[i], &e = expected[i];
        const bool near = std::abs(s.left() - e.left()) <= 1 && std::abs(s.right() - e.right()) <= 1
                          && std::abs(s.top() - e.top()) <= 1 && std::abs(s.bottom() - e.bottom()) <= 1;
        EXPECT_TRUE(near) << "picture " << i << " at ratio " << qApp->devicePixelRatio() << ": " << boxesText({s})
                          << " where scale 1 has " << boxesText({e});
    }
}

} // namespace pages_test::pickers

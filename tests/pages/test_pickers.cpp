// The pickers as a host's user meets them, the pages opened through
// ShowPropertyPages: the font dialog confirmed with or without a change.

#include "PageFixture.h"
#include "pages/Pickers.h"
#include "pages/PropertyPagesDialog.h"

#include <QDialogButtonBox>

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

} // namespace pages_test::pickers

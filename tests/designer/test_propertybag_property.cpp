// The PropertyBag property: the saved settings as text, through the meta-object as
// a form designer and generated form code reach it.
#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "support/ParamName.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace Orvane4_4;

namespace {
using testsupport::PrintTo;

QMetaProperty bagProperty()
{
    const QMetaObject& mo = Orvane4Ctl::staticMetaObject;
    return mo.property(mo.indexOfProperty("PropertyBag"));
}

TEST(PropertyBagProperty, IsADesignableStoredText)
{
    const QMetaProperty p = bagProperty();
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(p.metaType(), QMetaType::fromType<QString>());
    EXPECT_TRUE(p.isWritable());
    EXPECT_TRUE(p.isDesignable());
    EXPECT_TRUE(p.isStored());
}

TEST(PropertyBagProperty, TextRestoresAnEqualControl)
{
    Orvane4Ctl source;
    source.setNumProfiles(3);
    source.setNumXScales(2);
    source.setBackColor(0x00FF00);
    source.Profile(2)->setLabel(QStringLiteral("Pressure\twith tab\nand line"));
    source.XScale(2)->setScaleMode(smManual);
    source.XScale(2)->setMin(-2.5);
    source.XScale(2)->setMax(1e-7);
    source.Plot()->Border()->setLineWidth(3);
    const QString text = source.property("PropertyBag").toString();
    EXPECT_NE(text, Orvane4Ctl().PropertyBag());

    platform::RecordingMessageSink sink;
    Orvane4Ctl copy;
    copy.setProperty("PropertyBag", text);
    EXPECT_TRUE(sink.calls().isEmpty());
    EXPECT_EQ(copy.PropertyBag(), text);
    EXPECT_EQ(copy.NumProfiles(), 3);
    EXPECT_EQ(copy.BackColor(), 0x00FF00);
    EXPECT_EQ(copy.Profile(2)->Label(), QStringLiteral("Pressure\twith tab\nand line"));
    EXPECT_EQ(copy.XScale(2)->Min(), -2.5);
    EXPECT_EQ(copy.XScale(2)->Max(), 1e-7);
    EXPECT_EQ(copy.Plot()->Border()->LineWidth(), 3);
}

struct MalformedCase {
    const char* name;
    const char* text;
    int backColor; // after the text: what a good line set, or the default
};

class MalformedBagText : public ::testing::TestWithParam<MalformedCase> {};

// A text that cannot be read whole is reported once; what it could not give keeps
// its default, whatever the control held before.
TEST_P(MalformedBagText, IsReportedAndLeavesDefaults)
{
    Orvane4Ctl ctl;
    ctl.setNumProfiles(5);
    ctl.setBackColor(0x0000FF);
    platform::RecordingMessageSink sink;
    EXPECT_NO_THROW(ctl.setPropertyBag(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(sink.calls().size(), 1);
    EXPECT_EQ(ctl.NumProfiles(), 1);
    EXPECT_EQ(ctl.BackColor(), GetParam().backColor);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedBagText,
    ::testing::Values(MalformedCase{"Empty", "", 0xC0C0C0}, MalformedCase{"NotABag", "<rect>garbage</rect>", 0xC0C0C0},
                      MalformedCase{"BadLinesAmongGood", "OrvanePropertyBag\t1\nNumProfiles\tI2\ttwelve\nBackColor\tI4\t255\nNumXScales\n",
                                    255},
                      MalformedCase{"CountOutOfRange", "OrvanePropertyBag\t1\nNumProfiles\tI2\t9000\n", 0xC0C0C0}),
    testsupport::ParamName());

} // namespace

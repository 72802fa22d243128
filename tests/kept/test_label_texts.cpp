// What drawing keeps across a scale generation and between generations: label texts
// by all they are made of, and the steady span's reads of the fonts' substitutes,
// which a substitution or a message box after it finds anew.

#include "platform/KeptCache.h"
#include "platform/MessageBox.h"
#include "platform/draw/Fonts.h"
#include "scales/ScaleFormat.h"

#include <QFont>
#include <QLocale>

#include <gtest/gtest.h>

namespace kept_label_texts {

using namespace Orvane4_4;

// The texts a scale writes are the same with its label texts kept and written anew,
// whatever the order of scales, locales and patterns that meet the kept texts.
TEST(KeptLabelTexts, EveryInputOfATextIsPartOfItsKey)
{
    ScaleState numbers;
    numbers.Ticks.Interval = 0.5;
    numbers.Ticks.FirstTick = 0;
    numbers.Ticks.LastTick = 10;
    ScaleState coarse = numbers;
    coarse.Ticks.Interval = 2;
    ScaleState wide = numbers;
    wide.Ticks.LastTick = 1e16;
    ScaleState exponent = numbers;
    exponent.ExponentLabels = true;
    ScaleState pattern = numbers;
    pattern.NumericFormat = QStringLiteral("0.000");
    ScaleState dates;
    dates.DateTimeScale = true;
    dates.DateTimeFormat = QStringLiteral("dd mmm hh:nn");
    ScaleState times = dates;
    times.DateTimeFormat = QStringLiteral("hh:nn:ss");
    const ScaleState* scales[] = {&numbers, &coarse, &wide, &exponent, &pattern, &dates, &times};
    const double values[] = {0, 1.5, 2, 45000.25, 45000.5 + 1.0 / 86400.0};
    const QLocale saved;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const QString& separator : {QStringLiteral("."), QStringLiteral(",")})
            for (const ScaleState* scale : scales)
                for (const double v : values) {
                    LabelTextsKept = false;
                    const QString plain = FormatScaleValue(v, *scale, separator);
                    LabelTextsKept = true;
                    EXPECT_EQ(FormatScaleValue(v, *scale, separator), plain)
                        << locale.name().toStdString() << " " << separator.toStdString() << " " << v;
                }
    }
    QLocale::setDefault(saved);
    EXPECT_GT(KeptLabelTextCount(), 0);
    EXPECT_LE(KeptLabelTextCount(), kMaxKeptLabelTexts);
}

// Within a steady span a name's substitutes are read once; a substitution made after
// the span, or while a message box shown within it was open, is found.
TEST(SteadySpan, SubstitutesAreReadAgainAfterTheSpanAndAfterAMessageBox)
{
    const QString family = QStringLiteral("Orvane Steady Test Face");
    struct Remove {
        QString family;
        ~Remove() { QFont::removeSubstitutions(family); }
    } remove{family};
    platform::RecordingMessageSink boxes;
    {
        const platform::kept::Steady steady;
        const QStringList before = platform::substitutedFamilies(family);
        QFont::insertSubstitution(family, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(platform::substitutedFamilies(family), before) << "read once in the span";
        platform::MessageBox::show(QStringLiteral("a box"));
        EXPECT_TRUE(platform::substitutedFamilies(family).contains(QStringLiteral("Liberation Serif"), Qt::CaseInsensitive)) << "after a box";
        QFont::insertSubstitution(family, QStringLiteral("Liberation Mono"));
    }
    EXPECT_TRUE(platform::substitutedFamilies(family).contains(QStringLiteral("Liberation Mono"), Qt::CaseInsensitive))
        << "after the span: " << platform::substitutedFamilies(family).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform::kept::steadySpan(), 0u);
}

} // namespace kept_label_texts

// Every locale Qt knows, as a table: each number the chart writes (tick labels,
// read-outs, number patterns, the export) reads back to its value in that locale and
// holds whole characters only, and the locale's long time (the "ttttt" and
// "Long Time" patterns, the error log's time) ends in no separator.
#include "ExportFixture.h"

#include "scales/ScaleFormat.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/LocaleSymbols.h"
#include "platform/Str.h"

#include <QStringList>

#include <cmath>
#include <map>

namespace export_test {
namespace {

// A UTF-16 surrogate without its partner, or the replacement character, which a
// lone surrogate becomes on its way through UTF-8.
bool hasBrokenCharacter(const QString& t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QChar::ReplacementCharacter || c.isLowSurrogate())
            return true;
        if (c.isHighSurrogate()) {
            if (i + 1 == t.size() || !t[i + 1].isLowSurrogate())
                return true;
            ++i;
        }
    }
    return false;
}

bool endsInSeparator(const QString& t)
{
    static const QString separators = QStringLiteral(",;:\u060C\u3001");
    return !t.isEmpty() && (t.back().isSpace() || separators.contains(t.back()) || t.endsWith(platform::localeSymbols().timeSeparator));
}

// A number text with the value it stands for.
struct Written {
    const char* what;
    double value;
    QString text;
};

// The failures of one locale, each "what: text".
QStringList numberFaults(const std::vector<Written>& texts)
{
    QStringList faults;
    for (const Written& w : texts) {
        const std::optional<double> back = platform::parseNumber(w.text);
        if (hasBrokenCharacter(w.text) || !back || *back != w.value)
            faults << QStringLiteral("%1 \"%2\"").arg(QLatin1String(w.what), w.text);
    }
    return faults;
}

// A linear scale's record whose ticks step by `interval`.
ScaleState linearScale(double interval, double first, double last)
{
    ScaleState r;
    r.NumericFormat = AutoNumericFormat();
    r.Ticks.Interval = interval;
    r.Ticks.FirstTick = first;
    r.Ticks.LastTick = last;
    r.Ticks.NumTicks = int(std::lround((last - first) / interval)) + 1;
    return r;
}

class EveryLocale : public ExportTest {
protected:
    void TearDown() override { QLocale::setDefault(before); }
    const QLocale before;
};

TEST_F(EveryLocale, NumbersReadBackAndTimesEndInNoSeparator)
{
    const std::vector<double> xs{1000.25, -0.75, 0.5}, ys{2.5e-7, 1234567.125, -12.5};
    setProfiles({{QStringLiteral("P"), xs, ys}});
    const ScaleState quarters = linearScale(0.25, -1, 1000.25);
    const ScaleState tiny = linearScale(1e-7, 0, 3e-7);

    const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    std::map<QString, QStringList> faults; // by locale
    for (const QLocale& loc : locales) {
        QLocale::setDefault(loc);
        const QString key = loc.name() + QLatin1Char(' ') + loc.bcp47Name(); // ff_BF is Latin and Adlam
        QStringList& found = faults[key];
        const QString sep = GetDecimalSeparator();
        std::vector<Written> texts;
        for (const double v : {1000.25, -0.75})
            texts.push_back({"label", v, FormatScaleValue(v, quarters, sep)});
        texts.push_back({"small label", 2e-7, FormatScaleValue(2e-7, tiny, sep)});
        for (const double v : {1000.25, -0.75})
            texts.push_back({"read-out", v, FormatReadOutValue(v, CalcDecimalPlaces(v, quarters, sep), quarters)});
        for (const char* pattern : {"0.00", "#,##0.00", "Standard", "Fixed", "General Number", ""})
            texts.push_back({pattern, 1234.5, platform::format(1234.5, QString::fromLatin1(pattern))});

        // The export, each field read back.
        ctl->SaveChartDataToClipboard(QStringLiteral("\t"), false);
        QStringList rows = clipboardText().isEmpty() ? QStringList() : QString::fromUtf8(clipboardText()).split(QStringLiteral("\r\n"));
        if (rows.size() != int(xs.size()) + 2)
            found << QStringLiteral("export of %1 lines").arg(rows.size());
        for (int r = 1; r + 1 < rows.size() && r <= int(xs.size()); ++r) {
            const QStringList fields = rows[r].split(QLatin1Char('\t'));
            texts.push_back({"export x", xs[std::size_t(r - 1)], fields.value(0)});
            texts.push_back({"export y", ys[std::size_t(r - 1)], fields.value(1)});
        }
        found << numberFaults(texts);

        const double evening = 0.75; // 18:00:00
        for (const auto& [what, text] : {std::pair{"ttttt", platform::format(evening, QStringLiteral("ttttt"))},
                                         std::pair{"Long Time", platform::format(evening, QStringLiteral("Long Time"))},
                                         std::pair{"log time", platform::dateTimeText(QDateTime(QDate(2026, 12, 18), QTime(18, 0)))}}) {
            if (endsInSeparator(text) || hasBrokenCharacter(text))
                found << QStringLiteral("%1 \"%2\"").arg(QLatin1String(what), text);
        }
        if (found.isEmpty())
            faults.erase(key);
    }
    QStringList table;
    for (const auto& [name, list] : faults)
        table << name + QStringLiteral(": ") + list.join(QStringLiteral("; "));
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << locales.size() << " locales:\n"
                                << table.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace export_test

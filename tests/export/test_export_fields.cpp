// The export as a reader of delimited text splits it: in a locale whose decimal
// separator is a comma, and with captions and labels that hold the delimiter, double
// quotes and line breaks, every line reads back as the fields written.
#include "ExportFixture.h"

#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QLocale>

#include <optional>
#include <string>
#include <vector>

namespace export_test::export_fields {
namespace {
using testsupport::PrintTo;

using Rows = std::vector<std::vector<std::string>>;

bool at(const QByteArray& text, qsizetype i, const QByteArray& what)
{
    return QByteArrayView(text).sliced(i).startsWith(what);
}

// Reads text as RFC 4180 has it, with any delimiter: lines end with CR LF; a field
// that starts with a double quote runs to the lone double quote that closes it ("" in
// it stands for one) and is followed by the delimiter or the line's end; any other
// field runs to the first delimiter or line end. Nothing for text it cannot read.
std::optional<Rows> readDelimited(const QByteArray& text, const QByteArray& delimiter)
{
    Rows rows(1);
    for (qsizetype i = 0; i < text.size();) {
        std::string field;
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"' && !at(text, i + 1, "\""))
                    break;
                field += text[i];
                i += text[i] == '"';
            }
            ++i;
        } else {
            while (i < text.size() && !at(text, i, delimiter) && !at(text, i, "\r\n"))
                field += text[i++];
        }
        rows.back().push_back(field);
        if (at(text, i, delimiter)) {
            i += delimiter.size();
            if (i == text.size())
                return std::nullopt;
        } else if (at(text, i, "\r\n")) {
            i += 2;
            rows.emplace_back();
        } else {
            return std::nullopt;
        }
    }
    if (!rows.back().empty())
        return std::nullopt;
    rows.pop_back();
    return rows;
}

struct FieldsCase {
    const char* name;
    QLocale locale;
    QString delimiter;
};

class Fields : public ExportTest, public ::testing::WithParamInterface<FieldsCase> {};

// The number's text with the locale's decimal separator in place of the point.
std::string inLocale(const char* number)
{
    return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint()).toStdString();
}

TEST_P(Fields, EveryLineReadsBackAsTheFieldsWritten)
{
    const testsupport::ScopedLocale locale(GetParam().locale);
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    setProfiles({{"A \"B\", C;", {1000, 1000, 1000}, {0.5, 1, 1.5}}, {"x,", {-2.25, 1e-7}, {1.79E+308, 0}}});
    ctl->XScale(1)->setLabel("Time, s,");
    ctl->YScale(1)->setLabel("U\r\nline 2\r\nline 3");

    const QByteArray text = exported(GetParam().delimiter);
    const Rows expected = {
        {"Time, s,", "A \"B\", C; - U line 2\r\nline 3", "Time, s,", "x, - U line 2\r\nline 3"},
        {"1000", inLocale("0.5"), inLocale("-2.25"), inLocale("1.79E+308")},
        {"1000", "1", "1E-07", "0"},
        {"1000", inLocale("1.5"), "", ""},
    };
    EXPECT_EQ(readDelimited(text, GetParam().delimiter.toUtf8()), expected) << text.toStdString();
    EXPECT_TRUE(boxes.calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ExportTest, Fields,
                         ::testing::Values(FieldsCase{"GermanComma", QLocale(QLocale::German, QLocale::Germany), ","},
                                           FieldsCase{"FrenchSemicolon", QLocale(QLocale::French, QLocale::France), ";"},
                                           FieldsCase{"TurkishComma", QLocale(QLocale::Turkish, QLocale::Turkey), ","},
                                           FieldsCase{"GermanBlank", QLocale(QLocale::German, QLocale::Germany), " "},
                                           FieldsCase{"GermanCommaBlank", QLocale(QLocale::German, QLocale::Germany), ", "},
                                           // The X caption's last comma makes the delimiter
                                           // with the first comma of the one after it.
                                           FieldsCase{"FrenchTwoCommas", QLocale(QLocale::French, QLocale::France), ",,"}),
                         testsupport::ParamName());

// Tab-separated text quotes only a field that holds a tab: a double quote or a line
// break elsewhere stays as it is.
TEST_F(ExportTest, TabSeparatedTextQuotesOnlyAFieldHoldingATab)
{
    const testsupport::ScopedLocale locale(QLocale(QLocale::German, QLocale::Germany));
    setProfiles({{"a\tb \"c\"", {0.5}, {1}}, {"\"d\"", {2}, {3}}});
    ctl->XScale(1)->setLabel("say \"x\"\r\nthen");
    EXPECT_EQ(exported(), QByteArray("say \"x\"\r\nthen\t\"a\tb \"\"c\"\" - \"\tsay \"x\"\r\nthen\t\"d\" - \r\n0,5\t1\t2\t3\r\n"));
}

} // namespace
} // namespace export_test::export_fields

// A by-hand survey of X tick labels as a reader counts them: for a grid of views (a date,
// number or log range, a label pattern, a control width), the control's X scale is drawn
// through its public settings (a new control, one Refresh) and its printed labels read
// back; QCustomPlot's ticker for the same kind is given the same range, the same plot
// place and width and the same ticks font, and its labels measured. Each side's count is
// of the labels a reader can use: inside the room the control gives its X labels, over
// no other label, differing from the label before, and naming their tick (a date label
// stands on the start of what it names; a number reads as its tick's value).
// Built and run by scripts/label-survey.sh; it is no part of the build or the tests.
//
// Output: one line a view to the file named first (tab separated), and a summary on
// standard output: views where QCustomPlot shows more readable labels, fewer, equal, and
// the losing views by kind, pattern and span.

#include "Orvane4_4.h"
#include "Orvane4_4/LegendClass.h"
#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "platform/Format.h"
#include "platform/Variant.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "support/ScaleLabels.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QTextStream>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orvane4_4;

namespace {

enum class Kind { Date, Number, Log };

struct View {
    Kind kind;
    QString pattern; // a date pattern; empty for numbers
    QString span;    // the span's name, for the classes of the summary
    double min, max; // OLE dates or numbers
    int width;       // the control's width in pixels
};

struct SeenLabel {
    QString text;
    double left, right; // control pixels
    double tick;        // the value it stands at (QCustomPlot); NAN where not known
};

struct Side {
    int shown = 0;       // labels printed inside the room, over no other
    int readable = 0;    // of those, differing from the one before and naming their tick
    int overlapping = 0; // labels inside the room over another
    QStringList texts;
};

constexpr double kHeight = 400;
constexpr double kOleUnixDay = 25569; // 1 January 1970 as an OLE date

QString dateText(double ole, const QString& pattern)
{
    return platform::format(platform::Variant::date(ole), pattern);
}

// A date label names its tick where the tick stands on the start of what it names: the
// instant a second before reads otherwise (a pattern's text rounds to the second).
bool namesDate(const QString& text, double ole, const QString& pattern)
{
    return dateText(ole - 1.0 / 86400, pattern) != text;
}

// A number label names its tick where it reads as the tick's value to its last digit.
bool namesNumber(const QString& text, double tick, const QLocale& locale)
{
    bool ok = false;
    const double v = locale.toDouble(QString(text).remove(locale.groupSeparator()), &ok);
    if (!ok)
        return false;
    const int e = int(text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    const int point = int(mantissa.indexOf(locale.decimalPoint()));
    const int decimals = point < 0 ? 0 : int(mantissa.size()) - point - 1;
    const double unit = std::pow(10.0, exponent - decimals);
    return std::fabs(v - tick) <= 0.5 * unit * (1 + 1e-9) + std::fabs(tick) * 1e-14;
}

// Counts labels (left to right) as a reader does in the room from..to.
Side count(std::vector<SeenLabel> labels, double from, double to, const std::function<bool(const SeenLabel&)>& names)
{
    std::sort(labels.begin(), labels.end(), [](const SeenLabel& a, const SeenLabel& b) { return a.left < b.left; });
    Side side;
    constexpr double rim = 0.5;
    QString before;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const SeenLabel& l = labels[i];
        bool clear = l.left + rim >= from && l.right - rim <= to;
        for (std::size_t j = 0; clear && j < labels.size(); ++j)
            if (j != i && labels[j].left + rim < l.right - rim && l.left + rim < labels[j].right - rim)
                clear = false;
        if (!clear) {
            side.overlapping += l.left + rim >= from && l.right - rim <= to ? 1 : 0;
            continue;
        }
        ++side.shown;
        side.texts << l.text;
        if (l.text != before && names(l)) {
            ++side.readable;
            before = l.text;
        }
    }
    return side;
}

// The control's side: a new control showing the view on its X scale, drawn once.
struct Ours {
    Side side;
    double plotLeft = 0, plotRight = 0, roomFrom = 0, roomTo = 0;
    QFont font;
};

Ours drawOurs(const View& v)
{
    Orvane4Ctl c;
    c.resize(v.width, int(kHeight));
    const double rows[] = {v.min, 1.0, v.max, 2.0};
    c.Profile(1)->setNumSamples(2);
    c.setProfileData(1, rows, 2);
    ScaleClass& x = *c.XScale(1);
    if (v.kind == Kind::Date) {
        x.setFormatStyle(fsDateTime);
        x.setDateTimeFormat(v.pattern);
    }
    if (v.kind == Kind::Log)
        x.setScaleType(stLog);
    // SURVEY_SPACING sets the X scale's TickLabelSpacing (the least space between two
    // labels, which QCustomPlot does not keep); the default without it.
    if (const QByteArray spacing = qgetenv("SURVEY_SPACING"); !spacing.isEmpty())
        x.setTickLabelSpacing(spacing.toDouble());
    x.setScaleMode(smManual);
    x.setMin(v.min);
    x.setMax(v.max);
    x.setLabel(QString());
    c.YScale(1)->setLabelVertical(QString());
    c.Refresh();

    Ours o;
    ChartState& s = Orvane4Ctl::Internal::state(c);
    const platform::PictureBox& pic = *s.picXScale[0];
    // The ticks font, as the picture prints its labels with it.
    QFont font;
    bool haveFont = false;
    testsupport::ScaleLabelReader reader(c);
    const platform::PictureBox::PrintObserver readerObserver = platform::PictureBox::setPrintObserver(
        [&](const platform::PictureBox& p, const QString& text, double px, double py) {
            if (&p == &pic && !haveFont && !text.trimmed().isEmpty()) {
                font = p.currentFont();
                haveFont = true;
            }
            readerObserver(p, text, px, py);
        });
    (v.kind == Kind::Log ? DrawXScaleLog : DrawXScaleLinear)(s, 0);
    platform::PictureBox::setPrintObserver(readerObserver);
    const double tx = platform::twipsPerPixelX();
    const ScaleState& r = s.XScaleState[0];
    o.roomFrom = std::max(pic.Left() / tx, 0.0);
    o.roomTo = std::min((pic.Left() + pic.Width()) / tx, double(v.width));
    o.plotLeft = (pic.Left() + r.LabelOverhang) / tx;
    o.plotRight = (pic.Left() + pic.ScaleWidth() - r.LabelOverhang) / tx;
    o.font = font;
    std::vector<SeenLabel> seen;
    for (const testsupport::ShownLabel& l : reader.labels())
        if (l.scale == QLatin1String("X1") && !l.caption)
            seen.push_back({l.text, l.box.left(), l.box.right(), NAN});
    o.side = count(seen, o.roomFrom, o.roomTo, [](const SeenLabel&) { return true; });
    return o;
}

// QCustomPlot's date ticker writing each label in the control's pattern, so that both
// sides print the same texts and differ in the ticks they choose alone.
class PatternDateTicker : public QCPAxisTickerDateTime {
public:
    explicit PatternDateTicker(QString pattern) : m_pattern(std::move(pattern)) { setDateTimeSpec(Qt::UTC); }

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override
    {
        return dateText(tick / 86400 + kOleUnixDay, m_pattern);
    }

private:
    QString m_pattern;
};

Side drawQcp(const View& v, const Ours& o)
{
    QCustomPlot p;
    p.resize(v.width, int(kHeight));
    p.axisRect()->setAutoMargins(QCP::msNone);
    p.axisRect()->setMargins(QMargins(int(std::lround(o.plotLeft)), 10,
                                      int(std::lround(v.width - o.plotRight)), 60));
    p.xAxis->setTickLabelFont(o.font);
    double lo = v.min, hi = v.max;
    if (v.kind == Kind::Date) {
        p.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new PatternDateTicker(v.pattern)));
        lo = (v.min - kOleUnixDay) * 86400;
        hi = (v.max - kOleUnixDay) * 86400;
    } else if (v.kind == Kind::Log) {
        p.xAxis->setScaleType(QCPAxis::stLogarithmic);
        p.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTickerLog));
    }
    p.xAxis->setRange(lo, hi);
    p.toPixmap(v.width, int(kHeight));
    const QFontMetricsF metrics(o.font);
    std::vector<SeenLabel> seen;
    const QVector<double> ticks = p.xAxis->tickVector();
    const QVector<QString> texts = p.xAxis->tickVectorLabels();
    for (int i = 0; i < ticks.size() && i < texts.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        const double at = p.xAxis->coordToPixel(ticks[i]);
        const double w = metrics.horizontalAdvance(texts[i]);
        seen.push_back({texts[i], at - w / 2, at + w / 2, ticks[i]});
    }
    const QLocale locale = p.locale();
    return count(seen, o.roomFrom, o.roomTo, [&](const SeenLabel& l) {
        if (v.kind == Kind::Date)
            return namesDate(l.text, l.tick / 86400 + kOleUnixDay, v.pattern);
        return namesNumber(l.text, l.tick, locale);
    });
}

std::vector<View> grid()
{
    std::vector<View> views;
    const int widths[] = {250, 330, 420, 520, 640, 780, 950, 1150, 1400};
    const QString patterns[] = {
        "mmm yyyy",   "mmmm d, yyyy", "dd-mmm-yy hh:mm:ss", "hh:mm",       "m/d/yy",     "yyyy",       "General Date",
        "Long Date",  "Medium Date",  "Short Date",         "Long Time",   "Medium Time", "Short Time", "d mmm",
    };
    const double minute = 1.0 / 1440;
    const std::pair<const char*, double> spans[] = {
        {"10 minutes", 10 * minute}, {"2 hours", 120 * minute}, {"12 hours", 0.5},  {"2 days", 2},
        {"2 weeks", 14},            {"2 months", 61},          {"5 months", 150}, {"1 year", 365},
        {"4 years", 1461},          {"15 years", 5479},        {"60 years", 21915}, {"250 years", 91311},
    };
    const double starts[] = {36526.3, 33000.0 + 17.0 / 24, -18000.55};
    for (const double start : starts)
        for (const auto& [name, span] : spans)
            for (const QString& pattern : patterns)
                for (const int w : widths)
                    if ((std::hash<double>()(start + span) + qHash(pattern) + std::size_t(w)) % 8 < 7)
                        views.push_back({Kind::Date, pattern, QString::fromLatin1(name), start, start + span, w});
    const std::pair<double, double> numbers[] = {{0, 1},       {0, 7},         {-3, 11},      {0, 1000},    {-0.02, 0.13},
                                                 {1E6, 1E6 + 3}, {1E9, 1E9 + 1}, {0, 2.5E7},    {-1E-6, 4E-6}, {12.5, 13.1},
                                                 {0, 86400},   {1999, 2031}};
    for (const auto& [lo, hi] : numbers)
        for (const int w : widths)
            views.push_back({Kind::Number, {}, QStringLiteral("%1..%2").arg(lo).arg(hi), lo, hi, w});
    const std::pair<double, double> logs[] = {{1, 10},  {1, 100},    {1, 1000},   {1, 1E6}, {1, 1E16},
                                              {1.5, 800}, {0.001, 1}, {2, 5},      {30, 70}, {1E9, 1E9 + 1}};
    for (const auto& [lo, hi] : logs)
        for (const int w : widths)
            views.push_back({Kind::Log, {}, QStringLiteral("%1..%2").arg(lo).arg(hi), lo, hi, w});
    return views;
}

const char* kindName(Kind k)
{
    return k == Kind::Date ? "date" : k == Kind::Number ? "number" : "log";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s views.tsv\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "kind\tpattern\tspan\tmin\tmax\twidth\tplot\tours_shown\tours_readable\tqcp_shown\tqcp_readable\tqcp_"
           "overlapping\tours\tqcp\n";
    // By kind: views QCustomPlot wins (more readable labels, none over another), loses,
    // ties, and those where some of its labels lie over others; the views it wins by
    // kind, pattern and span.
    std::map<std::string, std::array<int, 4>> totals, totalsShown;
    std::map<std::string, int> losing;
    for (const View& v : grid()) {
        const Ours o = drawOurs(v);
        const Side q = drawQcp(v, o);
        const auto outcome = [&](int ours, int theirs) {
            return q.overlapping > 0 && theirs > ours ? 3 : theirs > ours ? 0 : theirs < ours ? 1 : 2;
        };
        ++totals[kindName(v.kind)][std::size_t(outcome(o.side.readable, q.readable))];
        ++totalsShown[kindName(v.kind)][std::size_t(outcome(o.side.shown, q.shown))];
        const int won = outcome(o.side.readable, q.readable);
        if (won == 0)
            ++losing[std::string(kindName(v.kind)) + " | " + v.pattern.toStdString() + " | " + v.span.toStdString()];
        out << kindName(v.kind) << '\t' << v.pattern << '\t' << v.span << '\t' << QString::number(v.min, 'g', 17) << '\t'
            << QString::number(v.max, 'g', 17) << '\t' << v.width << '\t' << int(o.plotRight - o.plotLeft) << '\t'
            << o.side.shown << '\t' << o.side.readable << '\t' << q.shown << '\t' << q.readable << '\t' << q.overlapping << '\t'
            << o.side.texts.join(QStringLiteral(" | ")) << '\t' << q.texts.join(QStringLiteral(" | ")) << '\n';
    }
    const auto table = [](const char* title, const std::map<std::string, std::array<int, 4>>& t) {
        std::printf("%s\n%-8s %10s %10s %10s %22s\n", title, "kind", "QCP more", "QCP fewer", "equal",
                    "QCP more, some over");
        for (const auto& [kind, n] : t)
            std::printf("%-8s %10d %10d %10d %22d\n", kind.c_str(), n[0], n[1], n[2], n[3]);
    };
    table("Labels in the room over no other (QCustomPlot against the control):", totalsShown);
    table("\nOf those, the readable ones: differing from the one before and naming their tick:", totals);
    std::printf("\nViews where QCustomPlot shows more readable labels, by kind | pattern | span:\n");
    for (const auto& [name, n] : losing)
        std::printf("%4d  %s\n", n, name.c_str());
    return 0;
}

#include "output/Export.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/StepTrap.h"
#include "output/OutputActions.h"
#include "platform/CommonDialog.h"
#include "platform/Str.h"
#include "platform/files/WholeFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvane4_4 {
namespace {

// A sample as exported: NULL keeps its stored value whatever the factor, anything
// else is scaled (and may leave the double range, which the callers refuse).
double scaledSample(double raw, double factor)
{
    return IsNullValue(raw) ? raw : raw * factor;
}

const QString kNoStep;

// One included profile as the writers need it.
struct ExportColumn {
    const double* x = nullptr;
    const double* y = nullptr;
    int n = 0;
    double fx = 1, fy = 1;
    int profile = 0; // 0-based
};

struct ExportPlan {
    std::vector<ExportColumn> columns;
    int rows = 1;
    QByteArray header; // with its CR LF
};

QString num(long long v)
{
    return QString::number(v);
}

QString sampleStep(int profile, int n, int sample)
{
    return QStringLiteral("idxProfile=") + num(profile + 1) + QStringLiteral(" NumSamples=") + num(n) + QStringLiteral(" idxSamples=")
        + num(sample + 1);
}

// Profile p's factors, read once: its X and Y scales' multipliers.
void factorsOf(const ChartState& s, const ProfileClass& p, double& fx, double& fy)
{
    fx = s.XScaleFactor.at(std::size_t(p.XScale() - 1));
    fy = s.YScaleFactor.at(std::size_t(p.YScale() - 1));
}

// A header field as written: a CR or LF that is not part of a CR LF pair would end
// the header line for a reader, and stands as a blank.
QByteArray headerField(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        else if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            text[i] = QLatin1Char(' ');
    }
    return text.toUtf8();
}

// How the fields are written so that a reader splits every line into the fields that
// were written, as RFC 4180 has it: a field that holds the delimiter (or one that would
// make a delimiter with the start of the delimiter after it), a double quote or a line
// break stands between double quotes, its own double quotes doubled. Tab-separated text
// quotes only a field that holds a tab: its readers take quotes and line breaks as they
// stand. A delimiter that is empty, or holds a double quote or a line break, leaves
// every field as it is, as no quoting could set it apart.
class FieldQuoting {
public:
    explicit FieldQuoting(const QByteArray& delimiter)
        : m_delim(delimiter), m_tab(delimiter == "\t"),
          m_active(!delimiter.isEmpty() && !delimiter.contains('"') && !delimiter.contains('\r') && !delimiter.contains('\n'))
    {
    }

    // The field as written.
    QByteArray apply(const QByteArray& field) const
    {
        if (!needed(field.constData(), field.size()))
            return field;
        QByteArray quoted = field;
        quoted.replace('"', "\"\"");
        return '"' + quoted + '"';
    }

    // Quotes the number text of `size` bytes at `text` in place where it needs it (a
    // number holds no double quote or line break); there is room for two more bytes.
    // Returns its size.
    qsizetype applyInPlace(char* text, qsizetype size) const
    {
        if (!m_active || !splits(text, size))
            return size;
        std::memmove(text + 1, text, std::size_t(size));
        text[0] = text[size + 1] = '"';
        return size + 2;
    }

private:
    bool needed(const char* field, qsizetype size) const
    {
        if (!m_active)
            return false;
        if (!m_tab)
            for (const char c : {'"', '\r', '\n'})
                if (std::memchr(field, c, std::size_t(size)))
                    return true;
        return splits(field, size);
    }

    // Whether a delimiter starts within the field, read on into the delimiter written
    // after it.
    bool splits(const char* field, qsizetype size) const
    {
        const char* const end = field + size;
        const qsizetype d = m_delim.size();
        for (const char* at = field; (at = static_cast<const char*>(std::memchr(at, m_delim[0], std::size_t(end - at)))); ++at) {
            const qsizetype inField = std::min(d, qsizetype(end - at));
            if (std::memcmp(at, m_delim.constData(), std::size_t(inField)) == 0 &&
                std::memcmp(m_delim.constData() + inField, m_delim.constData(), std::size_t(d - inField)) == 0)
                return true;
        }
        return false;
    }

    QByteArray m_delim;
    bool m_tab;
    bool m_active;
};

// The sizes and factors of every profile, arrays brought to their NumSamples.
ExportPlan makePlan(ChartState& s, const QString& delimiter, bool visibleOnly)
{
    ExportPlan plan;
    const QByteArray delim = delimiter.toUtf8();
    const FieldQuoting quoting(delim);
    bool first = true;
    for (int p = 0; p < s.NumProfiles; ++p) {
        ResizeProfileSamplesIfChanged(s, p);
        ProfileClass& prof = ProfileAt(s, p);
        if (visibleOnly && !prof.Visible())
            continue;
        ProfileSamples& d = SamplesAt(s, p);
        ExportColumn c;
        c.n = prof.NumSamples();
        if (int(d.X.size()) < c.n || int(d.Y.size()) < c.n)
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
        c.x = d.X.data();
        c.y = d.Y.data();
        c.profile = p;
        factorsOf(s, prof, c.fx, c.fy);
        plan.columns.push_back(c);
        plan.rows = std::max(plan.rows, c.n);

        QString yCaption = s.YAxis.at(std::size_t(prof.YScale() - 1)).Scale->Label();
        const qsizetype crlf = yCaption.indexOf(QStringLiteral("\r\n"));
        if (crlf >= 0)
            yCaption.replace(crlf, 2, QStringLiteral(" "));
        if (!first)
            plan.header += delim;
        first = false;
        plan.header += quoting.apply(headerField(s.XAxis.at(std::size_t(prof.XScale() - 1)).Scale->Label()));
        plan.header += delim;
        plan.header += quoting.apply(headerField(prof.Label() + QStringLiteral(" - ") + yCaption));
    }
    plan.header += "\r\n";
    return plan;
}

// A scaled value beyond the double range, named by profile and sample.
struct ScaledOverflow {
    int profile, n, sample;
};

// Writes the rows into blocks of about blockBytes, handing each to sink(const char*,
// qsizetype). Returns the failing sample, if any; nothing is handed on after it.
template <class Sink>
std::optional<ScaledOverflow> writeRows(const ExportPlan& plan, const QByteArray& delim, qsizetype blockBytes, Sink&& sink)
{
    const QByteArray sep = platform::decimalSeparator().toUtf8();
    const FieldQuoting quoting(delim);
    const qsizetype fieldMax = 34 + sep.size() + delim.size();
    const qsizetype rowMax = qsizetype(plan.columns.size()) * 2 * fieldMax + 2;
    std::vector<char> buf(std::size_t(std::max(blockBytes, rowMax) + rowMax));
    char* const begin = buf.data();
    char* out = begin;
    auto putDelim = [&] {
        std::memcpy(out, delim.constData(), std::size_t(delim.size()));
        out += delim.size();
    };
    // False when the scaled value leaves the double range.
    auto putValue = [&](double raw, double f) {
        const double v = scaledSample(raw, f);
        if (!std::isfinite(v))
            return false;
        out += quoting.applyInPlace(out, platform::doubleToUtf8(v, sep, out));
        return true;
    };
    for (int r = 0; r < plan.rows; ++r) {
        bool first = true;
        for (const ExportColumn& c : plan.columns) {
            if (!first)
                putDelim();
            first = false;
            if (r >= c.n) {
                putDelim();
                continue;
            }
            if (!putValue(c.x[r], c.fx))
                return ScaledOverflow{c.profile, c.n, r};
            putDelim();
            if (!putValue(c.y[r], c.fy))
                return ScaledOverflow{c.profile, c.n, r};
        }
        *out++ = '\r';
        *out++ = '\n';
        if (out - begin >= blockBytes) {
            sink(begin, out - begin);
            out = begin;
        }
    }
    if (out != begin)
        sink(begin, out - begin);
    return std::nullopt;
}

// Reports one failure of a writer under its name, with the control's shown flag.
void report(ChartState& s, const QString& procedure, const platform::RuntimeError& e)
{
    Steps(s, procedure).report(e);
}

void reportOverflow(ChartState& s, const QString& procedure, const ScaledOverflow& o)
{
    s.log.StepText = sampleStep(o.profile, o.n, o.sample);
    report(s, procedure, platform::RuntimeError(platform::err::Overflow));
}

// The whole text in memory as UTF-8; nothing after a reported failure. A text
// beyond maxChars fails with 7.
std::optional<QByteArray> buildText(ChartState& s, const QString& delimiter, bool visibleOnly, const QString& procedure, qsizetype maxChars)
{
    std::optional<QByteArray> text;
    Steps(s, procedure)([&] {
        const ExportPlan plan = makePlan(s, delimiter, visibleOnly);
        QByteArray all;
        // Room for the longest text the rows can take; pages never written are never
        // touched, so the text is built without a copy as it grows.
        const qsizetype fieldMax = 30 + delimiter.toUtf8().size();
        try {
            all.reserve(std::min<qsizetype>(maxChars, plan.header.size() + qsizetype(plan.rows) * (qsizetype(plan.columns.size()) * 2 * fieldMax + 2)));
        } catch (const std::bad_alloc&) {
            // No room reserved: the text grows as it is written.
        }
        auto append = [&](const char* p, qsizetype n) {
            // A UTF-8 text never has fewer bytes than UTF-16 units.
            if (n > maxChars - all.size())
                throw platform::RuntimeError(platform::err::OutOfMemory);
            all.append(p, n);
        };
        append(plan.header.constData(), plan.header.size());
        const auto failed = writeRows(plan, delimiter.toUtf8(), qsizetype(1) << 18, append);
        if (failed)
            reportOverflow(s, procedure, *failed);
        else
            text = std::move(all);
    });
    return text;
}

} // namespace

platform::Variant ChartDataAtScaleFactor(ChartState& s)
{
    s.log.StepText.clear();
    const QString proc = QStringLiteral("ChartDataAtScaleFactor");
    platform::Variant result;
    Steps(s, proc)([&] {
        s.log.StepText = QStringLiteral("Determine greatest number of samples");
        int rows = 0;
        for (int p = 0; p < s.NumProfiles; ++p)
            rows = std::max(rows, ProfileAt(s, p).NumSamples());
        s.log.StepText = QStringLiteral("Greatest number of samples - ") + num(rows);
        auto table = std::make_shared<platform::VariantArray>(1, rows, 1, 2 * s.NumProfiles);
        for (int p = 0; p < s.NumProfiles; ++p) {
            ResizeProfileSamplesIfChanged(s, p);
            ProfileClass& prof = ProfileAt(s, p);
            const ProfileSamples& d = SamplesAt(s, p);
            const int n = prof.NumSamples();
            double fx, fy;
            factorsOf(s, prof, fx, fy);
            s.log.StepText = QStringLiteral("idxProfile=") + num(p + 1) + QStringLiteral(" NumSamples=") + num(n);
            if (int(d.X.size()) < n || int(d.Y.size()) < n)
                throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
            for (int k = 0; k < n; ++k) {
                const double x = scaledSample(d.X[std::size_t(k)], fx);
                const double y = scaledSample(d.Y[std::size_t(k)], fy);
                if (!std::isfinite(x) || !std::isfinite(y)) {
                    s.log.StepText = sampleStep(p, n, k);
                    throw platform::RuntimeError(platform::err::Overflow);
                }
                table->at(k + 1, 2 * p + 1) = x;
                table->at(k + 1, 2 * p + 2) = y;
            }
        }
        result = platform::Variant(std::move(table));
    });
    return result;
}

void SaveChartDataToFile(ChartState& s, const QString& path, const QString& delimiter, bool visibleOnly)
{
    s.log.StepText.clear();
    const QString proc = QStringLiteral("SaveChartDataToFile");
    Steps(s, proc)([&] {
        const ExportPlan plan = makePlan(s, delimiter, visibleOnly);
        // A value that overflows when scaled stops the export: the new file is dropped
        // and the old one, if any, stays as it was.
        struct Stopped {};
        std::optional<ScaledOverflow> failed;
        try {
            platform::writeWholeFile(
                path,
                [&](QIODevice& file) {
                    bool written = file.write(plan.header) == plan.header.size();
                    failed = writeRows(plan, delimiter.toUtf8(), qsizetype(1) << 20, [&](const char* p, qsizetype n) {
                        written = written && file.write(p, n) == n;
                    });
                    if (failed)
                        throw Stopped{};
                    return written;
                },
                platform::Durability::Synced);
        } catch (const Stopped&) {
            reportOverflow(s, proc, *failed);
        }
    });
}

void SaveChartDataToClipboard(ChartState& s, const QString& delimiter, bool visibleOnly, qsizetype maxChars)
{
    s.log.StepText.clear();
    const QString proc = QStringLiteral("SaveChartDataToClipboard");
    const std::optional<QByteArray> text = buildText(s, delimiter, visibleOnly, proc, maxChars);
    // Plain text handed over as UTF-8: half the memory of the same text as a QString,
    // which readers of the clipboard's text get decoded.
    if (text)
        Steps(s, proc)([&] {
            auto* mime = new QMimeData;
            mime->setData(QStringLiteral("text/plain"), *text);
            QGuiApplication::clipboard()->setMimeData(mime);
        });
}

void ExportChartData(ChartState& s)
{
    s.log.StepText.clear();
    const auto buttons = s.m_Toolbar->Buttons();
    if (buttons->ExportDataDestination() != edFile) {
        SaveChartDataToClipboard(s, buttons->ExportDataDelimiter(), buttons->ExportDataVisibleProfilesOnly());
        return;
    }
    // A dialog cancelled (or failing) ends the export.
    const bool chosen = Steps::quietly([&] {
        platform::CommonDialog& dlg = PrepareFileDialog(s);
        dlg.DialogTitle = buttons->ExportDataToolTipText();
        dlg.Filter = QStringLiteral("(*.txt)|*.txt");
        dlg.DefaultExt = QStringLiteral("txt");
        dlg.ShowSave(s.ctl);
    });
    if (!chosen)
        return;
    SaveChartDataToFile(s, s.dlgCommonDialog->FileName, buttons->ExportDataDelimiter(), buttons->ExportDataVisibleProfilesOnly());
}

} // namespace Orvane4_4

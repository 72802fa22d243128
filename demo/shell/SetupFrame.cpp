/*
 * Gives example set-ups their text helpers, random numbers and common form steps. Rnd() prefers
 * the source held in rndSource() and otherwise advances g_rndState, which all callers share, so
 * the draws of one example shift those of the next.
 */
#include "shell/SetupFrame.h"

#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Str.h"

#include <cstdint>

namespace tallowby {

const QString CrLf = QStringLiteral("\r\n");

QString DescriptionText(const QStringList& lines)
{
    return lines.join(CrLf);
}

QString Quoted(const QString& text)
{
    const QChar quote(34);
    return quote + text + quote;
}

QString NumberText(double value)
{
    return platform::doubleToText(value);
}

QString NumberText(float value)
{
    return platform::singleToText(value);
}

QString NumberText(int value)
{
    return QString::number(value);
}

namespace {
// A 32-bit xorshift generator with a fixed start; the top 24 bits of each state
// make the single-precision value, so every value is exact and below 1.
constexpr std::uint32_t RndStart = 0x2545F491u;
std::uint32_t g_rndState = RndStart;

float nextBuiltIn()
{
    // Zero would stay zero through these steps, but they never reach it from a nonzero state.
    std::uint32_t x = g_rndState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The whole state is stored though the result uses 24 bits: 0x80000000 gives 8388608 /
    // 16777216 = 0.5.
    g_rndState = x;
    return float(x >> 8) * (1.0f / 16777216.0f);
}

std::function<float()>& rndSource()
{
    static std::function<float()> source;
    return source;
}
} // namespace

float Rnd()
{
    return rndSource() ? rndSource()() : nextBuiltIn();
}

void ResetRnd()
{
    g_rndState = RndStart;
}

ScopedRnd::ScopedRnd(std::function<float()> source) : m_previous(std::move(rndSource()))
{
    rndSource() = std::move(source);
}

ScopedRnd::~ScopedRnd()
{
    // Nested replacements must end in reverse order. Rnd() leaves g_rndState alone while a source
    // is set, so the built-in sequence resumes where it stopped.
    rndSource() = std::move(m_previous);
}

void SyncOptionChecks(frmMain& form)
{
    form.SyncOptionChecks();
}

void RunTrendTail(frmMain& form, const QString& updateTime)
{
    // Both values must be in place before the press: its Click reads the box for the interval and
    // starts the timer whose ticks use TrendSample.
    form.TrendSample = 0;
    form.cbTrendUpdateTime->setText(updateTime);
    form.cmdStartTrend->setValue(true);
}

bool DataFileAvailable(frmMain& form, const DataArray& array)
{
    if (!array.empty())
        return true;
    const QString file = DataFileName(array, form);
    form.Orvane4Ctl1->Refresh();
    form.SyncOptionChecks();
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("This example needs the data file %1, which could not be read at start-up.").arg(file),
        QString(),
        QStringLiteral("Folders searched: %1").arg(form.dataFolders().join(QStringLiteral(", "))),
    }));
    return false;
}

} // namespace tallowby

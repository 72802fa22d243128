// The counts of profiles, scales and stacks. Each setter checks the new count,
// stores it and brings the dependent state into line: profile objects and their
// sample arrays, the scale bounds of the profiles and stacks, the stacks' height
// shares. Nothing is drawn here; the next Refresh or Redraw lays the chart out.
//
// A run-time failure inside an accepted setting is reported under the setter's
// name with the current step text and the setter goes on with its next statement,
// so one failing profile or stack does not stop the rest.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "face/Creation.h"
#include "state/DataStore.h"
#include "state/ProfileClassInternal.h"
#include "state/StepTrap.h"
#include "state/YStackClassInternal.h"

#include <algorithm>

namespace Orvane4_4 {
namespace {

QString num(int v) { return QString::number(v); }

// The profile at 0-based index i. A missing element (a profile whose creation
// failed) is a failure of the statement that uses it, never a null access.
ProfileClass& profileAt(ChartState& s, int i)
{
    if (i < 0 || std::size_t(i) >= s.Profile.size())
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    ProfileClass* p = s.Profile[std::size_t(i)].get();
    if (!p)
        throw platform::RuntimeError(platform::err::ObjectNotSet);
    return *p;
}

YStackClass& stackAt(ChartState& s, int i)
{
    if (i < 0 || i >= kMaxStacks)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    YStackClass* st = s.YStack[std::size_t(i)].get();
    if (!st)
        throw platform::RuntimeError(platform::err::ObjectNotSet);
    return *st;
}

// Sizes profile i's arrays to its NumSamples, keeping what fits: a pending sample
// count change is applied, and arrays of any other size (a new profile's empty
// ones) are brought to the count with zeros.
void sizeProfileSamples(ChartState& s, int i)
{
    ProfileClass& p = profileAt(s, i);
    ResizeProfileSamplesIfChanged(s, i);
    ProfileSamples& d = s.m_ChartData.at(std::size_t(i));
    const std::size_t n = std::size_t(p.NumSamples());
    ReserveSamples(d, n);
    if (d.X.size() != n)
        d.X.resize(n, 0.0);
    if (d.Y.size() != n)
        d.Y.resize(n, 0.0);
    MarkSamplesChanged(s, d);
}

// Shares the plot height evenly over the first NumYStacks stacks and gives them
// the bound NumYScales; the stacks out of use get the share 1.
void shareStackHeights(ChartState& s, Steps& step)
{
    const short n = s.NumYStacks;
    const float share = float(100.0 / double(n));
    for (int st = 0; st < n; ++st) {
        step([&] { YStackClass::Internal::Class_SetHeightPercentage(stackAt(s, st), share); });
        step([&] { YStackClass::Internal::Class_SetNumYScalesUB(stackAt(s, st), s.NumYScales); });
    }
    for (int st = n; st < kMaxStacks; ++st)
        step([&] { YStackClass::Internal::Class_SetHeightPercentage(stackAt(s, st), 1.0f); });
}

// Lowers each stack's own count of Y scales that exceeds the chart's. A stack's
// value never exceeds its bound, and the bound of a stack in use was just set to
// NumYScales, so the setter accepts the lowered value.
void lowerStackScaleCounts(ChartState& s, Steps& step, int stacks)
{
    for (int st = 0; st < stacks; ++st) {
        step([&] {
            YStackClass& stack = stackAt(s, st);
            if (stack.NumYScales() > s.NumYScales) {
                s.log.StepText = QStringLiteral("Update YStack(") + num(st) + QStringLiteral(").NumYScales to ") + num(s.NumYScales);
                stack.setNumYScales(s.NumYScales);
            }
        });
    }
}

// After NumYScales was lowered: a stack count above it would lay out stacks with
// no Y scale to show, and a stack showing more Y scales than exist would index
// scales past the count. Both are brought down to the new count; the stacks still
// in use share the height evenly, as a new NumYStacks does.
void keepStacksWithinYScales(ChartState& s, Steps& step)
{
    if (s.NumYStacks > s.NumYScales) {
        s.log.StepText = QStringLiteral("Update NumYStacks to ") + num(s.NumYScales);
        s.NumYStacks = s.NumYScales;
        s.log.StepText = QStringLiteral("Reinit stacking height");
        shareStackHeights(s, step);
    }
    lowerStackScaleCounts(s, step, kMaxStacks);
}

// Moves profile i to scale 1 when its Y (or X) scale no longer exists.
void moveOffRemovedYScale(ChartState& s, Steps& step, int i)
{
    step([&] {
        ProfileClass& p = profileAt(s, i);
        if (p.YScale() > s.NumYScales) {
            s.log.StepText = QStringLiteral("Update Profile(") + num(i) + QStringLiteral(").YScale to 1");
            p.setYScale(1);
        }
    });
}

void moveOffRemovedXScale(ChartState& s, Steps& step, int i)
{
    step([&] {
        ProfileClass& p = profileAt(s, i);
        if (p.XScale() > s.NumXScales) {
            s.log.StepText = QStringLiteral("Update Profile(") + num(i) + QStringLiteral(").xScale to 1");
            p.setXScale(1);
        }
    });
}

void reject(ChartState& s, const QString& property, short n)
{
    s.log.ErrorMessage = property + QStringLiteral(" value (") + num(n) + QStringLiteral(") out of range");
    LogErrorMessage(s.log, QStringLiteral("Let ") + property, s.log.ErrorMessage);
}

void growProfiles(ChartState& s, Steps& step, int from, int to)
{
    step([&] { s.Profile.resize(std::size_t(to)); });
    for (int i = from; i < to; ++i) {
        s.log.StepText = QStringLiteral("New ProfileClass");
        step([&] { s.Profile.at(std::size_t(i)) = std::make_shared<ProfileClass>(); });
        s.log.StepText = QStringLiteral("idx=") + num(i) + QStringLiteral(" Class_SetYScaleUB, NumYScales=") + num(s.NumYScales);
        step([&] { ProfileClass::Internal::Class_SetYScaleUB(profileAt(s, i), s.NumYScales); });
        s.log.StepText = QStringLiteral("idx=") + num(i) + QStringLiteral(" Class_SetXScaleUB, NumXScales=") + num(s.NumXScales);
        step([&] { ProfileClass::Internal::Class_SetXScaleUB(profileAt(s, i), s.NumXScales); });
        s.log.StepText = QStringLiteral("idx=") + num(i) + QStringLiteral(" Class_SetProfileIndex, Index=") + num(i);
        step([&] { ProfileClass::Internal::Class_SetProfileIndex(profileAt(s, i), short(i)); });
        step([&] { profileAt(s, i).setLabel(QStringLiteral("Profile") + num(i + 1)); });
        step([&] { GiveLogContext(s, profileAt(s, i)); });
    }
}

void shrinkProfiles(ChartState& s, Steps& step, int from, int to)
{
    for (int i = from; i < to; ++i) {
        s.log.StepText = QStringLiteral("Release ProfileClass");
        step([&] {
            if (std::size_t(i) < s.Profile.size())
                s.Profile[std::size_t(i)].reset();
        });
    }
    step([&] { s.Profile.resize(std::size_t(from)); });
}

} // namespace

short Orvane4Ctl::NumProfiles() const { return d->NumProfiles; }

void Orvane4Ctl::setNumProfiles(short n)
{
    ChartState& s = *d;
    s.log.StepText.clear();
    if (n < 1 || n > kMaxProfiles) {
        reject(s, QStringLiteral("NumProfiles"), n);
        return;
    }
    Steps step(s, QStringLiteral("Let NumProfiles"));

    const int m = s.NumProfiles;
    s.NumProfiles = n;
    if (n > m)
        growProfiles(s, step, m, n);
    else if (n < m)
        shrinkProfiles(s, step, n, m);

    // Released profiles take their samples with them; new ones start with
    // NumSamples zeros, and every profile's arrays match its sample count.
    step([&] { s.m_ChartData.resize(std::size_t(n)); });
    for (int i = 0; i < n; ++i)
        step([&] { sizeProfileSamples(s, i); });

    // Fewer profiles than scales: the scale counts come down to the profile count,
    // each profile in turn getting the new bound and leaving a removed scale.
    if (s.NumYScales > n) {
        s.log.StepText = QStringLiteral("Update NumYScales to ") + num(n);
        s.NumYScales = n;
        for (int i = 0; i < n; ++i) {
            step([&] { ProfileClass::Internal::Class_SetYScaleUB(profileAt(s, i), s.NumYScales); });
            moveOffRemovedYScale(s, step, i);
        }
        for (int st = 0; st < s.NumYStacks; ++st)
            step([&] { YStackClass::Internal::Class_SetNumYScalesUB(stackAt(s, st), s.NumYScales); });
        keepStacksWithinYScales(s, step);
    }
    if (s.NumXScales > n) {
        s.log.StepText = QStringLiteral("Update NumXScales to ") + num(n);
        s.NumXScales = n;
        for (int i = 0; i < n; ++i) {
            step([&] { ProfileClass::Internal::Class_SetXScaleUB(profileAt(s, i), s.NumXScales); });
            moveOffRemovedXScale(s, step, i);
        }
    }
    s.notify(QStringLiteral("NumProfiles"));
}

short Orvane4Ctl::NumXScales() const { return d->NumXScales; }

void Orvane4Ctl::setNumXScales(short n)
{
    ChartState& s = *d;
    s.log.StepText.clear();
    const int limit = std::min<int>(s.NumProfiles, kMaxScales);
    if (n < 1 || n > limit) {
        reject(s, QStringLiteral("NumXScales"), n);
        return;
    }
    Steps step(s, QStringLiteral("Let NumXScales"));
    s.log.StepText = QStringLiteral("Update NumXScales to ") + num(n);
    const short m = s.NumXScales;
    s.NumXScales = n;
    for (int i = 0; i < s.NumProfiles; ++i)
        step([&] { ProfileClass::Internal::Class_SetXScaleUB(profileAt(s, i), n); });
    if (n < m) {
        for (int i = 0; i < s.NumProfiles; ++i)
            moveOffRemovedXScale(s, step, i);
    }
    s.notify(QStringLiteral("NumXScales"));
}

short Orvane4Ctl::NumYScales() const { return d->NumYScales; }

void Orvane4Ctl::setNumYScales(short n)
{
    ChartState& s = *d;
    s.log.StepText.clear();
    const int limit = std::min<int>(s.NumProfiles, kMaxScales);
    if (n < 1 || n > limit) {
        reject(s, QStringLiteral("NumYScales"), n);
        return;
    }
    Steps step(s, QStringLiteral("Let NumYScales"));
    s.log.StepText = QStringLiteral("Update NumYScales to ") + num(n);
    const short m = s.NumYScales;
    s.NumYScales = n;
    for (int i = 0; i < s.NumProfiles; ++i)
        step([&] { ProfileClass::Internal::Class_SetYScaleUB(profileAt(s, i), n); });
    for (int st = 0; st < s.NumYStacks; ++st)
        step([&] { YStackClass::Internal::Class_SetNumYScalesUB(stackAt(s, st), n); });
    if (n < m) {
        for (int i = 0; i < s.NumProfiles; ++i)
            moveOffRemovedYScale(s, step, i);
    }
    keepStacksWithinYScales(s, step);
    s.notify(QStringLiteral("NumYScales"));
}

short Orvane4Ctl::NumYStacks() const { return d->NumYStacks; }

void Orvane4Ctl::setNumYStacks(short n)
{
    ChartState& s = *d;
    s.log.StepText.clear();
    if (n < 1 || n > s.NumYScales) {
        reject(s, QStringLiteral("NumYStacks"), n);
        return;
    }
    Steps step(s, QStringLiteral("Let NumYStacks"));
    s.log.StepText = QStringLiteral("Update NumYStacks to ") + num(n);
    s.NumYStacks = n;
    s.log.StepText = QStringLiteral("Reinit stacking height");
    shareStackHeights(s, step);
    // A stack taken into use may have been given more Y scales while its bound
    // was still a higher, older count.
    lowerStackScaleCounts(s, step, n);
    s.notify(QStringLiteral("NumYStacks"));
}

} // namespace Orvane4_4

/*
 * Saves the control's settings to a property bag and rebuilds the control from one. Both
 * directions are driven by a single static table of key rows, whose getters and setters work on
 * ChartState. Writing walks the sections in a fixed order and hands over each row's value with its
 * default. Restoring replaces the member objects, corrects the counts before sizing anything by
 * them, and then applies the rows section by section, scale ranges before scale modes. Each key
 * runs as its own step, the text in s.log.StepText names the current place for reports, and a
 * restore lets one message box through.
 */
#include "face/Persistence.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "face/Creation.h"
#include "state/DataStore.h"
#include "state/ProfileClassInternal.h"
#include "state/SettingInternal.h"
#include "state/StepTrap.h"
#include "state/YStackClassInternal.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "platform/PropertyBag.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace Orvane4_4 {
namespace {

using platform::Variant;

// ---- the key table ----

enum class KeyType { I2, I4, R4, R8, Bool, Text };

// Groups of keys that are written and restored together, in writing order.
enum class Section { General, Stack, Scrollbars, Toolbar, Buttons, Legend, CrossHairs, Chart, Plot, PlotBorder, XGrid, XScale, YGrid, YScale, Profile, Count };

// Scales take Min and Max only in manual mode: restoring applies the plain keys,
// then Min and Max in manual mode, then the stored mode.
enum class Phase { Plain, ManualRange, StoredMode };

// Converts to the type named by the key, not the C++ type the getter happens to return, so a value
// and its default have the same Variant type. The literal 8 of a font size, for example, becomes
// float 8 because its key is R4.
template <KeyType T, class V>
Variant typed(const V& v)
{
    // The choice has to be made at compile time: QString(v) would not compile for a double, nor
    // would the numeric casts for a QString.
    if constexpr (T == KeyType::I2)
        return Variant(std::int16_t(v));
    else if constexpr (T == KeyType::I4)
        return Variant(std::int32_t(v));
    else if constexpr (T == KeyType::R4)
        return Variant(float(v));
    else if constexpr (T == KeyType::R8)
        return Variant(double(v));
    else if constexpr (T == KeyType::Bool)
        return Variant(bool(v));
    else
        return Variant(QString(v));
}

// The inverse of typed: gives a setter the plain C++ value of the key's type. The return type
// differs per branch, which auto permits only because if constexpr discards the branches not
// taken.
template <KeyType T>
auto valueOf(const Variant& v)
{
    // R4 goes through double and is then narrowed to float. Bool goes through the 16-bit form,
    // where any non-zero value counts as true.
    if constexpr (T == KeyType::I2)
        return v.toInt16();
    else if constexpr (T == KeyType::I4)
        return v.toInt32();
    else if constexpr (T == KeyType::R4)
        return float(v.toDouble());
    else if constexpr (T == KeyType::R8)
        return v.toDouble();
    else if constexpr (T == KeyType::Bool)
        return v.toBool16() != 0;
    else
        return v.toString();
}

// One key pattern. For an indexed section a single row serves every element, and the index is
// passed to get and set at the time of the call.
struct KeyRow {
    // The table is sorted by this field and rowsOf searches by it, so the enumerators' order
    // decides which sections lie next to each other.
    Section section;
    // An empty prefix marks a fixed key: keyOf then leaves the index out, and applyRow asks the
    // bag directly instead of StoredValues.
    const char* prefix; // joined with the index in indexed sections
    const char* suffix;
    // Serves three ends: it is passed along when writing, it names the type a stored value is
    // converted to, and it is what a missing key restores unless whenMissing is set.
    Variant dflt;       // of the key's type
    // Goes through ChartState on each call rather than keeping a pointer to the setting object, so
    // it still works after a restore has replaced that object. The object must exist, as the rows
    // dereference it unchecked.
    Variant (*get)(ChartState&, int);
    void (*set)(ChartState&, int, const Variant&);
    // Restoring applies just the rows of the phase asked for; writing ignores the phase.
    Phase phase = Phase::Plain;
    // The value a missing key restores, when that is not the key's default.
    Variant (*whenMissing)(int) = nullptr;
};

// Takes the row by value and returns the changed copy, so that a KEY expression can be wrapped
// right inside the table's initializer list.
KeyRow withPhase(KeyRow r, Phase p)
{
    r.phase = p;
    return r;
}

// Wraps a row in the same way as withPhase. The function receives the zero-based index, so the
// label row gives element 0 the text "Profile1".
KeyRow whenMissing(KeyRow r, Variant (*f)(int))
{
    r.whenMissing = f;
    return r;
}

// A key read from and written to a setting object's property.
#define KEY(SEC, PRE, SUF, T, DEF, OBJ, GET, SET)                                                                                  \
    KeyRow                                                                                                                         \
    {                                                                                                                              \
        Section::SEC, PRE, SUF, typed<KeyType::T>(DEF),                                                                            \
            [](ChartState& s, int n) {                                                                                             \
                (void)n;                                                                                                           \
                return typed<KeyType::T>((OBJ).GET());                                                                             \
            },                                                                                                                     \
            [](ChartState& s, int n, const Variant& v) {                                                                           \
                (void)n;                                                                                                           \
                (OBJ).SET(valueOf<KeyType::T>(v));                                                                                 \
            }                                                                                                                      \
    }
// A key read from and written to a field of the control itself, without checks.
#define FIELD(SEC, NAME, T, DEF, FIELDNAME)                                                                                       \
    KeyRow                                                                                                                         \
    {                                                                                                                              \
        Section::SEC, "", NAME, typed<KeyType::T>(DEF), [](ChartState& s, int) { return typed<KeyType::T>(s.FIELDNAME); },    \
            [](ChartState& s, int, const Variant& v) { s.FIELDNAME = valueOf<KeyType::T>(v); }                                 \
    }
// The seven keys of a font.
#define FONT(SEC, PRE, FONTKEY, OBJ)                                                                                              \
    KEY(SEC, PRE, FONTKEY "Name", Text, "Arial", OBJ, Name, setName), KEY(SEC, PRE, FONTKEY "Size", R4, 8, OBJ, Size, setSize),   \
        KEY(SEC, PRE, FONTKEY "Color", I4, 0, OBJ, Color, setColor),                                                             \
        KEY(SEC, PRE, FONTKEY "Italic", Bool, false, OBJ, Italic, setItalic),                                                     \
        KEY(SEC, PRE, FONTKEY "Bold", Bool, false, OBJ, Bold, setBold),                                                           \
        KEY(SEC, PRE, FONTKEY "Strikethru", Bool, false, OBJ, Strikethru, setStrikethru),                                         \
        KEY(SEC, PRE, FONTKEY "Underline", Bool, false, OBJ, Underline, setUnderline)
// The keys of one axis: its grid, then its scale.
#define AXIS(A, GRIDSEC, SCALESEC, AXES)                                                                                          \
    KEY(GRIDSEC, A, A "GridOption", I4, 1, (*s.AXES[n].Grid), LineOption, setLineOption),                                          \
        KEY(GRIDSEC, A, A "GridStyle", I4, 1, (*s.AXES[n].Grid), LineStyle, setLineStyle),                                         \
        KEY(GRIDSEC, A, A "GridWidth", I4, 1, (*s.AXES[n].Grid), LineWidth, setLineWidth),                                         \
        KEY(GRIDSEC, A, A "GridColor", I4, 0, (*s.AXES[n].Grid), LineColor, setLineColor),                                         \
        KEY(SCALESEC, A, "Visible", Bool, true, (*s.AXES[n].Scale), Visible, setVisible)

// The key patterns, in writing order. Besides the settings of each object, the
// stack count and each stack's count of Y scales are kept: without them a chart
// of several stacks comes back with one, and the stack a Y scale belongs to (which
// the counts decide) is lost.
const std::vector<KeyRow>& keyTable()
{
    // Built once, on first use, and constant afterwards. The rows must keep their addresses,
    // because spans from rowsOf point into this vector and StoredValues works out a row's number
    // from its address.
    static const std::vector<KeyRow> rows = [] {
        // The order of rows inside a section is the order in which their keys are written and,
        // within a phase, in which the setters are called on restoring. Moving a row changes both.
        std::vector<KeyRow> t = {
            FIELD(General, "NumProfiles", I2, 1, NumProfiles),
            FIELD(General, "NumYScales", I2, 1, NumYScales),
            FIELD(General, "NumXScales", I2, 1, NumXScales),
            FIELD(General, "YStacking", Bool, false, YStacking),
            FIELD(General, "NumYStacks", I2, 1, NumYStacks),
            KEY(Stack, "YStack", "Visible", Bool, true, (*s.YStack[n]), Visible, setVisible),
            KEY(Stack, "YStack", "HeightPercentage", R4, 100, (*s.YStack[n]), HeightPercentage, setHeightPercentage),
            KEY(Stack, "YStack", "NumYScales", I2, 1, (*s.YStack[n]), NumYScales, setNumYScales),
            KEY(Scrollbars, "", "ScrollbarHorizontal", Bool, true, (*s.m_Scrollbars), HorizontalVisible, setHorizontalVisible),
            KEY(Scrollbars, "", "ScrollbarVertical", Bool, true, (*s.m_Scrollbars), VerticalVisible, setVerticalVisible),
            KEY(Toolbar, "", "ToolbarVisible", Bool, true, (*s.m_Toolbar), Visible, setVisible),
            KEY(Buttons, "", "ToolbarCrosshairsVisible", Bool, true, (*s.m_Toolbar->Buttons()), CrosshairsVisible, setCrosshairsVisible),
            KEY(Buttons, "", "ToolbarZoomVisible", Bool, true, (*s.m_Toolbar->Buttons()), ZoomVisible, setZoomVisible),
            KEY(Buttons, "", "ToolbarPanVisible", Bool, true, (*s.m_Toolbar->Buttons()), PanVisible, setPanVisible),
            KEY(Buttons, "", "ToolbarSaveImageVisible", Bool, true, (*s.m_Toolbar->Buttons()), SaveImageVisible, setSaveImageVisible),
            KEY(Buttons, "", "ToolbarExportDataVisible", Bool, true, (*s.m_Toolbar->Buttons()), ExportDataVisible, setExportDataVisible),
            KEY(Buttons, "", "ToolbarPrintVisible", Bool, true, (*s.m_Toolbar->Buttons()), PrintVisible, setPrintVisible),
            KEY(Legend, "", "LegendVisible", Bool, true, (*s.Legend), Visible, setVisible),
            KEY(Legend, "", "LegendBorderVisible", Bool, false, (*s.Legend), BorderVisible, setBorderVisible),
            KEY(Legend, "", "LegendYScaleVisible", Bool, false, (*s.Legend), YScaleVisible, setYScaleVisible),
            KEY(CrossHairs, "", "CrosshairsColor", I4, 255, (*s.CrossHairs), Color, setColor),
            KEY(CrossHairs, "", "CrosshairsWidth", I4, 1, (*s.CrossHairs), Width, setWidth),
            KEY(CrossHairs, "", "CrosshairsHorizontal", Bool, true, (*s.CrossHairs), HorizontalVisible, setHorizontalVisible),
            KEY(CrossHairs, "", "CrosshairsVertical", Bool, true, (*s.CrossHairs), VerticalVisible, setVerticalVisible),
            KEY(CrossHairs, "", "CoordsBackcolor", I4, 0xFFFF, (*s.CrossHairs), CoordsBackcolor, setCoordsBackcolor),
            KEY(CrossHairs, "", "CoordsVisible", Bool, true, (*s.CrossHairs), CoordsVisible, setCoordsVisible),
            KEY(CrossHairs, "", "YCoordInLegend", Bool, false, (*s.CrossHairs), YCoordInLegend, setYCoordInLegend),
            FIELD(Chart, "BackColor", I4, 0xC0C0C0, BackColor),
            KEY(Plot, "", "PlotBackColor", I4, 0xFFFFFF, (*s.Plot), BackColor, setBackColor),
            KEY(PlotBorder, "", "PlotBorderOption", I4, 1, (*s.Plot->Border()), LineOption, setLineOption),
            KEY(PlotBorder, "", "PlotBorderLineStyle", I4, 1, (*s.Plot->Border()), LineStyle, setLineStyle),
            KEY(PlotBorder, "", "PlotBorderLineWidth", I4, 1, (*s.Plot->Border()), LineWidth, setLineWidth),
            KEY(PlotBorder, "", "PlotBorderLineColor", I4, 0, (*s.Plot->Border()), LineColor, setLineColor),

            AXIS("X", XGrid, XScale, XAxis),
            KEY(XScale, "X", "Label", Text, "Time (s)", (*s.XAxis[n].Scale), Label, setLabel),
            FONT(XScale, "X", "LabelFont", (*s.XAxis[n].Scale->LabelFont())),
            FONT(XScale, "X", "TicksFont", (*s.XAxis[n].Scale->TicksFont())),
            KEY(XScale, "X", "FormatStyle", I4, 0, (*s.XAxis[n].Scale), FormatStyle, setFormatStyle),
            KEY(XScale, "X", "NumericFormat", Text, "(Auto)", (*s.XAxis[n].Scale), NumericFormat, setNumericFormat),
            KEY(XScale, "X", "DateTimeFormat", Text, "hh:mm:ss", (*s.XAxis[n].Scale), DateTimeFormat, setDateTimeFormat),
            KEY(XScale, "X", "TickLabelSpacing", R8, 1, (*s.XAxis[n].Scale), TickLabelSpacing, setTickLabelSpacing),
            KEY(XScale, "X", "ScaleType", I4, 0, (*s.XAxis[n].Scale), ScaleType, setScaleType),
            withPhase(KEY(XScale, "X", "ScaleMode", I4, 0, (*s.XAxis[n].Scale), ScaleMode, setScaleMode), Phase::StoredMode),
            withPhase(KEY(XScale, "X", "Min", R8, 0, (*s.XAxis[n].Scale), Min, setMin), Phase::ManualRange),
            withPhase(KEY(XScale, "X", "Max", R8, 0, (*s.XAxis[n].Scale), Max, setMax), Phase::ManualRange),

            AXIS("Y", YGrid, YScale, YAxis),
            KEY(YScale, "Y", "Label", Text, "", (*s.YAxis[n].Scale), Label, setLabel),
            KEY(YScale, "Y", "LabelVertical", Text, "", (*s.YAxis[n].Scale), LabelVertical, setLabelVertical),
            FONT(YScale, "Y", "LabelFont", (*s.YAxis[n].Scale->LabelFont())),
            FONT(YScale, "Y", "LabelVerticalFont", (*s.YAxis[n].Scale->LabelVerticalFont())),
            FONT(YScale, "Y", "TicksFont", (*s.YAxis[n].Scale->TicksFont())),
            KEY(YScale, "Y", "FormatStyle", I4, 0, (*s.YAxis[n].Scale), FormatStyle, setFormatStyle),
            KEY(YScale, "Y", "NumericFormat", Text, "(Auto)", (*s.YAxis[n].Scale), NumericFormat, setNumericFormat),
            KEY(YScale, "Y", "DateTimeFormat", Text, "hh:mm:ss", (*s.YAxis[n].Scale), DateTimeFormat, setDateTimeFormat),
            KEY(YScale, "Y", "TickLabelSpacing", R8, 1, (*s.YAxis[n].Scale), TickLabelSpacing, setTickLabelSpacing),
            KEY(YScale, "Y", "ScaleType", I4, 0, (*s.YAxis[n].Scale), ScaleType, setScaleType),
            withPhase(KEY(YScale, "Y", "ScaleMode", I4, 0, (*s.YAxis[n].Scale), ScaleMode, setScaleMode), Phase::StoredMode),
            withPhase(KEY(YScale, "Y", "Min", R8, 0, (*s.YAxis[n].Scale), Min, setMin), Phase::ManualRange),
            withPhase(KEY(YScale, "Y", "Max", R8, 0, (*s.YAxis[n].Scale), Max, setMax), Phase::ManualRange),

            KEY(Profile, "Profile", "Visible", Bool, true, (*s.Profile[n]), Visible, setVisible),
            KEY(Profile, "Profile", "YScale", I2, 1, (*s.Profile[n]), YScale, setYScale),
            KEY(Profile, "Profile", "XScale", I2, 1, (*s.Profile[n]), XScale, setXScale),
            // A missing label gives the label a new control has, not the refused empty one.
            whenMissing(KEY(Profile, "Profile", "Label", Text, "", (*s.Profile[n]), Label, setLabel),
                        [](int n) { return Variant(QStringLiteral("Profile") + QString::number(n + 1)); }),
            KEY(Profile, "Profile", "NumSamples", I4, 100, (*s.Profile[n]), NumSamples, setNumSamples),
            KEY(Profile, "Profile", "LineOption", I4, 1, (*s.Profile[n]), LineOption, setLineOption),
            KEY(Profile, "Profile", "LineColor", I4, 0, (*s.Profile[n]), LineColor, setLineColor),
            KEY(Profile, "Profile", "LineStyle", I4, 1, (*s.Profile[n]), LineStyle, setLineStyle),
            KEY(Profile, "Profile", "LineWidth", I4, 1, (*s.Profile[n]), LineWidth, setLineWidth),
            KEY(Profile, "Profile", "MarkerOption", I4, 1, (*s.Profile[n]), MarkerOption, setMarkerOption),
            KEY(Profile, "Profile", "MarkerBordercolor", I4, 0, (*s.Profile[n]), MarkerBordercolor, setMarkerBordercolor),
            KEY(Profile, "Profile", "MarkerFillcolor", I4, 0, (*s.Profile[n]), MarkerFillcolor, setMarkerFillcolor),
            KEY(Profile, "Profile", "MarkerStyle", I4, 1, (*s.Profile[n]), MarkerStyle, setMarkerStyle),
            KEY(Profile, "Profile", "MarkerSize", I2, 2, (*s.Profile[n]), MarkerSize, setMarkerSize),
        };
        // Writing and restoring visit the rows of one section at a time.
        std::stable_sort(t.begin(), t.end(), [](const KeyRow& a, const KeyRow& b) { return a.section < b.section; });
        // The sort must be a stable one, since it is what keeps rows of equal section in the order
        // listed above. Without any sort, the binary searches in rowsOf would have no valid basis.
        return t;
    }();
    return rows;
}

#undef AXIS
#undef FONT
#undef FIELD
#undef KEY

// Finds the section's rows by two binary searches, which rely on the table being sorted by
// section. The span points into the static table, so it stays valid and its rows may be identified
// by address. A section without rows gives an empty span.
std::span<const KeyRow> rowsOf(Section sec)
{
    const auto& t = keyTable();
    const auto lo = std::lower_bound(t.begin(), t.end(), sec, [](const KeyRow& r, Section v) { return r.section < v; });
    const auto hi = std::upper_bound(lo, t.end(), sec, [](Section v, const KeyRow& r) { return v < r.section; });
    return {lo, hi};
}

// Builds the full key text. Prefix "X", index 3 and suffix "GridColor" give "X3GridColor"; an
// empty prefix with suffix "PlotBackColor" gives just "PlotBackColor", whatever the index.
// StoredValues takes such keys apart again, so the two must agree on the form.
QString keyOf(const KeyRow& r, int n)
{
    QString key = QLatin1String(r.prefix);
    if (*r.prefix)
        key += QString::number(n);
    return key + QLatin1String(r.suffix);
}

// ---- the order of the sections ----

QString numbered(const char* what, int n)
{
    // Gives step texts such as "X Grid (3)", with the same zero-based index as in the keys.
    return QLatin1String(what) + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
}

// Each section in writing order with the step text it runs under and how many
// elements it covers.
struct SectionRun {
    Section section;
    QString stepText;
    // The one element this run covers. An indexed section gets a run for each element; an
    // unindexed one has 0 here, which its rows do not use.
    int index;
};

// Lists the runs for writing and for PropertyBagKeys. Stacks and axes are listed up to their full
// capacity, not up to the counts in use, while profiles follow numProfiles; zero gives no profile
// runs.
std::vector<SectionRun> writingOrder(int numProfiles)
{
    std::vector<SectionRun> out;
    const QString general = QStringLiteral("General");
    out.push_back({Section::General, general, 0});
    for (int n = 0; n < kMaxStacks; ++n)
        out.push_back({Section::Stack, general, n});
    // These sections share the step text "General", so a failure in one of them is reported under
    // that name.
    for (Section sec : {Section::Scrollbars, Section::Toolbar, Section::Buttons, Section::Legend, Section::CrossHairs})
        out.push_back({sec, general, 0});
    out.push_back({Section::Chart, QStringLiteral("Chart"), 0});
    out.push_back({Section::Plot, QStringLiteral("Plot"), 0});
    out.push_back({Section::PlotBorder, QStringLiteral("Plot"), 0});
    // Grid and scale alternate: X grid 0, X scale 0, X grid 1 and so on. This differs from the
    // table, where all grid rows of an axis come before its scale rows, and is why the order is
    // spelled out here.
    for (int n = 0; n < kMaxScales; ++n) {
        out.push_back({Section::XGrid, numbered("X Grid", n), n});
        out.push_back({Section::XScale, numbered("X Scale", n), n});
    }
    for (int n = 0; n < kMaxScales; ++n) {
        out.push_back({Section::YGrid, numbered("Y Grid", n), n});
        out.push_back({Section::YScale, numbered("Y Scale", n), n});
    }
    for (int n = 0; n < numProfiles; ++n)
        out.push_back({Section::Profile, numbered("Profile", n), n});
    return out;
}

// Holds back every message box after the first until the run ends, whoever shows
// it: the run's own failures and the setting objects' refusals alike. The one box
// is passed on to the sink in place, or shown when the run ends.
class OneBoxPerRun {
public:
    OneBoxPerRun()
    {
        // The replaced sink is kept, both to pass the first box on and to put it back at the end.
        // The lambda holds this object's address, so the object must stay where it is while the
        // sink is installed.
        m_previous = platform::MessageBox::setSink([this](const platform::MessageBoxCall& c) {
            if (m_first)
                return;
            // Recorded before it is passed on, so that a further box raised from inside the
            // previous sink is already held back.
            m_first = c;
            if (m_previous)
                m_previous(c);
        });
    }
    // Puts the previous sink back before showing anything; otherwise the box shown here would land
    // in this object's own sink and be dropped. A box that had a sink to go to was delivered at
    // once and is not shown a second time.
    ~OneBoxPerRun()
    {
        const bool passedOn = bool(m_previous);
        platform::MessageBox::setSink(std::move(m_previous));
        if (m_first && !passedOn)
            platform::MessageBox::show(m_first->text, m_first->caption);
    }
    // A copy would put the sink back twice, and the installed lambda would still point at the
    // original object.
    OneBoxPerRun(const OneBoxPerRun&) = delete;
    OneBoxPerRun& operator=(const OneBoxPerRun&) = delete;

private:
    std::function<void(const platform::MessageBoxCall&)> m_previous;
    std::optional<platform::MessageBoxCall> m_first;
};

// The control's handlers let go of a member object that is being replaced, so an
// object a host still holds no longer reaches the control.
void release(ChartState& s, const std::shared_ptr<QObject>& old)
{
    // Null on the first restore of a new control, when there is nothing to let go. The disconnect
    // covers all signals of the old object to the control, and leaves connections to other
    // receivers, such as a host's, in place.
    if (old)
        QObject::disconnect(old.get(), nullptr, s.ctl, nullptr);
}

// The stored values of indexed sections, found by reading every stored key once,
// so that restoring thousands of profiles builds no key text for a missing key.
class StoredValues {
public:
    // Splits each key into prefix, index and suffix and files its value under the matching row.
    // "Profile12LineColor" becomes "Profile", 12 and "LineColor". Keys that fit no indexed row are
    // passed over without a report; an index out of range is recorded as a problem.
    explicit StoredValues(const platform::PropertyBag& bag)
    {
        const auto& table = keyTable();
        m_byRow.resize(table.size());
        for (const QString& key : bag.keys()) {
            // A prefix, then the index: fixed keys have no digit.
            const qsizetype first = indexOfDigit(key);
            // Covers both a key without a digit (-1) and one that starts with a digit (0), which
            // has no prefix to look up.
            if (first <= 0)
                continue;
            // Stops at the first character that is not a digit or at the end of the key. In the
            // latter case the suffix is empty and matches no row.
            qsizetype end = first;
            while (end < key.size() && key[end].isDigit())
                ++end;
            // Only the index's own decimal form: "Profile01Label" is not profile 1.
            if (key[first] == QLatin1Char('0') && end - first > 1)
                continue;
            const QStringView prefix = QStringView(key).first(first), suffix = QStringView(key).sliced(end);
            // Narrows the search to the sections that use this prefix; an unknown prefix gives an
            // empty span, and the key is skipped below.
            const std::span<const KeyRow> rows = candidates(prefix);
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const KeyRow& r) {
                return prefix == QLatin1String(r.prefix) && suffix == QLatin1String(r.suffix);
            });
            if (row == rows.end())
                continue;
            // An element the control cannot have is a bad line: nothing is sized by it.
            const int capacity = capacityOf(row->section);
            // Stays false when the digits do not fit an int, and such a key is reported like an
            // index that is too large. With a capacity of 10, index 9 is accepted and index 10 is
            // reported as beyond 9. A negative index cannot occur, as a minus sign would have
            // ended up in the prefix.
            bool ok = false;
            const int n = QStringView(key).sliced(first, end - first).toInt(&ok);
            if (!ok || n >= capacity) {
                m_problems.push_back({bag.line(key), platform::RuntimeError(platform::err::InvalidPropertyValue,
                                                                            QStringLiteral("Key index beyond ")
                                                                                + QString::number(capacity - 1))});
                continue;
            }
            // The row's position in the table, taken from its address. This works because
            // candidates returns spans over the table itself, not copies of its rows.
            auto& byIndex = m_byRow[std::size_t(&*row - table.data())];
            // Grows to the highest index met so far. If only index 4 is stored, slots 0 to 3 hold
            // empty Variants, which find treats as missing. The capacity check above bounds the
            // size.
            if (int(byIndex.size()) <= n)
                byIndex.resize(std::size_t(n) + 1);
            // Filed as the bag gives it; conversion to the key's type waits until applyRow, where
            // a failure belongs to that key's own step.
            byIndex[std::size_t(n)] = bag.value(key);
        }
    }

    // The stored value of a row and index, or null when the bag does not hold it.
    const Variant* find(const KeyRow& r, int n) const
    {
        // The row must be a reference into the table, since its address gives the position; a
        // copied KeyRow would yield a meaningless index. The pointer returned stays valid as long
        // as this object lives. A key stored with an empty value counts as missing.
        const auto& byIndex = m_byRow[std::size_t(&r - keyTable().data())];
        return n < int(byIndex.size()) && !byIndex[std::size_t(n)].isEmpty() ? &byIndex[std::size_t(n)] : nullptr;
    }

    // The keys whose index lies beyond what the control holds, by their lines.
    const std::vector<platform::BagProblem>& problems() const { return m_problems; }

private:
    // The rows an indexed key can belong to, by its prefix.
    static std::span<const KeyRow> candidates(QStringView prefix)
    {
        // Joins two sections into one span, from the first row of a to the last of b. They must be
        // neighbours in Section, as grid and scale of an axis are, or rows of the sections between
        // them would be included.
        auto span2 = [](Section a, Section b) {
            return std::span<const KeyRow>(rowsOf(a).data(), rowsOf(b).data() + rowsOf(b).size());
        };
        if (prefix == u"Profile")
            return rowsOf(Section::Profile);
        if (prefix == u"YStack")
            return rowsOf(Section::Stack);
        if (prefix == u"X")
            return span2(Section::XGrid, Section::XScale);
        if (prefix == u"Y")
            return span2(Section::YGrid, Section::YScale);
        return {};
    }

    // How many elements of an indexed section the control holds.
    static int capacityOf(Section sec)
    {
        // The default stands for the grid and scale sections of both axes. Rows come here from
        // candidates, so no unindexed section arrives.
        switch (sec) {
        case Section::Profile: return kMaxProfiles;
        case Section::Stack: return kMaxStacks;
        default: return kMaxScales;
        }
    }

    // Position of the first digit, or -1 when the key has none.
    static qsizetype indexOfDigit(const QString& key)
    {
        for (qsizetype i = 0; i < key.size(); ++i)
            if (key[i].isDigit())
                return i;
        return -1;
    }
    // The outer index is the row's position in the table, the inner one the element's index. Inner
    // vectors differ in length, and one stays empty when none of its keys is stored.
    std::vector<std::vector<Variant>> m_byRow;
    std::vector<platform::BagProblem> m_problems;
};

// Restoring runs each key as a step of its own.
class Restorer {
public:
    // Reads all indexed keys of the bag on construction. Both arguments are held by reference and
    // must outlive this object.
    Restorer(ChartState& s, const platform::PropertyBag& bag) : s(s), bag(bag), stored(bag) {}

    // Applies the rows of one phase in table order. A section with range and mode rows therefore
    // needs three calls, as restoreAxes makes them. Every row has its own step, so a key that
    // fails does not take the ones after it along.
    void apply(Section sec, int n, Phase phase = Phase::Plain)
    {
        for (const KeyRow& r : rowsOf(sec)) {
            if (r.phase == phase)
                step([&] { applyRow(r, n); });
        }
    }

    // A count outside its range is reported and replaced.
    void checkCount(const char* name, short& field, int lo, int hi, short replacement)
    {
        // Both limits are inclusive, and a count within them is left as it is. With three profiles
        // and a scale capacity of at least three, a stored NumXScales of 5 is reported and becomes
        // 3.
        if (field >= lo && field <= hi)
            return;
        // Kept because the report names both the refused count and its replacement.
        const short was = field;
        field = replacement;
        step.report(platform::RuntimeError(platform::err::InvalidPropertyValue,
                                           QLatin1String(name) + QStringLiteral(" value (") + QString::number(was)
                                               + QStringLiteral(") out of range, restored as ")
                                               + QString::number(replacement)));
    }

    // Declared ahead of step, whose initializer uses it; members are initialised in the order of
    // their declaration.
    ChartState& s;
    const platform::PropertyBag& bag;
    const StoredValues stored;
    // A restore shows at most one message box, whatever ErrorMsgShown holds.
    Steps step{s, QStringLiteral("UserControl_ReadProperties"), Boxes::OnePerRun};

private:
    // Takes a fixed key straight from the bag and an indexed one from StoredValues, where a
    // missing key costs no text building. Profile 4 without a stored label ends up as "Profile5",
    // by way of whenMissing.
    void applyRow(const KeyRow& r, int n)
    {
        // Held in a local because value may point at it until the setter has run.
        const Variant fixed = *r.prefix ? Variant() : bag.value(QLatin1String(r.suffix));
        const Variant* value = *r.prefix ? stored.find(r, n) : (fixed.isEmpty() ? nullptr : &fixed);
        if (value) {
            // A conversion that throws leaves the setter uncalled, so the object keeps the value
            // it had before this key.
            r.set(s, n, platform::PropertyBag::convert(*value, r.dflt));
            return;
        }
        // A missing key restores its default; a new object that holds it already is left alone.
        const Variant v = r.whenMissing ? r.whenMissing(n) : r.dflt;
        // A new legend, say, whose border is already off is not set again when
        // "LegendBorderVisible" is missing. The comparison is needed because a value may differ
        // from the key's default at this point, like the scale mode that restoreAxes forces.
        if (!platform::PropertyBag::sameValue(r.get(s, n), v))
            r.set(s, n, v);
    }
};

// For member objects whose events the control listens to. The old object is disconnected while the
// member still refers to it, and lives on if a host holds it. The new one has no connections yet,
// so the caller has to bind its events afterwards.
template <class T>
std::shared_ptr<T> renew(ChartState& s, std::shared_ptr<T>& member)
{
    release(s, member);
    member = std::make_shared<T>();
    return member;
}

} // namespace

// Uses the same run order and key building as UserControl_WriteProperties, so the list matches the
// keys passed to the bag for that number of profiles, in the same order. It needs no control.
QStringList PropertyBagKeys(int numProfiles)
{
    QStringList keys;
    for (const SectionRun& run : writingOrder(numProfiles))
        for (const KeyRow& r : rowsOf(run.section))
            keys += keyOf(r, run.index);
    return keys;
}

// Getting and writing a key form one step, so a getter that fails costs its own key and the walk
// goes on.
void UserControl_WriteProperties(ChartState& s, platform::PropertyBag& bag)
{
    s.log.StepText.clear();
    Steps step{s, QStringLiteral("UserControl_WriteProperties"), Boxes::OnePerRun};
    for (const SectionRun& run : writingOrder(s.NumProfiles)) {
        // Set before the rows run, so a failing key is reported under its section and element, for
        // example "Y Scale (2)".
        s.log.StepText = run.stepText;
        for (const KeyRow& r : rowsOf(run.section))
            step([&] { bag.WriteProperty(keyOf(r, run.index), r.get(s, run.index), r.dflt); });
    }
}

// Can run on a new control or on one in use; in both cases the settings come from new objects, not
// from the old ones adjusted. The order is fixed by dependencies: objects before their values,
// counts before sizing, profiles before their sample arrays.
void UserControl_ReadProperties(ChartState& s, const platform::PropertyBag& bag)
{
    // Declared first so that it also covers the log set-up and is destroyed last, after run. A box
    // that is still held back is then shown when the restore is over.
    OneBoxPerRun oneBox;

    // 1. Folder and names; failures ignored.
    InitLogFolderAndNames(s);

    // 2. From here every failure is trapped.
    s.log.StepText.clear();
    Restorer run(s, bag);

    // 3.-5. Log, trend and title; logging stays off for the run.
    run.step([&] {
        // Renewing cuts the control off from the old log file, so the new one has to be bound
        // before the step ends.
        renew(s, s.log.m_LogFile);
        s.log.m_LogFile->setCTRLInstName(s.ExtenderName);
        s.log.m_LogFile->setFormName(s.ParentFormName);
        BindLogFileEvents(s);
    });
    // The bag's own reading problems and the keys beyond the control's elements, by line.
    std::vector<platform::BagProblem> problems = bag.problems();
    // Two sources are merged: what the bag noted itself, and the out-of-range indexes found while
    // run was being built.
    problems.insert(problems.end(), run.stored.problems().begin(), run.stored.problems().end());
    // Problems without a line number carry 0 and so come first; problems on the same line keep the
    // bag's own ahead of the index ones.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    for (const platform::BagProblem& p : problems) {
        s.log.StepText = p.line ? QStringLiteral("Property bag line ") + QString::number(p.line) : QStringLiteral("Property bag");
        run.step.report(p.error);
    }
    // Keeps the last problem's line number from showing up in reports of the steps that follow.
    s.log.StepText.clear();
    run.step([&] {
        GiveLogContext(s, *renew(s, s.m_Trend));
        BindTrendEvents(s);
    });
    run.step([&] {
        // The title has no row in the key table, so it does not come back from the bag: its text
        // is emptied and its font is a new object.
        s.Title.clear();
        s.TitleFont = std::make_shared<FontClass>();
        GiveLogContext(s, *s.TitleFont);
    });

    // 6. The control's own fields, then the counts checked before anything is sized.
    s.log.StepText = QStringLiteral("General");
    // Set ahead of the keys because a stored value that fails to convert never reaches its field.
    // The count then falls back to the default instead of staying at what the control had before.
    s.NumProfiles = 1;
    s.NumYScales = 1;
    s.NumXScales = 1;
    s.YStacking = false;
    s.NumYStacks = 1;
    run.apply(Section::General, 0);
    // Has to come before the scale bound is worked out. It guarantees at least one profile, so the
    // clamps below have a lower limit that does not exceed the upper one.
    run.checkCount("NumProfiles", s.NumProfiles, 1, kMaxProfiles, 1);
    // There can be no more X or Y scales than profiles. With 2 profiles and a capacity above that,
    // the bound is 2, and a stored count of 4 becomes 2.
    const int scaleBound = std::min<int>(kMaxScales, s.NumProfiles);
    run.checkCount("NumXScales", s.NumXScales, 1, scaleBound, short(std::clamp<int>(s.NumXScales, 1, scaleBound)));
    run.checkCount("NumYScales", s.NumYScales, 1, scaleBound, short(std::clamp<int>(s.NumYScales, 1, scaleBound)));
    // A bag without the stack count (written before it was kept) gives one stack.
    run.checkCount("NumYStacks", s.NumYStacks, 1, s.NumYScales, short(std::clamp<int>(s.NumYStacks, 1, s.NumYScales)));

    // 7. Stacks. Every checking object gets its log context before its values, so a
    // refused value is reported with the object's own message; a stack's count of Y
    // scales is bound by NumYScales as restored above.
    for (int n = 0; n < kMaxStacks; ++n) {
        // The stack must be in its slot before its keys are applied, since the rows dereference
        // it. All slots are filled, not just the first NumYStacks, to match what is written.
        run.step([&] {
            s.YStack[std::size_t(n)] = NewYStack(s);
        });
        run.apply(Section::Stack, n);
    }

    // 8.-13. Scroll bars and toolbar, bound before their values; legend, crosshairs, print.
    run.step([&] {
        renew(s, s.m_Scrollbars);
        BindScrollbarEvents(s);
    });
    run.apply(Section::Scrollbars, 0);
    run.step([&] {
        // The buttons object is reached through the toolbar, so the new toolbar brings its own and
        // the old toolbar's buttons are no longer touched by the Buttons rows.
        renew(s, s.m_Toolbar);
        BindToolbarEvents(s);
        GiveLogContext(s, *s.m_Toolbar);
        GiveLogContext(s, *s.m_Toolbar->Buttons());
    });
    run.apply(Section::Toolbar, 0);
    run.apply(Section::Buttons, 0);
    run.step([&] { s.Legend = std::make_shared<LegendClass>(); });
    run.apply(Section::Legend, 0);
    // The assignment inside the call puts the new object in place first; the rows applied next
    // then reach it through s.
    run.step([&] { GiveLogContext(s, *(s.CrossHairs = std::make_shared<CrossHairsClass>())); });
    run.apply(Section::CrossHairs, 0);
    // No row of the key table refers to the print settings, so a restore puts them back to those
    // of a new object.
    run.step([&] { s.PrintSettings = std::make_shared<PrintClass>(); });

    // 14.-15. Chart and plot.
    s.log.StepText = QStringLiteral("Chart");
    // As with the counts, the default stands if the stored colour cannot be converted.
    s.BackColor = 0xC0C0C0;
    run.apply(Section::Chart, 0);
    s.log.StepText = QStringLiteral("Plot");
    run.step([&] {
        // Replacing the plot also replaces its border, so this must precede the rows of both
        // sections and the border's log context.
        s.Plot = std::make_shared<PlotClass>();
        GiveLogContext(s, *s.Plot->Border());
    });
    run.apply(Section::Plot, 0);
    run.apply(Section::PlotBorder, 0);

    // 16.-17. Axes: Min and Max in manual mode, then the stored mode.
    auto restoreAxes = [&](Ten<AxisSettings>& axes, Ten<double>& factors, Section grid, Section scale, const char* gridStep,
                           const char* scaleStep) {
        // Covers all scale slots whatever NumXScales and NumYScales say, as the writer does, so
        // settings of scales not in use survive a round trip.
        for (int n = 0; n < kMaxScales; ++n) {
            AxisSettings& a = axes[std::size_t(n)];
            s.log.StepText = numbered(gridStep, n);
            run.step([&] { GiveLogContext(s, *(a.Grid = std::make_shared<LineClass>())); });
            run.apply(grid, n);
            s.log.StepText = numbered(scaleStep, n);
            run.step([&] { GiveScaleLogContext(s, *(a.Scale = std::make_shared<ScaleClass>())); });
            run.apply(scale, n, Phase::Plain);
            // Forces manual mode whatever is stored. With Min 5, Max 20 and ScaleMode 0 in the
            // bag, the range is taken first and the mode is then set to 0. If no mode is stored,
            // applyRow compares the default 0 with the mode forced here and sets it when they
            // differ.
            run.step([&] { a.Scale->setScaleMode(smManual); });
            run.apply(scale, n, Phase::ManualRange);
            run.apply(scale, n, Phase::StoredMode);
            // Outside any step, so the factor returns to 1 even when restoring the scale has
            // failed.
            factors[std::size_t(n)] = 1;
        }
    };
    restoreAxes(s.XAxis, s.XScaleFactor, Section::XGrid, Section::XScale, "X Grid", "X Scale");
    restoreAxes(s.YAxis, s.YScaleFactor, Section::YGrid, Section::YScale, "Y Grid", "Y Scale");

    // 18.-19. Profiles, sized afresh.
    run.step([&] {
        // Drops the old profiles and all their samples. Both vectors get the length NumProfiles,
        // which was checked above, so one index serves both; the profile slots are null until the
        // loop below fills them.
        s.Profile.assign(std::size_t(s.NumProfiles), nullptr);
        s.m_ChartData.assign(std::size_t(s.NumProfiles), ProfileSamples{});
    });
    for (int n = 0; n < s.NumProfiles; ++n) {
        s.log.StepText = numbered("Profile", n);
        run.step([&] {
            s.Profile[std::size_t(n)] = NewProfile(s, n);
        });
        run.apply(Section::Profile, n);
    }

    // 20.-23. Checks, cursor, data arrays and the internal variables.
    s.log.StepText = QStringLiteral("ValidateProperties");
    // Runs after all keys are in, so it sees the complete set of settings and not a half-restored
    // one.
    run.step([&] { ValidateProperties(s); });
    s.Row = 1;
    s.Column = 1;
    s.log.StepText = QStringLiteral("Chart data initialization");
    for (int n = 0; n < s.NumProfiles; ++n) {
        run.step([&] {
            // The sample count comes from the restored profile, 100 when the key is missing. The
            // checked at() turns a missing slot into an exception that this step can trap.
            const std::size_t count = std::size_t(s.Profile.at(std::size_t(n))->NumSamples());
            ReserveSamples(s.m_ChartData[std::size_t(n)], count);
            // X and Y get the same length, filled with zeros: samples are not part of the bag, so
            // the profile starts with count points at the origin.
            s.m_ChartData[std::size_t(n)].X.assign(count, 0.0);
            s.m_ChartData[std::size_t(n)].Y.assign(count, 0.0);
            // Follows the sizing on purpose: at this point the arrays agree with NumSamples, so a
            // change noted while the key was restored has been dealt with.
            ProfileClass::Internal::Class_ResetNumSamplesChanged(*s.Profile[std::size_t(n)]);
        });
    }
    s.log.StepText = QStringLiteral("InitChartVariables");
    // Comes last, when settings, profiles and sample arrays are all in place.
    run.step([&] { InitChartVariables(s); });
}

// Attaching comes first, because restoring needs the control pointer and the children it sets up.
// The member objects are created and bound by the restore itself, which takes the place of the
// InitProperties and BindMemberEvents calls of the other constructor.
Orvane4Ctl::Orvane4Ctl(const platform::PropertyBag& bag, QWidget* parent, platform::Container* container)
    : QWidget(parent), d(std::make_unique<ChartState>())
{
    AttachControl(*d, this, container);
    UserControl_ReadProperties(*d, bag);
}

void Orvane4Ctl::WriteProperties(platform::PropertyBag& bag)
{
    UserControl_WriteProperties(*d, bag);
}

// Replaces the member objects, so one that a host obtained earlier no longer belongs to this
// control afterwards; the host has to fetch it again.
void Orvane4Ctl::ReadProperties(const platform::PropertyBag& bag)
{
    UserControl_ReadProperties(*d, bag);
}

// Can be const although writing changes s.log.StepText, because constness does not pass through
// the pointer d. Inside the class this member's name hides the type's, hence the platform::
// qualifier in the body.
QString Orvane4Ctl::PropertyBag() const
{
    platform::PropertyBag bag;
    UserControl_WriteProperties(*d, bag);
    return QString::fromUtf8(bag.toText());
}

void Orvane4Ctl::setPropertyBag(const QString& text)
{
    // Lines the bag could not read do not stop the restore: they are reported by line number, and
    // the keys they fail to supply get their defaults.
    UserControl_ReadProperties(*d, platform::PropertyBag::fromText(text.toUtf8()));
    // Only at design time is the chart refreshed from here; at run time this setter leaves the
    // refresh to others.
    if (DesignTime(*d))
        Refresh();
}

} // namespace Orvane4_4

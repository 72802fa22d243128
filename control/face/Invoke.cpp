// Late-bound dispatch: each row of the type library's default interfaces is bound
// to a small function that converts the Variant arguments by the row's declared
// types, calls the public C++ member and wraps its result.

#include "face/Invoke.h"

#include "Orvane4_4.h"
#include "platform/RuntimeError.h"

#include <QDebug>

#include <cfloat>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace Orvane4_4 {

namespace {
// Lets a caller that knows a member only by dispatch id or slot use the control and its setting
// objects. The object's class gives its interface, resolve picks the member that fits the kind of
// access, and call runs the function bound to it. Args checks the argument list and supplies
// declared defaults, and the in and out helpers convert between Variant and C++ types. The
// bindings are built once, on first use, and compared with the type library tables in both
// directions; differences are kept for bindingProblems.
constexpr std::int32_t kParamNotFound = static_cast<std::int32_t>(0x80020004u);
constexpr int kReadOnlyProperty = platform::err::ReadOnlyProperty;
constexpr int kArgumentNotOptional = platform::err::ArgumentNotOptional;
constexpr int kWrongArgumentCount = platform::err::WrongArgumentCount;
} // namespace

// An Error Variant with this code marks an argument the caller left out. It holds the argument's
// place, so later ones can still be given by position.
platform::Variant Missing()
{
    return platform::Variant::error(kParamNotFound);
}

// Both tests are needed: an Error Variant with another code is a real value, and so is an ordinary
// number that happens to have the same bits.
bool isMissing(const platform::Variant& v)
{
    return v.type() == platform::VarType::Error && v.rawInt() == kParamNotFound;
}

namespace invoke {

using platform::RuntimeError;
using platform::Variant;
using MK = typelib::MemberKind;

// ---------------------------------------------------------------------------
// Arguments

Args::Args(const typelib::Member& member, const std::vector<Variant>& given)
    : m_member(member), m_given(given)
{
    // In a write the new value comes last in the list, after any indexes, so it is kept out of the
    // argument count.
    if (member.isWrite()) {
        // The value being written can never be left out, even where an index can. Testing for an
        // empty list first keeps back() off an empty vector.
        if (given.empty() || isMissing(given.back()))
            throw RuntimeError(kArgumentNotOptional);
        // Writing XCoordinate with an index, a Boolean and a text gives three entries, so
        // m_argCount is 2 and the text is the value.
        m_argCount = given.size() - 1;
    } else {
        m_argCount = given.size();
    }
    // Only a surplus is refused here. Too few arguments pass, and optionalArg decides for each one
    // when it is read whether it may be absent.
    if (m_argCount > member.args.size())
        throw RuntimeError(kWrongArgumentCount);
}

// Yields the given argument, or the declared default of an optional one that was left out, and
// raises for a required one. An empty result can come only from defaultValue; the caller then
// chooses, as the AddData binding does.
std::optional<Variant> Args::optionalArg(std::size_t i) const
{
    if (i < m_argCount && !isMissing(m_given[i]))
        return m_given[i];
    // Reached both for an index past the end of the list and for an explicit Missing() entry, so
    // the two ways of leaving out an argument behave alike.
    if (i < m_member.args.size() && m_member.args[i].optional)
        return typelib::defaultValue(m_member.args[i]);
    throw RuntimeError(kArgumentNotOptional);
}

// For bindings that cannot go on without a value: an optional argument with no default to offer
// raises the same error as a missing required one.
Variant Args::arg(std::size_t i) const
{
    if (auto v = optionalArg(i))
        return *v;
    throw RuntimeError(kArgumentNotOptional);
}

// ---------------------------------------------------------------------------
// Conversions by declared type

namespace {

short inI16(const Variant& v) { return v.toInt16(); }
int inI32(const Variant& v) { return v.toInt32(); }
double inDbl(const Variant& v) { return v.toDouble(); }
bool inBool(const Variant& v) { return v.toBool(); }
QString inStr(const Variant& v) { return v.toString(); }
// Passes the value on unconverted, because the array setters check and convert the cells
// themselves.
const Variant& inVar(const Variant& v) { return v; }

float inSingle(const Variant& v)
{
    const double d = v.toDouble();
    // A finite double beyond the float range, such as 1e39, raises Overflow instead of being
    // narrowed. Infinity and NaN have float forms and pass through.
    if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX))
        throw RuntimeError(platform::err::Overflow);
    return float(d);
}

// An object of class C or Nothing; an object of another class is a type mismatch.
template <class C>
std::shared_ptr<C> inObj(const Variant& v)
{
    const std::shared_ptr<QObject> o = v.toObject();
    // Nothing is let through as a null pointer, so it is up to the setter what a null object
    // means.
    if (!o)
        return nullptr;
    // The cast pointer shares ownership with the Variant's object, so a setter may keep it after
    // the argument list is gone.
    auto typed = std::dynamic_pointer_cast<C>(o);
    if (!typed)
        throw RuntimeError(platform::err::TypeMismatch);
    return typed;
}

Variant outI16(short v) { return Variant(std::int16_t(v)); }
Variant outI32(int v) { return Variant(std::int32_t(v)); }
// Enum properties leave as 32-bit integers and come back in through inI32, so a host sees plain
// numbers both ways.
template <class E>
Variant outEnum(E v) { return Variant(std::int32_t(v)); }
Variant outSingle(float v) { return Variant(v); }
Variant outDbl(double v) { return Variant(v); }
Variant outBool(bool v) { return Variant(v); }
Variant outStr(const QString& v) { return Variant(v); }
Variant outVar(const Variant& v) { return v; }
template <class C>
Variant outObj(const std::shared_ptr<C>& p) { return Variant(std::static_pointer_cast<QObject>(p)); }
// Wraps the image in a new Picture on every read, so two reads of Image give two separate objects.
Variant outPicture(QImage image) { return Variant(std::static_pointer_cast<QObject>(std::make_shared<Picture>(std::move(image)))); }

// ---------------------------------------------------------------------------
// The binding registry

using Fn = std::function<Variant(QObject&, const Args&)>;

// One line of a binding table. As fn is a plain function pointer, the lambdas in the tables must
// capture nothing and get all they need from the object and Args.
template <class T>
struct Row {
    std::string_view member;
    MK kind;
    Variant (*fn)(T&, const Args&);
};

// Holds the bound functions by the address of their type library row. Lookups compare addresses,
// so the rows must stay where they are for as long as the registry is used, and a copy of a Member
// would not be found.
struct Registry {
    std::unordered_map<const typelib::Member*, Fn> fns;
    // Mismatches are collected rather than thrown, so one wrong row does not stop the other
    // members from being bound.
    std::vector<std::string> problems;

    template <class T>
    void bind(std::string_view ifaceName, std::initializer_list<Row<T>> rows)
    {
        const typelib::Interface* iface = typelib::findInterface(ifaceName);
        for (const Row<T>& row : rows) {
            const typelib::MemberKey key{ifaceName, row.member, row.kind};
            // An unknown interface name gives null for each row, so every one of its bindings is
            // reported by name.
            const typelib::Member* m = iface ? typelib::findMemberByName(*iface, row.member, row.kind) : nullptr;
            if (!m) {
                problems.push_back(typelib::keyText(key) + ": bound but not in the table");
                continue;
            }
            auto fn = row.fn;
            // The static_cast is unchecked. It holds because the members passed to call come from
            // interfaceOf, which chose the interface by the object's real class. On a duplicate,
            // emplace keeps the first function and the second is only reported.
            if (!fns.emplace(m, [fn](QObject& o, const Args& a) { return fn(static_cast<T&>(o), a); }).second)
                problems.push_back(typelib::keyText(key) + ": bound twice");
        }
    }
};

// These macros expect a type alias T in the scope where they are used. The name serves twice, as
// the text looked up in the table and as the C++ member called, so the two must be spelled alike.
#define GET(Name, OUT) Row<T>{#Name, MK::PropertyGet, [](T& o, const Args&) -> Variant { return OUT(o.Name()); }}
// LET(Title, inStr) becomes a call of o.setTitle(inStr(a.value())). The conversion runs first, so
// a value of the wrong type raises before the setter is entered.
#define LET(Name, IN) Row<T>{#Name, MK::PropertyPut, [](T& o, const Args& a) -> Variant { o.set##Name(IN(a.value())); return {}; }}
// Reading and writing are separate rows in the table, so one property makes two bindings.
#define PROP(Name, OUT, IN) GET(Name, OUT), LET(Name, IN)
// A setting object's object-valued property: the held object is shared both ways.
#define OBJREF(Name, C) GET(Name, outObj), \
    Row<T>{#Name, MK::PropertyPutRef, [](T& o, const Args& a) -> Variant { o.set##Name(inObj<C>(a.value())); return {}; }}
// The control's properties indexed by one 16-bit number.
#define IGET(Name, OUT) Row<T>{#Name, MK::PropertyGet, [](T& o, const Args& a) -> Variant { return OUT(o.Name(inI16(a.arg(0)))); }}
// The index is argument 0 and the new value comes from value(), so writing ProfileData with index
// 2 calls setProfileData(2, v).
#define ILET(Name, IN) Row<T>{#Name, MK::PropertyPut, [](T& o, const Args& a) -> Variant { o.set##Name(inI16(a.arg(0)), IN(a.value())); return {}; }}
#define IPROP(Name, OUT, IN) IGET(Name, OUT), ILET(Name, IN)
// Whatever the member returns is dropped and the caller gets an empty Variant.
#define CALL0(Name) Row<T>{#Name, MK::Method, [](T& o, const Args&) -> Variant { o.Name(); return {}; }}

// Binds the control's own members. Rows are found by name and kind, so their order here has no
// effect; a new public member needs a row both here and in the type library table, or it is
// reported as a problem.
void bindControl(Registry& r)
{
    using T = Orvane4Ctl;
    r.bind<T>("_Orvane4Ctl", {
        CALL0(Refresh),
        CALL0(Redraw),
        CALL0(ClearChartData),
        CALL0(SetNULLData),
        Row<T>{"SetCrosshairsPosition", MK::Method, [](T& o, const Args& a) -> Variant {
            // All arguments are converted before the member runs, so a bad one raises with the
            // chart unchanged. The same holds for the other bindings with several arguments.
            o.SetCrosshairsPosition(inDbl(a.arg(0)), inDbl(a.arg(1)), inI16(a.arg(2)), inI16(a.arg(3)));
            return {};
        }},
        Row<T>{"SetZoom", MK::Method, [](T& o, const Args& a) -> Variant { o.SetZoom(inBool(a.arg(0))); return {}; }},
        Row<T>{"SetPan", MK::Method, [](T& o, const Args& a) -> Variant { o.SetPan(inBool(a.arg(0))); return {}; }},
        Row<T>{"SetZoomWindow", MK::Method, [](T& o, const Args& a) -> Variant {
            o.SetZoomWindow(inDbl(a.arg(0)), inDbl(a.arg(1)), inI16(a.arg(2)), inDbl(a.arg(3)), inDbl(a.arg(4)),
                            inI16(a.arg(5)));
            return {};
        }},
        Row<T>{"SaveChartDataToFile", MK::Method, [](T& o, const Args& a) -> Variant {
            // arg() fills in the declared default for an optional argument that was left out, so
            // the C++ member is always called with its full list.
            o.SaveChartDataToFile(inStr(a.arg(0)), inStr(a.arg(1)), inBool(a.arg(2)));
            return {};
        }},
        Row<T>{"SaveChartDataToClipboard", MK::Method, [](T& o, const Args& a) -> Variant {
            o.SaveChartDataToClipboard(inStr(a.arg(0)), inBool(a.arg(1)));
            return {};
        }},
        CALL0(PrintChart),
        Row<T>{"SaveChartImageToBitmap", MK::Method, [](T& o, const Args& a) -> Variant {
            o.SaveChartImageToBitmap(inStr(a.arg(0)));
            return {};
        }},
        Row<T>{"SaveChartImageToMetafile", MK::Method, [](T& o, const Args& a) -> Variant {
            o.SaveChartImageToMetafile(inStr(a.arg(0)));
            return {};
        }},
        PROP(Trend, outObj, inObj<TrendClass>),
        PROP(LogFile, outObj, inObj<LogClass>),
        PROP(Title, outStr, inStr),
        PROP(TitleFont, outObj, inObj<FontClass>),
        PROP(NumProfiles, outI16, inI16),
        PROP(NumXScales, outI16, inI16),
        PROP(NumYScales, outI16, inI16),
        PROP(NumYStacks, outI16, inI16),
        PROP(Toolbar, outObj, inObj<ToolbarClass>),
        PROP(Legend, outObj, inObj<LegendClass>),
        PROP(CrossHairs, outObj, inObj<CrossHairsClass>),
        PROP(PrintSettings, outObj, inObj<PrintClass>),
        PROP(YStacking, outBool, inBool),
        IPROP(YStack, outObj, inObj<YStackClass>),
        PROP(Scrollbars, outObj, inObj<ScrollbarClass>),
        PROP(BackColor, outI32, inI32),
        PROP(Plot, outObj, inObj<PlotClass>),
        PROP(ChartData, outVar, inVar),
        IPROP(ProfileData, outVar, inVar),
        IPROP(ProfileXData, outVar, inVar),
        IPROP(ProfileYData, outVar, inVar),
        PROP(Row, outI32, inI32),
        PROP(Column, outI16, inI16),
        PROP(Data, outDbl, inDbl),
        IPROP(XGrid, outObj, inObj<LineClass>),
        IPROP(XScale, outObj, inObj<ScaleClass>),
        IPROP(XScaleFactor, outDbl, inDbl),
        IPROP(YGrid, outObj, inObj<LineClass>),
        IPROP(YScale, outObj, inObj<ScaleClass>),
        IPROP(YScaleFactor, outDbl, inDbl),
        IPROP(Profile, outObj, inObj<ProfileClass>),
        Row<T>{"XCoordinate", MK::PropertyGet, [](T& o, const Args& a) -> Variant {
            // Written out by hand because IGET handles a single index, while this property takes a
            // 16-bit number and a Boolean.
            return outStr(o.XCoordinate(inI16(a.arg(0)), inBool(a.arg(1))));
        }},
        Row<T>{"XCoordinate", MK::PropertyPut, [](T& o, const Args& a) -> Variant {
            // The two indexes are arguments 0 and 1; the text is the last entry of the list and is
            // reached through value(), not as argument 2.
            o.setXCoordinate(inI16(a.arg(0)), inBool(a.arg(1)), inStr(a.value()));
            return {};
        }},
        Row<T>{"YCoordinate", MK::PropertyGet, [](T& o, const Args& a) -> Variant {
            return outStr(o.YCoordinate(inI16(a.arg(0)), inBool(a.arg(1))));
        }},
        Row<T>{"YCoordinate", MK::PropertyPut, [](T& o, const Args& a) -> Variant {
            o.setYCoordinate(inI16(a.arg(0)), inBool(a.arg(1)), inStr(a.value()));
            return {};
        }},
        Row<T>{"ProfileYCoordinate", MK::PropertyGet, [](T& o, const Args& a) -> Variant {
            return outStr(o.ProfileYCoordinate(inI16(a.arg(0)), inDbl(a.arg(1))));
        }},
        Row<T>{"ProfileYCoordinate", MK::PropertyPut, [](T& o, const Args& a) -> Variant {
            // The second index is a Double here, unlike the Boolean of XCoordinate and
            // YCoordinate.
            o.setProfileYCoordinate(inI16(a.arg(0)), inDbl(a.arg(1)), inStr(a.value()));
            return {};
        }},
        IPROP(MinXValue, outDbl, inDbl),
        IPROP(MaxXValue, outDbl, inDbl),
        IPROP(MinYValue, outDbl, inDbl),
        IPROP(MaxYValue, outDbl, inDbl),
        IPROP(AbsMinXValue, outDbl, inDbl),
        IPROP(AbsMaxXValue, outDbl, inDbl),
        IPROP(AbsMinYValue, outDbl, inDbl),
        IPROP(AbsMaxYValue, outDbl, inDbl),
        PROP(ZoomWindowColor, outI32, inI32),
        PROP(OverrideSaveImageButton, outBool, inBool),
        PROP(OverrideExportDataButton, outBool, inBool),
        PROP(OverridePrintButton, outBool, inBool),
        CALL0(ShowAboutBox),
        CALL0(SetZoomOutAll),
        Row<T>{"SetCrosshairs", MK::Method, [](T& o, const Args& a) -> Variant { o.SetCrosshairs(inBool(a.arg(0))); return {}; }},
        GET(hwnd, outI32),
        GET(hdc, outI32),
        GET(Image, outPicture),
    });
}

// Binds the setting classes, one block for each. The braces give every block its own alias T,
// which the macros need to form the right Row type.
void bindSettingClasses(Registry& r)
{
    {
        using T = ProfileClass;
        r.bind<T>("_ProfileClass", {
            PROP(YScale, outI16, inI16),
            PROP(XScale, outI16, inI16),
            PROP(NumSamples, outI32, inI32),
            PROP(Label, outStr, inStr),
            PROP(LineOption, outEnum, inI32),
            PROP(LineColor, outI32, inI32),
            PROP(LineWidth, outEnum, inI32),
            PROP(LineStyle, outEnum, inI32),
            PROP(MarkerOption, outEnum, inI32),
            PROP(MarkerBordercolor, outI32, inI32),
            PROP(MarkerFillcolor, outI32, inI32),
            PROP(MarkerSize, outI16, inI16),
            PROP(MarkerStyle, outEnum, inI32),
            PROP(Visible, outBool, inBool),
            PROP(SampleStep, outI32, inI32),
            PROP(MarkerSampleStep, outI32, inI32),
            PROP(StairMode, outBool, inBool),
            PROP(DisplayInLegend, outBool, inBool),
        });
    }
    {
        using T = ScaleClass;
        // The three font properties are bound as PropertyPutRef, while the control's object
        // properties use PropertyPut. resolve tries both kinds, so a Let or a Set reaches either.
        r.bind<T>("_ScaleClass", {
            PROP(Visible, outBool, inBool),
            PROP(Label, outStr, inStr),
            PROP(LabelVertical, outStr, inStr),
            OBJREF(LabelFont, FontClass),
            OBJREF(LabelVerticalFont, FontClass),
            OBJREF(TicksFont, FontClass),
            PROP(TickLabelSpacing, outDbl, inDbl),
            PROP(ScaleType, outEnum, inI32),
            PROP(ScaleMode, outEnum, inI32),
            PROP(Min, outDbl, inDbl),
            PROP(Max, outDbl, inDbl),
            PROP(FormatStyle, outEnum, inI32),
            PROP(DateTimeFormat, outStr, inStr),
            PROP(NumericFormat, outStr, inStr),
            PROP(ScaleWidthHeight, outDbl, inDbl),
            PROP(ScaleInterval, outDbl, inDbl),
        });
    }
    {
        using T = LineClass;
        r.bind<T>("_LineClass", {
            PROP(LineStyle, outEnum, inI32),
            PROP(LineWidth, outEnum, inI32),
            PROP(LineOption, outEnum, inI32),
            PROP(LineColor, outI32, inI32),
        });
    }
    {
        using T = FontClass;
        r.bind<T>("_FontClass", {
            PROP(Name, outStr, inStr),
            PROP(Size, outSingle, inSingle),
            PROP(Color, outI32, inI32),
            PROP(Italic, outBool, inBool),
            PROP(Bold, outBool, inBool),
            PROP(Strikethru, outBool, inBool),
            PROP(Underline, outBool, inBool),
        });
    }
    {
        using T = PlotClass;
        r.bind<T>("_PlotClass", {
            OBJREF(Border, LineClass),
            PROP(BackColor, outI32, inI32),
        });
    }
    {
        using T = CrossHairsClass;
        r.bind<T>("_CrossHairsClass", {
            PROP(HorizontalVisible, outBool, inBool),
            PROP(VerticalVisible, outBool, inBool),
            PROP(Width, outEnum, inI32),
            PROP(Color, outI32, inI32),
            PROP(CoordsVisible, outBool, inBool),
            PROP(CoordsBackcolor, outI32, inI32),
            PROP(YCoordInLegend, outBool, inBool),
        });
    }
    {
        using T = LegendClass;
        r.bind<T>("_LegendClass", {
            PROP(Visible, outBool, inBool),
            PROP(BorderVisible, outBool, inBool),
            PROP(YScaleVisible, outBool, inBool),
        });
    }
    {
        using T = ScrollbarClass;
        r.bind<T>("_ScrollbarClass", {
            PROP(HorizontalVisible, outBool, inBool),
            PROP(VerticalVisible, outBool, inBool),
        });
    }
    {
        using T = YStackClass;
        // The Single properties go through inSingle, so a number too large for a float raises
        // Overflow before the setter sees it.
        r.bind<T>("_YStackClass", {
            PROP(Visible, outBool, inBool),
            PROP(HeightPercentage, outSingle, inSingle),
            PROP(Left, outSingle, inSingle),
            PROP(Top, outSingle, inSingle),
            PROP(Width, outSingle, inSingle),
            PROP(Height, outSingle, inSingle),
            PROP(NumYScales, outI16, inI16),
        });
    }
    {
        using T = PrintClass;
        r.bind<T>("_PrintClass", {
            PROP(BottomMargin, outDbl, inDbl),
            PROP(LeftMargin, outDbl, inDbl),
            PROP(RightMargin, outDbl, inDbl),
            PROP(TopMargin, outDbl, inDbl),
            PROP(Orientation, outEnum, inI32),
            PROP(ShowDialog, outBool, inBool),
        });
    }
    {
        using T = TrendClass;
        r.bind<T>("_TrendClass", {
            PROP(Enable, outBool, inBool),
            PROP(DisplayLength, outDbl, inDbl),
            Row<T>{"AddData", MK::Method, [](T& o, const Args& a) -> Variant {
                // Uses optionalArg rather than arg because the append option may have no declared
                // default; arg would raise in that case, while here aoAppendToEnd is used.
                const auto opt = a.optionalArg(2);
                // The data argument is handed over as a Variant without conversion, so AddData
                // itself has to interpret its shape.
                o.AddData(inI32(a.arg(0)), a.arg(1), opt ? AppendOpts(inI32(*opt)) : aoAppendToEnd);
                return {};
            }},
            Row<T>{"AddDataSingleProfile", MK::Method, [](T& o, const Args& a) -> Variant {
                // The option is argument 3 here, since the profile index comes in front of the
                // other arguments.
                const auto opt = a.optionalArg(3);
                o.AddDataSingleProfile(inI16(a.arg(0)), inI32(a.arg(1)), a.arg(2),
                                       opt ? AppendOpts(inI32(*opt)) : aoAppendToEnd);
                return {};
            }},
        });
    }
    {
        using T = ToolbarClass;
        r.bind<T>("_ToolbarClass", {
            OBJREF(Buttons, ToolbarButtonClass),
            PROP(Visible, outBool, inBool),
            PROP(Left, outSingle, inSingle),
            PROP(Top, outSingle, inSingle),
            PROP(Width, outSingle, inSingle),
            PROP(Height, outSingle, inSingle),
        });
    }
    {
        using T = ToolbarButtonClass;
        r.bind<T>("_ToolbarButtonClass", {
            PROP(CrosshairsVisible, outBool, inBool),
            PROP(CrosshairsToolTipText, outStr, inStr),
            PROP(ZoomVisible, outBool, inBool),
            PROP(ZoomInOutToolTipText, outStr, inStr),
            PROP(ZoomOutAllToolTipText, outStr, inStr),
            PROP(PanVisible, outBool, inBool),
            PROP(PanToolTipText, outStr, inStr),
            PROP(ExportDataVisible, outBool, inBool),
            PROP(ExportDataToolTipText, outStr, inStr),
            PROP(SaveImageVisible, outBool, inBool),
            PROP(SaveImageToolTipText, outStr, inStr),
            PROP(PrintVisible, outBool, inBool),
            PROP(PrintToolTipText, outStr, inStr),
            PROP(CrosshairsPressed, outBool, inBool),
            PROP(ZoomInOutPressed, outBool, inBool),
            PROP(ZoomOutAllPressed, outBool, inBool),
            PROP(PanPressed, outBool, inBool),
            PROP(ExportDataDestination, outEnum, inI32),
            PROP(ExportDataDelimiter, outStr, inStr),
            PROP(ExportDataVisibleProfilesOnly, outBool, inBool),
        });
    }
    {
        using T = LogClass;
        r.bind<T>("_LogClass", {
            PROP(FormName, outStr, inStr),
            PROP(CTRLInstName, outStr, inStr),
            PROP(Enable, outBool, inBool),
            PROP(DisplayErrorMsg, outBool, inBool),
            CALL0(Clear),
        });
    }
}

#undef GET
#undef LET
#undef PROP
#undef OBJREF
#undef IGET
#undef ILET
#undef IPROP
#undef CALL0

// The order matters: both bind functions must finish before the check, or members not yet bound
// would be reported as having no binding.
Registry buildRegistry()
{
    Registry r;
    bindControl(r);
    bindSettingClasses(r);
    // Checks the opposite direction from bind: that one finds bindings without a table row, this
    // loop finds table rows without a binding.
    for (const typelib::Interface& iface : typelib::interfaces()) {
        for (const typelib::Member& m : iface.members) {
            if (!r.fns.count(&m))
                r.problems.push_back(typelib::keyText({iface.name, m.name, m.kind}) + ": no binding");
        }
    }
    // Each mismatch is only a warning, so the control still works for the members that are bound.
    // Calling one that is not raises MemberNotSupported.
    for (const std::string& p : r.problems)
        qWarning("Orvane4_4 dispatch: %s", p.c_str());
    return r;
}

const Registry& registry()
{
    // Built on the first call and constant afterwards. C++ initializes a local static once, even
    // when two threads arrive together.
    static const Registry r = buildRegistry();
    return r;
}

// Casting a pointer gives null for another class where casting a reference would throw. Objects of
// classes derived from C match as well.
template <class C>
bool is(const QObject& o)
{
    return dynamic_cast<const C*>(&o) != nullptr;
}

// The common end of both ways in, by id and by slot. The member must belong to the interface of
// this object, because the bound function casts the object without a test.
Variant call(QObject& object, const typelib::Member& member, const std::vector<Variant>& args)
{
    // Comes before the lookup, so a wrong argument count is reported even for a member that has no
    // binding.
    const Args a(member, args);
    const auto& fns = registry().fns;
    const auto it = fns.find(&member);
    // Happens when the table has a row that no binding covers, the case buildRegistry lists as a
    // problem.
    if (it == fns.end())
        throw RuntimeError(platform::err::MemberNotSupported);
    return it->second(object, a);
}

} // namespace

const typelib::Interface* interfaceOf(const QObject& o)
{
    // The first match wins and is() accepts derived classes, so a class derived from another one
    // in this chain would have to be tested before its base.
    const char* name = is<Orvane4Ctl>(o)           ? "_Orvane4Ctl"
                       : is<ProfileClass>(o)       ? "_ProfileClass"
                       : is<ScaleClass>(o)         ? "_ScaleClass"
                       : is<LineClass>(o)          ? "_LineClass"
                       : is<FontClass>(o)          ? "_FontClass"
                       : is<PlotClass>(o)          ? "_PlotClass"
                       : is<CrossHairsClass>(o)    ? "_CrossHairsClass"
                       : is<LegendClass>(o)        ? "_LegendClass"
                       : is<ScrollbarClass>(o)     ? "_ScrollbarClass"
                       : is<YStackClass>(o)        ? "_YStackClass"
                       : is<PrintClass>(o)         ? "_PrintClass"
                       : is<TrendClass>(o)         ? "_TrendClass"
                       : is<ToolbarClass>(o)       ? "_ToolbarClass"
                       : is<ToolbarButtonClass>(o) ? "_ToolbarButtonClass"
                       : is<LogClass>(o)           ? "_LogClass"
                                                   : nullptr;
    // An object of a class not listed gives null, which Invoke and InvokeSlot turn into
    // MemberNotSupported and DispIdOfName into an empty result.
    return name ? typelib::findInterface(name) : nullptr;
}

// One dispatch id can stand for the read and the write of a property, so the id alone is not
// enough and the kind of access selects the row. Each kind has a preferred row and a fallback.
const typelib::Member& resolve(const typelib::Interface& iface, std::int32_t dispId, InvokeKind kind)
{
    auto find = [&](MK k) { return typelib::findMemberByDispId(iface, dispId, k); };
    auto firstOf = [&](MK a, MK b) {
        const typelib::Member* m = find(a);
        return m ? m : find(b);
    };
    const typelib::Member* m = nullptr;
    switch (kind) {
    // A late-bound caller may not know whether a name with arguments is a method or an indexed
    // property, so a call of XScale with 1 falls back to the property read, and a Get on Redraw
    // finds the method.
    case InvokeKind::Method: m = firstOf(MK::Method, MK::PropertyGet); break;
    case InvokeKind::Get: m = firstOf(MK::PropertyGet, MK::Method); break;
    // Let prefers the value form and Set the reference form, but either accepts the other. Without
    // the fallback, a property that has only one write row would refuse half of its callers.
    case InvokeKind::Let: m = firstOf(MK::PropertyPut, MK::PropertyPutRef); break;
    case InvokeKind::Set: m = firstOf(MK::PropertyPutRef, MK::PropertyPut); break;
    }
    if (m)
        return *m;
    // A write to a property that can only be read.
    if ((kind == InvokeKind::Let || kind == InvokeKind::Set) && find(MK::PropertyGet))
        throw RuntimeError(kReadOnlyProperty);
    // Left for an id that has no row of a fitting kind, such as an unknown id or a write aimed at
    // a method.
    throw RuntimeError(platform::err::MemberNotSupported);
}

// Builds the registry if nothing has been invoked yet. An empty list means that the tables and the
// bindings agree.
std::vector<std::string> bindingProblems()
{
    return registry().problems;
}

} // namespace invoke

platform::Variant Invoke(QObject& object, std::int32_t dispId, InvokeKind kind, const std::vector<platform::Variant>& args)
{
    const typelib::Interface* iface = invoke::interfaceOf(object);
    if (!iface)
        throw platform::RuntimeError(platform::err::MemberNotSupported);
    // The member is resolved before the arguments are looked at, so an unknown id or a read-only
    // property is reported ahead of an argument error.
    return invoke::call(object, invoke::resolve(*iface, dispId, kind), args);
}

platform::Variant Invoke(Orvane4Ctl& ctl, std::int32_t dispId, InvokeKind kind, const std::vector<platform::Variant>& args)
{
    // The cast selects the QObject overload; without it this function would call itself without
    // end.
    return Invoke(static_cast<QObject&>(ctl), dispId, kind, args);
}

platform::Variant InvokeSlot(QObject& settingObject, int slot, const std::vector<platform::Variant>& args)
{
    // The control is bound by identifier only; its slot order is not published.
    const typelib::Interface* iface = invoke::interfaceOf(settingObject);
    // The null test must stay first, and both cases give the same error, so a caller with a slot
    // number cannot reach the control's members.
    if (!iface || invoke::is<Orvane4Ctl>(settingObject))
        throw platform::RuntimeError(platform::err::MemberNotSupported);
    // A slot already names one row, either the read or the write, so no InvokeKind is passed and
    // resolve is not used. The arguments must fit the row found: for a write, the value comes
    // last.
    const typelib::Member* m = typelib::findMemberBySlot(*iface, slot);
    if (!m)
        throw platform::RuntimeError(platform::err::MemberNotSupported);
    return invoke::call(settingObject, *m, args);
}

// Gives the id to pass to Invoke. Unlike Invoke it does not throw for an object of an unlisted
// class but returns an empty result.
std::optional<std::int32_t> DispIdOfName(const QObject& object, const QString& name)
{
    const typelib::Interface* iface = invoke::interfaceOf(object);
    if (!iface)
        return std::nullopt;
    // Kept in a named variable because the string_view below only points at its bytes; a temporary
    // in its place could be destroyed while the view was still in use.
    const QByteArray utf8 = name.toUtf8();
    return typelib::dispIdOfName(*iface, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

} // namespace Orvane4_4

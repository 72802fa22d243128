/*
 * Describes the chart control's COM type library as compile-time tables of members, events,
 * enumerations, interfaces and classes. Small row builders fill in the fixed fields, member and
 * event tables are made of those rows, an interface spans one such table or none, and a class
 * points at its interfaces. The four functions at the end hand out the finished tables as
 * read-only views, and the tables never change at run time. Dispatch identifiers, slots,
 * signatures and GUIDs are a contract with the hosts built against them, so an edit that alters
 * one of these in an existing row breaks such hosts.
 */
#include "face/TypeLibrary.h"

#include <algorithm>
#include <array>

namespace Orvane4_4::typelib {

namespace {

// ---------------------------------------------------------------------------
// Row builders. They keep the tables below one line per accessor.

enum Pass : bool { ByVal = false, ByRef = true };
// A type of its own, as Pass is, so that the two flags can't be swapped in a call. An unscoped
// enum turns into bool by itself, but neither a bool nor the other enum turns into it: `put(...,
// NotListed, ByVal)` fails to compile, where two bool parameters would have accepted it.
enum Browse : bool { NotListed = false, Listed = true };

// Names the type of the control's `Image` property and also fills `pictureInterface` in the
// library record. It has no row in kInterfaces, so code that looks up object types by name must
// treat it apart; the library record carries its IID beside the name.
constexpr std::string_view kPicture = "Picture";

// Used by method rows alone; a property row gives the type of its value instead.
constexpr Type kVoid = Type::voidType();
constexpr Type kInt16 = Type::int16();
constexpr Type kInt32 = Type::int32();
// A single takes 4 bytes and a double 8. A host that binds by slot lays out the call from the
// declared type, so exchanging the two in a row breaks that host although the values look alike.
constexpr Type kSingle = Type::single();
constexpr Type kDouble = Type::dbl();
constexpr Type kBool = Type::boolean();
constexpr Type kString = Type::string();
constexpr Type kVariant = Type::variant();
// An object type is known by its interface name, leading underscore included, as written in
// kInterfaces: `_FontClass`, not the class name `FontClass`. The name is plain text, so renaming
// an interface means changing each of these strings as well.
constexpr Type obj(std::string_view iface) { return Type::object(iface); }
// Takes the name exactly as the first column of kEnumerations has it. Here too the link is by
// text, so a row added with a new enumeration name needs an entry in that table.
constexpr Type enm(std::string_view name) { return Type::enumeration(name); }

// Shared by the file and the clipboard export, so that both offer the same delimiter when the
// caller leaves it out.
constexpr DefaultValue kTab = DefaultValue::ofText("\t");
constexpr DefaultValue kFalse = DefaultValue::ofBool(false);
constexpr DefaultValue kTrue = DefaultValue::ofBool(true);

// Builds an argument the caller must supply. A row that says nothing about passing gets by value,
// so a by-reference argument has to be marked in its row. To a host that binds early the two are
// different signatures, not a matter of style.
constexpr Argument arg(std::string_view name, Type type, Pass pass = ByVal)
{
    // The values go in by position: the first flag is by-reference, the second is optional. Both
    // are plain bools at this point, so exchanging them would still compile and turn each
    // by-reference argument into an optional one.
    return {name, type, pass == ByRef, false, DefaultValue::none()};
}

// The pass mode has no default here, because the default value follows it and a row that gives one
// must state the mode first. Leaving out `def` records an argument that may be omitted but has no
// stated value, as `appendOpt` of `AddData` does.
constexpr Argument optArg(std::string_view name, Type type, Pass pass, DefaultValue def = DefaultValue::none())
{
    // Differs from arg() in the optional flag and the default. COM expects optional arguments
    // after the required ones, and the lists below keep to that order.
    return {name, type, pass == ByRef, true, def};
}

// The span only points at the argument array and doesn't copy it. The lists are therefore
// constants at namespace scope: they outlive each row that refers to them, and their addresses can
// be used in a constant expression. An empty span means no arguments, an empty `help` no help
// text.
constexpr Member method(std::string_view name, std::int32_t id, int slot,
                        std::span<const Argument> args = {}, std::string_view help = {})
{
    // A method has no value, so the type is void and the by-reference flag false. The listed flag
    // is fixed at true; unlike the property builders, this one gives a row no way to change it.
    return {name, MemberKind::Method, id, slot, args, kVoid, false, true, help};
}

// The read and the write of a property are two rows with the same identifier and neighbouring
// slots, told apart by their kind. The control's `BackColor`, for example, has 0x68030021 in both
// rows, with slot 50 for the read and 51 for the write. `hwnd`, `hdc` and `Image` have a read row
// only, which makes them read-only.
constexpr Member get(std::string_view name, std::int32_t id, int slot, Type value, Browse browse = Listed,
                     std::span<const Argument> args = {}, std::string_view help = {})
{
    // The by-reference flag stays false because `value` is the result of a read, not something the
    // caller passes in. Index arguments carry flags of their own in `args`.
    return {name, MemberKind::PropertyGet, id, slot, args, value, false, browse == Listed, help};
}

// `value` is the type of the new value being assigned, while `args` holds just the index
// arguments. Assigning `YStack` with a `YStackNumber` thus has one entry in `args` and
// `_YStackClass` as its value; the assigned object must not be listed a second time as an
// argument.
constexpr Member put(std::string_view name, std::int32_t id, int slot, Type value, Pass pass = ByVal,
                     Browse browse = Listed, std::span<const Argument> args = {}, std::string_view help = {})
{
    // `pass` speaks for the new value alone. The write of `XGrid` shows the difference: its
    // `_LineClass` value goes by value, while its index `XAxisNumber` goes by reference.
    return {name, MemberKind::PropertyPut, id, slot, args, value, pass == ByRef, browse == Listed, help};
}

// An event has no slot, since an event interface is called through its dispatch identifier. The
// identifier has to be unique only within its own interface, which is why each event table below
// can start again at 1.
constexpr Event ev(std::string_view name, std::int32_t id, std::span<const Argument> args = {})
{
    // Takes the arguments as a view, so several events can share one list; a change to a shared
    // list changes the signature of each event that uses it.
    return {name, id, args};
}

// A write that assigns the object itself: the receiving class keeps and shares it.
constexpr Member putRef(std::string_view name, std::int32_t id, int slot, Type value)
{
    return {name, MemberKind::PropertyPutRef, id, slot, {}, value, false, true, {}};
}

// ---------------------------------------------------------------------------
// Argument lists shared by several members and events.

constexpr Argument kArgsSetCrosshairsPosition[] = {
    arg("XCrossCoordinate", kDouble, ByRef),
    arg("YCrossCoordinate", kDouble, ByRef),
    arg("XScaleIndex", kInt16, ByRef),
    arg("YScaleIndex", kInt16, ByRef),
};
// By-value form, used by `SetZoom` and `SetPan`. `SetCrosshairs` has the same argument by
// reference and therefore needs the separate list kArgsButtonSelectedRef; merging the two would
// change a published signature.
constexpr Argument kArgsButtonSelected[] = {arg("ButtonSelected", kBool)};
// The order is x limits, x scale, y limits, y scale. Four of the six are doubles and two are
// 16-bit integers, so a caller who groups the limits first and the indexes last passes the wrong
// values.
constexpr Argument kArgsSetZoomWindow[] = {
    arg("newXMin", kDouble),
    arg("newXMax", kDouble),
    arg("XScaleIndex", kInt16),
    arg("newYMin", kDouble),
    arg("newYMax", kDouble),
    arg("YScaleIndex", kInt16),
};
// With the path alone given, the defaults stand for a tab as delimiter and for false in
// `bVisibleProfilesOnly`. The last two arguments match the clipboard list below and should change
// together with it.
constexpr Argument kArgsSaveChartDataToFile[] = {
    arg("PathAndFilename", kString, ByRef),
    optArg("strDelimiter", kString, ByRef, kTab),
    optArg("bVisibleProfilesOnly", kBool, ByRef, kFalse),
};
// The file list without its path. Both arguments are optional, so `SaveChartDataToClipboard` can
// be called with none.
constexpr Argument kArgsSaveChartDataToClipboard[] = {
    optArg("strDelimiter", kString, ByRef, kTab),
    optArg("bVisibleProfilesOnly", kBool, ByRef, kFalse),
};
constexpr Argument kArgsPathAndFilename[] = {arg("PathAndFilename", kString, ByRef)};
constexpr Argument kArgsYStackNumber[] = {arg("YStackNumber", kInt16, ByRef)};
// The only property index passed by value. It serves `ProfileData`, `ProfileXData` and
// `ProfileYData`, whereas `Profile` takes its `ProfileNumber` by reference, so the two lists can't
// stand in for each other.
constexpr Argument kArgsProfileIndex[] = {arg("profileIndex", kInt16)};
constexpr Argument kArgsXAxisNumber[] = {arg("XAxisNumber", kInt16, ByRef)};
constexpr Argument kArgsYAxisNumber[] = {arg("YAxisNumber", kInt16, ByRef)};
constexpr Argument kArgsProfileNumber[] = {arg("ProfileNumber", kInt16, ByRef)};
// Both the read and the write of `XCoordinate` use this list. Because `bFormatted` defaults to
// true, a host that gives just the axis number asks for the formatted text and must pass false to
// get the other form.
constexpr Argument kArgsXAxisNumberBFormatted[] = {
    arg("XAxisNumber", kInt16, ByRef),
    optArg("bFormatted", kBool, ByRef, kTrue),
};
constexpr Argument kArgsYAxisNumberBFormatted[] = {
    arg("YAxisNumber", kInt16, ByRef),
    optArg("bFormatted", kBool, ByRef, kTrue),
};
// `ProfileYCoordinate` is looked up by two keys, a 16-bit profile number and an x value as a
// double. Both are required and both go by reference, in the write as well as in the read.
constexpr Argument kArgsProfileNumberXAxisValue[] = {
    arg("ProfileNumber", kInt16, ByRef),
    arg("XAxisValue", kDouble, ByRef),
};
// Same name and type as in kArgsButtonSelected, but by reference; `SetCrosshairs` alone uses it.
constexpr Argument kArgsButtonSelectedRef[] = {arg("ButtonSelected", kBool, ByRef)};
// `appendOpt` is optional without a stated default, so the table doesn't tell what an omitted
// value means. The samples travel in a variant by value, with their number given apart from it in
// `NumSamples`.
constexpr Argument kArgsAddData[] = {
    arg("NumSamples", kInt32),
    arg("vDataToAddArray", kVariant),
    optArg("appendOpt", enm("AppendOpts"), ByRef),
};
// The list of `AddData` with the profile index put in front. The index is a 16-bit integer and the
// sample count a 32-bit one, so the two leading numbers aren't interchangeable.
constexpr Argument kArgsAddDataSingleProfile[] = {
    arg("idxProfile", kInt16),
    arg("NumSamples", kInt32),
    arg("vDataToAddArray", kVariant),
    optArg("appendOpt", enm("AppendOpts"), ByRef),
};
constexpr Argument kArgsEvIndex[] = {arg("Index", kInt16, ByRef)};
// Serves the legend's click, mouse down, mouse up and mouse move. The double click has no button
// and uses the shorter list below.
constexpr Argument kArgsEvButtonProfileYScaleLabel[] = {
    arg("Button", kInt16, ByRef),
    arg("Profile", kInt16, ByRef),
    arg("YScaleLabel", kInt16, ByRef),
};
constexpr Argument kArgsEvProfileYScaleLabel[] = {
    arg("Profile", kInt16, ByRef),
    arg("YScaleLabel", kInt16, ByRef),
};
// For events of the control as a whole, which need no index. Positions are singles, while values
// on an axis, such as `XCrossCoordinate`, are doubles.
constexpr Argument kArgsEvXPosYPos[] = {
    arg("xPos", kSingle, ByRef),
    arg("yPos", kSingle, ByRef),
};
// Plot, x scale and y scale clicks share this list, so `Index` counts a different kind of thing
// depending on which event carries it.
constexpr Argument kArgsEvIndexXPosYPos[] = {
    arg("Index", kInt16, ByRef),
    arg("xPos", kSingle, ByRef),
    arg("yPos", kSingle, ByRef),
};
// Adds the button in front of the index, not at the end. A handler written for
// kArgsEvIndexXPosYPos therefore can't be reused unchanged: its first argument would receive the
// button instead of the index.
constexpr Argument kArgsEvButtonIndexXPosYPos[] = {
    arg("Button", kInt16, ByRef),
    arg("Index", kInt16, ByRef),
    arg("xPos", kSingle, ByRef),
    arg("yPos", kSingle, ByRef),
};
// Mirrors kArgsAddData, but `appendOpt` is required here and goes by value, since the sender of an
// event always has to supply it. The handler m_Trend_TrendDataAdded takes the count and the data
// and has no parameter for the append option.
constexpr Argument kArgsEvTrendDataAdded[] = {
    arg("NumSamples", kInt32),
    arg("vDataToAddArray", kVariant),
    arg("appendOpt", enm("AppendOpts")),
};
// Mirrors kArgsAddDataSingleProfile in the same way. The profile index comes first, as it does
// after the chart state in m_Trend_TrendDataAddedSingleProfile.
constexpr Argument kArgsEvTrendDataAddedSingleProfile[] = {
    arg("idxProfile", kInt16),
    arg("NumSamples", kInt32),
    arg("vDataToAddArray", kVariant),
    arg("appendOpt", enm("AppendOpts")),
};

// ---------------------------------------------------------------------------
// Help texts of the control's members.

constexpr std::string_view kHelpRefresh = "Forces a complete repaint of an object.";
// The read row and the write row of a property use the same text, so it has to hold for both
// directions, hence "Returns/sets".
constexpr std::string_view kHelpNumProfiles = "Returns/sets a value that determines the number of profiles to display on the chart.";
constexpr std::string_view kHelpNumYScales = "Returns/sets a value that determines the number of Y-axis scales the chart will use.";
constexpr std::string_view kHelpNumYStacks = "Returns/sets a value that determines the number of YStacks (plots) the chart will use.";
constexpr std::string_view kHelpToolbar = "Returns/sets a value that determines whether a toolbar is displayed.";
constexpr std::string_view kHelpLegend = "Returns/sets a value that determines whether a legend is displayed.";
constexpr std::string_view kHelpBackColor = "Returns/sets a value that determines the background color for the chart area.";
constexpr std::string_view kHelpPlot = "Returns/sets the plot property values.";
constexpr std::string_view kHelpXGrid = "Returns/sets the X-axis grid property values.";
constexpr std::string_view kHelpXScale = "Returns/sets the X-axis scale property values.";
constexpr std::string_view kHelpYGrid = "Returns/sets the Y-axis grid property values.";
constexpr std::string_view kHelpYScale = "Returns/sets the Y-axis scale property values.";
constexpr std::string_view kHelpProfile = "Returns/sets the profile property values.";
constexpr std::string_view kHelpShowAboutBox = "Displays the About dialog box.";
// This text and the next two say "Returns" only, because their properties have a read row and no
// write row.
constexpr std::string_view kHelpHwnd = "Returns a handle (from Microsoft Windows) to an object's window.";
constexpr std::string_view kHelpHdc = "Returns a handle (from Microsoft Windows) to the object's device context.";
constexpr std::string_view kHelpImage = "Returns a handle, provided by Microsoft Windows, to a persistent bitmap.";

// ---------------------------------------------------------------------------
// The control's default interface. Hosts bind it by dispatch identifier only;
// its slots follow the member order, each read in the slot before its write.

constexpr Member kMembersOrvane4Ctl[] = {
    method("Refresh", 0x60030053, 7, {}, kHelpRefresh),
    method("Redraw", 0x60030054, 8),
    method("ClearChartData", 0x60030056, 9),
    method("SetNULLData", 0x60030057, 10),
    method("SetCrosshairsPosition", 0x60030058, 11, kArgsSetCrosshairsPosition),
    method("SetZoom", 0x60030059, 12, kArgsButtonSelected),
    method("SetPan", 0x6003005B, 13, kArgsButtonSelected),
    method("SetZoomWindow", 0x6003005D, 14, kArgsSetZoomWindow),
    method("SaveChartDataToFile", 0x60030060, 15, kArgsSaveChartDataToFile),
    method("SaveChartDataToClipboard", 0x60030061, 16, kArgsSaveChartDataToClipboard),
    method("PrintChart", 0x60030063, 17),
    method("SaveChartImageToBitmap", 0x60030069, 18, kArgsPathAndFilename),
    method("SaveChartImageToMetafile", 0x6003006B, 19, kArgsPathAndFilename),
    get("Trend", 0x68030030, 20, obj("_TrendClass"), Listed),
    put("Trend", 0x68030030, 21, obj("_TrendClass"), ByVal, Listed),
    get("LogFile", 0x6803002F, 22, obj("_LogClass"), Listed),
    put("LogFile", 0x6803002F, 23, obj("_LogClass"), ByVal, Listed),
    get("Title", 0x6803002E, 24, kString, NotListed),
    put("Title", 0x6803002E, 25, kString, ByVal, NotListed),
    get("TitleFont", 0x6803002D, 26, obj("_FontClass"), Listed),
    put("TitleFont", 0x6803002D, 27, obj("_FontClass"), ByVal, Listed),
    get("NumProfiles", 0x6803002C, 28, kInt16, NotListed, {}, kHelpNumProfiles),
    put("NumProfiles", 0x6803002C, 29, kInt16, ByVal, NotListed, {}, kHelpNumProfiles),
    get("NumXScales", 0x6803002B, 30, kInt16, NotListed),
    put("NumXScales", 0x6803002B, 31, kInt16, ByVal, NotListed),
    get("NumYScales", 0x6803002A, 32, kInt16, NotListed, {}, kHelpNumYScales),
    put("NumYScales", 0x6803002A, 33, kInt16, ByVal, NotListed, {}, kHelpNumYScales),
    get("NumYStacks", 0x68030029, 34, kInt16, NotListed, {}, kHelpNumYStacks),
    put("NumYStacks", 0x68030029, 35, kInt16, ByVal, NotListed, {}, kHelpNumYStacks),
    get("Toolbar", 0x68030028, 36, obj("_ToolbarClass"), NotListed, {}, kHelpToolbar),
    put("Toolbar", 0x68030028, 37, obj("_ToolbarClass"), ByVal, NotListed, {}, kHelpToolbar),
    get("Legend", 0x68030027, 38, obj("_LegendClass"), NotListed, {}, kHelpLegend),
    put("Legend", 0x68030027, 39, obj("_LegendClass"), ByVal, NotListed, {}, kHelpLegend),
    get("CrossHairs", 0x68030026, 40, obj("_CrossHairsClass"), NotListed),
    put("CrossHairs", 0x68030026, 41, obj("_CrossHairsClass"), ByRef, NotListed),
    get("PrintSettings", 0x68030025, 42, obj("_PrintClass"), Listed),
    put("PrintSettings", 0x68030025, 43, obj("_PrintClass"), ByRef, Listed),
    get("YStacking", 0x68030024, 44, kBool, NotListed),
    put("YStacking", 0x68030024, 45, kBool, ByVal, NotListed),
    get("YStack", 0x68030023, 46, obj("_YStackClass"), NotListed, kArgsYStackNumber),
    put("YStack", 0x68030023, 47, obj("_YStackClass"), ByVal, NotListed, kArgsYStackNumber),
    get("Scrollbars", 0x68030022, 48, obj("_ScrollbarClass"), Listed),
    put("Scrollbars", 0x68030022, 49, obj("_ScrollbarClass"), ByRef, Listed),
    get("BackColor", 0x68030021, 50, kInt32, NotListed, {}, kHelpBackColor),
    put("BackColor", 0x68030021, 51, kInt32, ByVal, NotListed, {}, kHelpBackColor),
    get("Plot", 0x68030020, 52, obj("_PlotClass"), NotListed, {}, kHelpPlot),
    put("Plot", 0x68030020, 53, obj("_PlotClass"), ByVal, NotListed, {}, kHelpPlot),
    get("ChartData", 0x6803001F, 54, kVariant, NotListed),
    put("ChartData", 0x6803001F, 55, kVariant, ByRef, NotListed),
    get("ProfileData", 0x6803001E, 56, kVariant, NotListed, kArgsProfileIndex),
    put("ProfileData", 0x6803001E, 57, kVariant, ByRef, NotListed, kArgsProfileIndex),
    get("ProfileXData", 0x6803001D, 58, kVariant, NotListed, kArgsProfileIndex),
    put("ProfileXData", 0x6803001D, 59, kVariant, ByRef, NotListed, kArgsProfileIndex),
    get("ProfileYData", 0x6803001C, 60, kVariant, NotListed, kArgsProfileIndex),
    put("ProfileYData", 0x6803001C, 61, kVariant, ByRef, NotListed, kArgsProfileIndex),
    get("Row", 0x6803001B, 62, kInt32, NotListed),
    put("Row", 0x6803001B, 63, kInt32, ByVal, NotListed),
    get("Column", 0x6803001A, 64, kInt16, NotListed),
    put("Column", 0x6803001A, 65, kInt16, ByVal, NotListed),
    get("Data", 0x68030019, 66, kDouble, NotListed),
    put("Data", 0x68030019, 67, kDouble, ByVal, NotListed),
    get("XGrid", 0x68030018, 68, obj("_LineClass"), NotListed, kArgsXAxisNumber, kHelpXGrid),
    put("XGrid", 0x68030018, 69, obj("_LineClass"), ByVal, NotListed, kArgsXAxisNumber, kHelpXGrid),
    get("XScale", 0x68030017, 70, obj("_ScaleClass"), NotListed, kArgsXAxisNumber, kHelpXScale),
    put("XScale", 0x68030017, 71, obj("_ScaleClass"), ByRef, NotListed, kArgsXAxisNumber, kHelpXScale),
    get("XScaleFactor", 0x68030016, 72, kDouble, Listed, kArgsXAxisNumber),
    put("XScaleFactor", 0x68030016, 73, kDouble, ByRef, Listed, kArgsXAxisNumber),
    get("YGrid", 0x68030015, 74, obj("_LineClass"), NotListed, kArgsYAxisNumber, kHelpYGrid),
    put("YGrid", 0x68030015, 75, obj("_LineClass"), ByRef, NotListed, kArgsYAxisNumber, kHelpYGrid),
    get("YScale", 0x68030014, 76, obj("_ScaleClass"), NotListed, kArgsYAxisNumber, kHelpYScale),
    put("YScale", 0x68030014, 77, obj("_ScaleClass"), ByRef, NotListed, kArgsYAxisNumber, kHelpYScale),
    get("YScaleFactor", 0x68030013, 78, kDouble, Listed, kArgsYAxisNumber),
    put("YScaleFactor", 0x68030013, 79, kDouble, ByRef, Listed, kArgsYAxisNumber),
    get("Profile", 0x68030012, 80, obj("_ProfileClass"), NotListed, kArgsProfileNumber, kHelpProfile),
    put("Profile", 0x68030012, 81, obj("_ProfileClass"), ByRef, NotListed, kArgsProfileNumber, kHelpProfile),
    get("XCoordinate", 0x68030011, 82, kString, NotListed, kArgsXAxisNumberBFormatted),
    put("XCoordinate", 0x68030011, 83, kString, ByRef, NotListed, kArgsXAxisNumberBFormatted),
    get("YCoordinate", 0x68030010, 84, kString, NotListed, kArgsYAxisNumberBFormatted),
    put("YCoordinate", 0x68030010, 85, kString, ByRef, NotListed, kArgsYAxisNumberBFormatted),
    get("ProfileYCoordinate", 0x6803000F, 86, kString, NotListed, kArgsProfileNumberXAxisValue),
    put("ProfileYCoordinate", 0x6803000F, 87, kString, ByRef, NotListed, kArgsProfileNumberXAxisValue),
    get("MinXValue", 0x6803000E, 88, kDouble, NotListed, kArgsXAxisNumber),
    put("MinXValue", 0x6803000E, 89, kDouble, ByRef, NotListed, kArgsXAxisNumber),
    get("MaxXValue", 0x6803000D, 90, kDouble, NotListed, kArgsXAxisNumber),
    put("MaxXValue", 0x6803000D, 91, kDouble, ByRef, NotListed, kArgsXAxisNumber),
    get("MinYValue", 0x6803000C, 92, kDouble, NotListed, kArgsYAxisNumber),
    put("MinYValue", 0x6803000C, 93, kDouble, ByRef, NotListed, kArgsYAxisNumber),
    get("MaxYValue", 0x6803000B, 94, kDouble, NotListed, kArgsYAxisNumber),
    put("MaxYValue", 0x6803000B, 95, kDouble, ByRef, NotListed, kArgsYAxisNumber),
    get("AbsMinXValue", 0x6803000A, 96, kDouble, NotListed, kArgsXAxisNumber),
    put("AbsMinXValue", 0x6803000A, 97, kDouble, ByRef, NotListed, kArgsXAxisNumber),
    get("AbsMaxXValue", 0x68030009, 98, kDouble, NotListed, kArgsXAxisNumber),
    put("AbsMaxXValue", 0x68030009, 99, kDouble, ByRef, NotListed, kArgsXAxisNumber),
    get("AbsMinYValue", 0x68030008, 100, kDouble, NotListed, kArgsYAxisNumber),
    put("AbsMinYValue", 0x68030008, 101, kDouble, ByRef, NotListed, kArgsYAxisNumber),
    get("AbsMaxYValue", 0x68030007, 102, kDouble, NotListed, kArgsYAxisNumber),
    put("AbsMaxYValue", 0x68030007, 103, kDouble, ByRef, NotListed, kArgsYAxisNumber),
    get("ZoomWindowColor", 0x68030006, 104, kInt32, NotListed),
    put("ZoomWindowColor", 0x68030006, 105, kInt32, ByVal, NotListed),
    get("OverrideSaveImageButton", 0x68030005, 106, kBool, NotListed),
    put("OverrideSaveImageButton", 0x68030005, 107, kBool, ByVal, NotListed),
    get("OverrideExportDataButton", 0x68030004, 108, kBool, NotListed),
    put("OverrideExportDataButton", 0x68030004, 109, kBool, ByVal, NotListed),
    get("OverridePrintButton", 0x68030003, 110, kBool, NotListed),
    put("OverridePrintButton", 0x68030003, 111, kBool, ByVal, NotListed),
    method("ShowAboutBox", kDispIdAboutBox, 112, {}, kHelpShowAboutBox),
    method("SetZoomOutAll", 0x60030073, 113),
    method("SetCrosshairs", 0x60030075, 114, kArgsButtonSelectedRef),
    get("hwnd", 0x68030002, 115, kInt32, Listed, {}, kHelpHwnd),
    get("hdc", 0x68030001, 116, kInt32, Listed, {}, kHelpHdc),
    get("Image", 0x68030000, 117, obj(kPicture), Listed, {}, kHelpImage),
};

// ---------------------------------------------------------------------------
// The setting classes' default interfaces. Hosts bind these by slot, so each
// accessor keeps the exact slot it was published with; most write before they
// read, `_ScaleClass` from `Min` on and `_YStackClass.HeightPercentage` read first.

constexpr Member kMembersProfileClass[] = {
    put("YScale", 0x68030011, 7, kInt16),
    get("YScale", 0x68030011, 8, kInt16),
    put("XScale", 0x68030010, 9, kInt16),
    get("XScale", 0x68030010, 10, kInt16),
    put("NumSamples", 0x6803000F, 11, kInt32),
    get("NumSamples", 0x6803000F, 12, kInt32),
    put("Label", 0x6803000E, 13, kString),
    get("Label", 0x6803000E, 14, kString),
    put("LineOption", 0x6803000D, 15, enm("LineOptions")),
    get("LineOption", 0x6803000D, 16, enm("LineOptions")),
    put("LineColor", 0x6803000C, 17, kInt32),
    get("LineColor", 0x6803000C, 18, kInt32),
    put("LineWidth", 0x6803000B, 19, enm("WidthOptions")),
    get("LineWidth", 0x6803000B, 20, enm("WidthOptions")),
    put("LineStyle", 0x6803000A, 21, enm("StyleOptions")),
    get("LineStyle", 0x6803000A, 22, enm("StyleOptions")),
    put("MarkerOption", 0x68030009, 23, enm("LineOptions")),
    get("MarkerOption", 0x68030009, 24, enm("LineOptions")),
    put("MarkerBordercolor", 0x68030008, 25, kInt32),
    get("MarkerBordercolor", 0x68030008, 26, kInt32),
    put("MarkerFillcolor", 0x68030007, 27, kInt32),
    get("MarkerFillcolor", 0x68030007, 28, kInt32),
    put("MarkerSize", 0x68030006, 29, kInt16),
    get("MarkerSize", 0x68030006, 30, kInt16),
    put("MarkerStyle", 0x68030005, 31, enm("MarkerStyleOptions")),
    get("MarkerStyle", 0x68030005, 32, enm("MarkerStyleOptions")),
    put("Visible", 0x68030004, 33, kBool),
    get("Visible", 0x68030004, 34, kBool),
    put("SampleStep", 0x68030003, 35, kInt32),
    get("SampleStep", 0x68030003, 36, kInt32),
    put("MarkerSampleStep", 0x68030002, 37, kInt32),
    get("MarkerSampleStep", 0x68030002, 38, kInt32),
    put("StairMode", 0x68030001, 39, kBool),
    get("StairMode", 0x68030001, 40, kBool),
    put("DisplayInLegend", 0x68030000, 41, kBool),
    get("DisplayInLegend", 0x68030000, 42, kBool),
};

// The three fonts are assigned with putRef, so their write rows are of the kind PropertyPutRef;
// the control's own `TitleFont` is written with a plain put of the same `_FontClass` type. From
// `Min` on the pairs turn round: `ScaleMode` is written at slot 23 and read at 24, but `Min` is
// read at 25 and written at 26. Making the order uniform would have a slot-bound host call the
// write where it means the read.
constexpr Member kMembersScaleClass[] = {
    put("Visible", 0x6803000F, 7, kBool),
    get("Visible", 0x6803000F, 8, kBool),
    put("Label", 0x6803000E, 9, kString),
    get("Label", 0x6803000E, 10, kString),
    put("LabelVertical", 0x6803000D, 11, kString),
    get("LabelVertical", 0x6803000D, 12, kString),
    putRef("LabelFont", 0x6803000C, 13, obj("_FontClass")),
    get("LabelFont", 0x6803000C, 14, obj("_FontClass")),
    putRef("LabelVerticalFont", 0x6803000B, 15, obj("_FontClass")),
    get("LabelVerticalFont", 0x6803000B, 16, obj("_FontClass")),
    putRef("TicksFont", 0x6803000A, 17, obj("_FontClass")),
    get("TicksFont", 0x6803000A, 18, obj("_FontClass")),
    put("TickLabelSpacing", 0x68030009, 19, kDouble),
    get("TickLabelSpacing", 0x68030009, 20, kDouble),
    put("ScaleType", 0x68030008, 21, enm("ScaleTypes")),
    get("ScaleType", 0x68030008, 22, enm("ScaleTypes")),
    put("ScaleMode", 0x68030007, 23, enm("ScaleModes")),
    get("ScaleMode", 0x68030007, 24, enm("ScaleModes")),
    get("Min", 0x68030006, 25, kDouble),
    put("Min", 0x68030006, 26, kDouble),
    get("Max", 0x68030005, 27, kDouble),
    put("Max", 0x68030005, 28, kDouble),
    get("FormatStyle", 0x68030004, 29, enm("FormatStyles")),
    put("FormatStyle", 0x68030004, 30, enm("FormatStyles")),
    get("DateTimeFormat", 0x68030003, 31, kString),
    put("DateTimeFormat", 0x68030003, 32, kString),
    get("NumericFormat", 0x68030002, 33, kString),
    put("NumericFormat", 0x68030002, 34, kString),
    get("ScaleWidthHeight", 0x68030001, 35, kDouble),
    put("ScaleWidthHeight", 0x68030001, 36, kDouble),
    get("ScaleInterval", 0x68030000, 37, kDouble),
    put("ScaleInterval", 0x68030000, 38, kDouble),
};

// Slots start at 7 because a dual interface begins with the seven methods of IUnknown and
// IDispatch, at slots 0 to 6. Identifiers count down while slots count up: with four properties,
// `LineOption` with final digit 1 has its first slot at 7 + 2 * (3 - 1) = 11. A new property has
// to go after slot 14 with an unused identifier, since one inserted earlier would move the slots
// behind it.
constexpr Member kMembersLineClass[] = {
    put("LineStyle", 0x68030003, 7, enm("StyleOptions")),
    get("LineStyle", 0x68030003, 8, enm("StyleOptions")),
    put("LineWidth", 0x68030002, 9, enm("WidthOptions")),
    get("LineWidth", 0x68030002, 10, enm("WidthOptions")),
    put("LineOption", 0x68030001, 11, enm("LineOptions")),
    get("LineOption", 0x68030001, 12, enm("LineOptions")),
    put("LineColor", 0x68030000, 13, kInt32),
    get("LineColor", 0x68030000, 14, kInt32),
};

// Used for the control's title as well as for the labels and ticks of a scale, so a change to this
// table reaches each of those properties.
constexpr Member kMembersFontClass[] = {
    put("Name", 0x68030006, 7, kString),
    get("Name", 0x68030006, 8, kString),
    put("Size", 0x68030005, 9, kSingle),
    get("Size", 0x68030005, 10, kSingle),
    put("Color", 0x68030004, 11, kInt32),
    get("Color", 0x68030004, 12, kInt32),
    put("Italic", 0x68030003, 13, kBool),
    get("Italic", 0x68030003, 14, kBool),
    put("Bold", 0x68030002, 15, kBool),
    get("Bold", 0x68030002, 16, kBool),
    put("Strikethru", 0x68030001, 17, kBool),
    get("Strikethru", 0x68030001, 18, kBool),
    put("Underline", 0x68030000, 19, kBool),
    get("Underline", 0x68030000, 20, kBool),
};

// `Border` is an object that is itself assigned by reference, while `BackColor` is a plain 32-bit
// value. The border has the same `_LineClass` type as the grids, which the control writes with an
// ordinary put.
constexpr Member kMembersPlotClass[] = {
    putRef("Border", 0x68030001, 7, obj("_LineClass")),
    get("Border", 0x68030001, 8, obj("_LineClass")),
    put("BackColor", 0x68030000, 9, kInt32),
    get("BackColor", 0x68030000, 10, kInt32),
};

// `Width` takes a WidthOptions value, whose named members run from 1 to 5; it isn't a free number
// of points. The two lines can be shown separately, but share one width and one color.
constexpr Member kMembersCrossHairsClass[] = {
    put("HorizontalVisible", 0x68030006, 7, kBool),
    get("HorizontalVisible", 0x68030006, 8, kBool),
    put("VerticalVisible", 0x68030005, 9, kBool),
    get("VerticalVisible", 0x68030005, 10, kBool),
    put("Width", 0x68030004, 11, enm("WidthOptions")),
    get("Width", 0x68030004, 12, enm("WidthOptions")),
    put("Color", 0x68030003, 13, kInt32),
    get("Color", 0x68030003, 14, kInt32),
    put("CoordsVisible", 0x68030002, 15, kBool),
    get("CoordsVisible", 0x68030002, 16, kBool),
    put("CoordsBackcolor", 0x68030001, 17, kInt32),
    get("CoordsBackcolor", 0x68030001, 18, kInt32),
    put("YCoordInLegend", 0x68030000, 19, kBool),
    get("YCoordInLegend", 0x68030000, 20, kBool),
};

constexpr Member kMembersLegendClass[] = {
    put("Visible", 0x68030002, 7, kBool),
    get("Visible", 0x68030002, 8, kBool),
    put("BorderVisible", 0x68030001, 9, kBool),
    get("BorderVisible", 0x68030001, 10, kBool),
    put("YScaleVisible", 0x68030000, 11, kBool),
    get("YScaleVisible", 0x68030000, 12, kBool),
};

// Both flags are plain puts. The class also has an event interface, whose single event carries no
// arguments, so a listener has to read these properties to learn the new state.
constexpr Member kMembersScrollbarClass[] = {
    put("HorizontalVisible", 0x68030001, 7, kBool),
    get("HorizontalVisible", 0x68030001, 8, kBool),
    put("VerticalVisible", 0x68030000, 9, kBool),
    get("VerticalVisible", 0x68030000, 10, kBool),
};

// Names and identifiers count within one interface only. `NumYScales` exists here with 0x68030000
// and on the control with 0x6803002A, and the two are separate properties. The position and size
// fields are singles, like those of the toolbar.
constexpr Member kMembersYStackClass[] = {
    put("Visible", 0x68030006, 7, kBool),
    get("Visible", 0x68030006, 8, kBool),
    get("HeightPercentage", 0x68030005, 9, kSingle),
    put("HeightPercentage", 0x68030005, 10, kSingle),
    put("Left", 0x68030004, 11, kSingle),
    get("Left", 0x68030004, 12, kSingle),
    put("Top", 0x68030003, 13, kSingle),
    get("Top", 0x68030003, 14, kSingle),
    put("Width", 0x68030002, 15, kSingle),
    get("Width", 0x68030002, 16, kSingle),
    put("Height", 0x68030001, 17, kSingle),
    get("Height", 0x68030001, 18, kSingle),
    put("NumYScales", 0x68030000, 19, kInt16),
    get("NumYScales", 0x68030000, 20, kInt16),
};

// `Orientation` starts at 1 for portrait, so a zero-filled setting matches neither named value.
// The four margins are doubles, unlike the singles that give positions on the chart.
constexpr Member kMembersPrintClass[] = {
    put("BottomMargin", 0x68030005, 7, kDouble),
    get("BottomMargin", 0x68030005, 8, kDouble),
    put("LeftMargin", 0x68030004, 9, kDouble),
    get("LeftMargin", 0x68030004, 10, kDouble),
    put("RightMargin", 0x68030003, 11, kDouble),
    get("RightMargin", 0x68030003, 12, kDouble),
    put("TopMargin", 0x68030002, 13, kDouble),
    get("TopMargin", 0x68030002, 14, kDouble),
    put("Orientation", 0x68030001, 15, enm("PrintOrientationOptions")),
    get("Orientation", 0x68030001, 16, enm("PrintOrientationOptions")),
    put("ShowDialog", 0x68030000, 17, kBool),
    get("ShowDialog", 0x68030000, 18, kBool),
};

// The methods take the slots after the properties: two properties use 7 to 10, so `AddData` gets
// 11 and `AddDataSingleProfile` 12. A property added later must come after slot 12 and not next to
// the other properties. Each of the two methods has an event with matching arguments in
// kEventsTrendClass.
constexpr Member kMembersTrendClass[] = {
    put("Enable", 0x68030001, 7, kBool),
    get("Enable", 0x68030001, 8, kBool),
    put("DisplayLength", 0x68030000, 9, kDouble),
    get("DisplayLength", 0x68030000, 10, kDouble),
    method("AddData", 0x60030002, 11, kArgsAddData),
    method("AddDataSingleProfile", 0x60030003, 12, kArgsAddDataSingleProfile),
};

// `Buttons` yields a single `_ToolbarButtonClass` object that holds the settings of all buttons,
// not a collection to be indexed, and so its rows have no index argument.
constexpr Member kMembersToolbarClass[] = {
    putRef("Buttons", 0x68030005, 7, obj("_ToolbarButtonClass")),
    get("Buttons", 0x68030005, 8, obj("_ToolbarButtonClass")),
    put("Visible", 0x68030004, 9, kBool),
    get("Visible", 0x68030004, 10, kBool),
    put("Left", 0x68030003, 11, kSingle),
    get("Left", 0x68030003, 12, kSingle),
    put("Top", 0x68030002, 13, kSingle),
    get("Top", 0x68030002, 14, kSingle),
    put("Width", 0x68030001, 15, kSingle),
    get("Width", 0x68030001, 16, kSingle),
    put("Height", 0x68030000, 17, kSingle),
    get("Height", 0x68030000, 18, kSingle),
};

// One object covers the whole set of buttons, with the button's name as a prefix of each property.
// Zooming has one visibility flag but two tooltips and two pressed states, for zoom in/out and for
// zoom out all. Export, save image and print have no pressed state. As a check on a row, twenty
// properties put `PrintVisible`, whose identifier ends in 08, at 7 + 2 * (19 - 8) = 29 for the
// write and 30 for the read.
constexpr Member kMembersToolbarButtonClass[] = {
    put("CrosshairsVisible", 0x68030013, 7, kBool),
    get("CrosshairsVisible", 0x68030013, 8, kBool),
    put("CrosshairsToolTipText", 0x68030012, 9, kString),
    get("CrosshairsToolTipText", 0x68030012, 10, kString),
    put("ZoomVisible", 0x68030011, 11, kBool),
    get("ZoomVisible", 0x68030011, 12, kBool),
    put("ZoomInOutToolTipText", 0x68030010, 13, kString),
    get("ZoomInOutToolTipText", 0x68030010, 14, kString),
    put("ZoomOutAllToolTipText", 0x6803000F, 15, kString),
    get("ZoomOutAllToolTipText", 0x6803000F, 16, kString),
    put("PanVisible", 0x6803000E, 17, kBool),
    get("PanVisible", 0x6803000E, 18, kBool),
    put("PanToolTipText", 0x6803000D, 19, kString),
    get("PanToolTipText", 0x6803000D, 20, kString),
    put("ExportDataVisible", 0x6803000C, 21, kBool),
    get("ExportDataVisible", 0x6803000C, 22, kBool),
    put("ExportDataToolTipText", 0x6803000B, 23, kString),
    get("ExportDataToolTipText", 0x6803000B, 24, kString),
    put("SaveImageVisible", 0x6803000A, 25, kBool),
    get("SaveImageVisible", 0x6803000A, 26, kBool),
    put("SaveImageToolTipText", 0x68030009, 27, kString),
    get("SaveImageToolTipText", 0x68030009, 28, kString),
    put("PrintVisible", 0x68030008, 29, kBool),
    get("PrintVisible", 0x68030008, 30, kBool),
    put("PrintToolTipText", 0x68030007, 31, kString),
    get("PrintToolTipText", 0x68030007, 32, kString),
    put("CrosshairsPressed", 0x68030006, 33, kBool),
    get("CrosshairsPressed", 0x68030006, 34, kBool),
    put("ZoomInOutPressed", 0x68030005, 35, kBool),
    get("ZoomInOutPressed", 0x68030005, 36, kBool),
    put("ZoomOutAllPressed", 0x68030004, 37, kBool),
    get("ZoomOutAllPressed", 0x68030004, 38, kBool),
    put("PanPressed", 0x68030003, 39, kBool),
    get("PanPressed", 0x68030003, 40, kBool),
    put("ExportDataDestination", 0x68030002, 41, enm("ExportDataOptions")),
    get("ExportDataDestination", 0x68030002, 42, enm("ExportDataOptions")),
    put("ExportDataDelimiter", 0x68030001, 43, kString),
    get("ExportDataDelimiter", 0x68030001, 44, kString),
    put("ExportDataVisibleProfilesOnly", 0x68030000, 45, kBool),
    get("ExportDataVisibleProfilesOnly", 0x68030000, 46, kBool),
};

// Four properties fill slots 7 to 14, which leaves 15 for `Clear`. The `LogClear` event belongs to
// the separate event interface and shares neither slot nor identifier with the method.
constexpr Member kMembersLogClass[] = {
    put("FormName", 0x68030003, 7, kString),
    get("FormName", 0x68030003, 8, kString),
    put("CTRLInstName", 0x68030002, 9, kString),
    get("CTRLInstName", 0x68030002, 10, kString),
    put("Enable", 0x68030001, 11, kBool),
    get("Enable", 0x68030001, 12, kBool),
    put("DisplayErrorMsg", 0x68030000, 13, kBool),
    get("DisplayErrorMsg", 0x68030000, 14, kBool),
    method("Clear", 0x60030004, 15),
};

// ---------------------------------------------------------------------------
// Event interfaces. The control passes every event argument by reference.

constexpr Event kEventsOrvane4Ctl[] = {
    ev("CrossHairsSelected", 1),
    ev("CrossHairsNotSelected", 2),
    ev("CrossHairsMove", 3),
    ev("CrossHairsLeave", 4),
    ev("ZoomInSelected", 5),
    ev("ZoomInComplete", 6),
    ev("ZoomOutSelected", 7),
    ev("ZoomOutComplete", 8),
    ev("ZoomOutAllSelected", 9),
    ev("ZoomOutAllComplete", 10),
    ev("XScroll", 11),
    ev("YScroll", 12, kArgsEvIndex),
    ev("Resize", 13),
    ev("LegendClick", 14, kArgsEvButtonProfileYScaleLabel),
    ev("LegendDoubleClick", 15, kArgsEvProfileYScaleLabel),
    ev("LegendMouseDown", 16, kArgsEvButtonProfileYScaleLabel),
    ev("LegendMouseUp", 17, kArgsEvButtonProfileYScaleLabel),
    ev("LegendMouseMove", 18, kArgsEvButtonProfileYScaleLabel),
    ev("Click", 19, kArgsEvXPosYPos),
    ev("DoubleClick", 20, kArgsEvXPosYPos),
    ev("PlotClick", 21, kArgsEvIndexXPosYPos),
    ev("PlotDoubleClick", 22, kArgsEvIndexXPosYPos),
    ev("PlotMouseDown", 23, kArgsEvButtonIndexXPosYPos),
    ev("PlotMouseUp", 24, kArgsEvButtonIndexXPosYPos),
    ev("PlotMouseMove", 25, kArgsEvButtonIndexXPosYPos),
    ev("YScaleClick", 26, kArgsEvIndexXPosYPos),
    ev("YScaleDoubleClick", 27, kArgsEvIndexXPosYPos),
    ev("YScaleMouseDown", 28, kArgsEvButtonIndexXPosYPos),
    ev("YScaleMouseUp", 29, kArgsEvButtonIndexXPosYPos),
    ev("YScaleMouseMove", 30, kArgsEvButtonIndexXPosYPos),
    ev("XScaleClick", 31, kArgsEvIndexXPosYPos),
    ev("XScaleDoubleClick", 32, kArgsEvIndexXPosYPos),
    ev("XScaleMouseDown", 33, kArgsEvButtonIndexXPosYPos),
    ev("XScaleMouseUp", 34, kArgsEvButtonIndexXPosYPos),
    ev("XScaleMouseMove", 35, kArgsEvButtonIndexXPosYPos),
    ev("PrintButtonSelected", 36),
    ev("SaveImageButtonSelected", 37),
    ev("ExportDataButtonSelected", 38),
};

// The event has no arguments, so a listener learns that something changed but not which property.
constexpr Event kEventsToolbarClass[] = {
    ev("ToolbarButtonChange", 1),
};

// These are the events that the m_Trend_ handlers take up. `TrendDispLength` passes nothing, and
// its handler accordingly receives just the chart state, so the new length has to come from the
// trend object's state rather than from the event.
constexpr Event kEventsTrendClass[] = {
    ev("TrendDataAdded", 1, kArgsEvTrendDataAdded),
    ev("TrendDataAddedSingleProfile", 2, kArgsEvTrendDataAddedSingleProfile),
    ev("TrendDispLength", 3),
};

constexpr Event kEventsLogClass[] = {
    ev("LogClear", 1),
};

// Separates a change of state from a change of tooltip text, so a listener can tell the two apart
// even though neither event names the button.
constexpr Event kEventsToolbarButtonClass[] = {
    ev("ButtonStateChange", 1),
    ev("ButtonToolTipTextChange", 2),
};

constexpr Event kEventsScrollbarClass[] = {
    ev("ScrollbarChange", 1),
};

// ---------------------------------------------------------------------------
// Enumerations; each is a 32-bit integer type.

constexpr EnumMember kEnumMarkerStyleOptions[] = {{"msCircle", 1}, {"msSquare", 2}, {"msDiamond", 3}, {"msTriangle", 4}};
// Starts at 0, so a zero-filled value means automatic scaling. The marker, width, style and
// orientation enumerations start at 1 and have no named member for zero.
constexpr EnumMember kEnumScaleModes[] = {{"smAuto", 0}, {"smManual", 1}};
constexpr EnumMember kEnumScaleTypes[] = {{"stLinear", 0}, {"stLog", 1}};
constexpr EnumMember kEnumFormatStyles[] = {{"fsNumeric", 0}, {"fsDateTime", 1}};
// Used for markers as well as for lines: `MarkerOption` of `_ProfileClass` has this type too.
// Renaming or extending the enumeration therefore affects both settings.
constexpr EnumMember kEnumLineOptions[] = {{"loNone", 0}, {"loCustom", 1}};
// The numeric value equals the width in points that the name gives, from 1 to 5. Nothing in the
// type keeps a host from passing another 32-bit number, so code that receives a width must not
// rely on the range.
constexpr EnumMember kEnumWidthOptions[] = {
    {"woOnePoint", 1}, {"woTwoPoint", 2}, {"woThreePoint", 3}, {"woFourPoint", 4}, {"woFivePoint", 5}};
// Numbering starts at 1 for a solid line, whereas the Windows GDI pen styles start at 0 for solid.
// A value has to be lowered by one before it can serve as a pen style: soDot is 3, PS_DOT is 2.
constexpr EnumMember kEnumStyleOptions[] = {
    {"soSolid", 1}, {"soDash", 2}, {"soDot", 3}, {"soDashDot", 4}, {"soDashDotDot", 5}};
// Has a single member, so appending at the end is the one named mode, both for the optional
// argument of the methods and for the required one of the events.
constexpr EnumMember kEnumAppendOpts[] = {{"aoAppendToEnd", 0}};
constexpr EnumMember kEnumExportDataOptions[] = {{"edFile", 0}, {"edClipboard", 1}};
constexpr EnumMember kEnumPrintOrientationOptions[] = {{"poPortrait", 1}, {"poLandscape", 2}};

// The first column is the key that enm() refers to, so a spelling change here has to be made in
// the argument and member rows too. The third column is a view of the arrays above; a member added
// there shows up without a change to this table.
constexpr Enumeration kEnumerations[] = {
    {"MarkerStyleOptions", "{4A1CFC82-D23B-4FED-82E2-9DCC019660AC}", kEnumMarkerStyleOptions},
    {"ScaleModes", "{CB7E7EA3-50DE-40F8-8A2C-17DE9A431946}", kEnumScaleModes},
    {"ScaleTypes", "{1AB694B1-F787-476A-9FE7-CB36E3EEFECA}", kEnumScaleTypes},
    {"FormatStyles", "{9F029DA5-82AA-4F62-BFC5-68ED072DB2D0}", kEnumFormatStyles},
    {"LineOptions", "{0D5B002C-EC6F-4C4D-8E46-772130D6F576}", kEnumLineOptions},
    {"WidthOptions", "{27438BB9-C0CA-4AF8-8E18-73EAA9516E74}", kEnumWidthOptions},
    {"StyleOptions", "{6E8CE002-65D7-4A5D-8535-82FACA50E39E}", kEnumStyleOptions},
    {"AppendOpts", "{EA69BF35-778A-41CD-A2CF-FA358DA2E9E1}", kEnumAppendOpts},
    {"ExportDataOptions", "{5EE27CD9-DA9C-4B8B-9425-BC14E7B880C4}", kEnumExportDataOptions},
    {"PrintOrientationOptions", "{E4CE8512-4103-45A8-9768-58C5D7B78207}", kEnumPrintOrientationOptions},
};

// ---------------------------------------------------------------------------
// Interfaces and classes.

constexpr Interface dual(std::string_view name, std::string_view iid, std::span<const Member> members = {})
{
    // The last field is the event list, which stays empty for a dual interface. Leaving out
    // `members` gives an interface with no methods of its own, as the property pages have.
    return {name, iid, InterfaceKind::Dual, members, {}};
}

// Event interfaces carry two leading underscores where the dual interface of the same class has
// one: `__TrendClass` beside `_TrendClass`. The names differ by that one character, so take care
// when copying a row.
constexpr Interface events(std::string_view name, std::string_view iid, std::span<const Event> evs)
{
    // The reverse of dual(): the member list is empty and the events fill the last field.
    return {name, iid, InterfaceKind::DispatchEvents, {}, evs};
}

// Indexes into kInterfaces, so that the classes can point at their interfaces.
enum Iface : std::size_t {
    // The order must be that of the rows in kInterfaces, since the value is used directly as an
    // index. iTrendClass is 11, so the twelfth row has to be `_TrendClass`.
    iOrvane4Ctl, iProfileClass, iScaleClass, iLineClass, iFontClass, iPlotClass, iCrossHairsClass,
    iLegendClass, iScrollbarClass, iYStackClass, iPrintClass, iTrendClass, iToolbarClass,
    iToolbarButtonClass, iLogClass, iChartPPGeneral, iChartPPPlot, iChartPPXAxis, iChartPPYAxis,
    iChartPPProfile,
    // Event interfaces follow the twenty dual ones, so eOrvane4Ctl is 20 and eTrendClass 22. A
    // dual interface added before this line moves them all by one, which is harmless as long as
    // its row is added at the same place in the table.
    eOrvane4Ctl, eScrollbarClass, eTrendClass, eToolbarClass, eToolbarButtonClass, eLogClass,
    // Comes last so that its value, 26, is the number of entries above it. New entries go before
    // it.
    kInterfaceCount
};

// The fixed size catches one kind of mistake only: a row too many fails to compile. A row too few
// leaves an empty entry at the end, and two exchanged rows compile as well and make classes point
// at the wrong interface.
constexpr std::array<Interface, kInterfaceCount> kInterfaces = {{
    dual("_Orvane4Ctl", "{02A2C6EE-56DE-4952-AB9C-9A83FBA9E47A}", kMembersOrvane4Ctl),
    dual("_ProfileClass", "{4DDB9519-4E93-403B-A7EE-6CDEADB10EC3}", kMembersProfileClass),
    dual("_ScaleClass", "{8597E9D0-B3BE-4001-A864-C7087C10A0D4}", kMembersScaleClass),
    dual("_LineClass", "{AD55E03B-631C-46ED-8A40-D215A631C9A4}", kMembersLineClass),
    dual("_FontClass", "{2A94BC32-1075-4A36-BBD2-5C2A57D4845E}", kMembersFontClass),
    dual("_PlotClass", "{B9508E69-B9B6-4162-9409-B969562E80A2}", kMembersPlotClass),
    dual("_CrossHairsClass", "{04159943-6FF5-440F-8AD2-FC4C2B3F3D09}", kMembersCrossHairsClass),
    dual("_LegendClass", "{A4BA0CFE-48F8-4323-A2BA-DEF7D0E31BDA}", kMembersLegendClass),
    dual("_ScrollbarClass", "{E31D314D-55DB-4C68-8072-8970B1B9020D}", kMembersScrollbarClass),
    dual("_YStackClass", "{5A2AD7BC-930A-4C4F-8A0A-29F70D74200B}", kMembersYStackClass),
    dual("_PrintClass", "{80051506-138B-4899-9EDD-390892B3E528}", kMembersPrintClass),
    dual("_TrendClass", "{FB1ADA6C-B8B8-4594-9167-0556D2472881}", kMembersTrendClass),
    dual("_ToolbarClass", "{1CEBA6FE-9A83-44DC-85C5-1CB3B7D36C91}", kMembersToolbarClass),
    dual("_ToolbarButtonClass", "{594E1DC7-6C6D-49EE-80BD-0EEB0BE3462B}", kMembersToolbarButtonClass),
    dual("_LogClass", "{41A0F0D6-7B43-477C-86BE-279003F9DDF1}", kMembersLogClass),
    // The property pages' interfaces have no members.
    dual("_ChartPPGeneral", "{CAD55C9D-905C-4D36-9841-ED71D509104C}"),
    dual("_ChartPPPlot", "{BDF9FEE6-1283-459D-AA2A-450DA2375CFC}"),
    dual("_ChartPPXAxis", "{358A3E55-FD91-4897-8966-59F1FDF6C478}"),
    dual("_ChartPPYAxis", "{7356AAF4-27DE-45A1-81D7-79A2A680477A}"),
    dual("_ChartPPProfile", "{C7875211-DAEC-4D6C-9DDA-DB1D2E7D0DFC}"),
    events("__Orvane4Ctl", "{8882E437-D905-4914-8B02-0BB3579D8FF9}", kEventsOrvane4Ctl),
    events("__ScrollbarClass", "{F52D2631-D8A2-46C5-A2CE-EDD8926C82F2}", kEventsScrollbarClass),
    events("__TrendClass", "{431C637A-0DD2-44C6-B13A-6914E46370A1}", kEventsTrendClass),
    events("__ToolbarClass", "{B4C51CFB-A27C-49FF-8928-4CA128C75285}", kEventsToolbarClass),
    events("__ToolbarButtonClass", "{F3F682C5-EB8A-47E3-80A9-B3FB69CB9C57}", kEventsToolbarButtonClass),
    events("__LogClass", "{E1AE7341-1E8E-4CE3-856A-C10F2CEBA66D}", kEventsLogClass),
}};

// Takes Iface and not a plain number, so a bare integer won't compile. kInterfaceCount has the
// right type but lies one past the last row and must not be passed. The pointer stays valid for
// the whole run, because the table is a constant at namespace scope.
constexpr const Interface* at(Iface i) { return &kInterfaces[i]; }

// The fourth column is the default interface, the last one the event interface. The latter is null
// for classes that raise no events, so test it before following it; the control and five of the
// setting classes have one. The GUIDs here identify classes and are distinct from the interface
// GUIDs above: a host creates by the one and asks for the other.
constexpr Class kClasses[] = {
    {"Orvane4Ctl", "{4522AC14-291E-42FD-A1B5-8FA45E6FCA59}", ClassKind::Control, at(iOrvane4Ctl), at(eOrvane4Ctl)},
    {"ProfileClass", "{B692CC55-0378-43C1-88F2-92F3CFA2D7E3}", ClassKind::Creatable, at(iProfileClass), nullptr},
    {"ScaleClass", "{2A3C5C5B-CB70-4EA3-8BA3-7AFD9E762004}", ClassKind::Creatable, at(iScaleClass), nullptr},
    {"LineClass", "{B85C46FB-FF48-4346-8D65-4B783B27C079}", ClassKind::Creatable, at(iLineClass), nullptr},
    {"FontClass", "{0537FC50-DAAF-4DB8-87E7-EF7A368CF685}", ClassKind::Creatable, at(iFontClass), nullptr},
    {"PlotClass", "{B201DEC8-DEED-4895-9CA6-47720915DD39}", ClassKind::Creatable, at(iPlotClass), nullptr},
    {"CrossHairsClass", "{75879A5D-BE71-4E8B-8BE8-685C86DF2944}", ClassKind::Creatable, at(iCrossHairsClass), nullptr},
    {"LegendClass", "{D328DEC8-3106-4AAF-A292-65EF4600ED04}", ClassKind::Creatable, at(iLegendClass), nullptr},
    {"ScrollbarClass", "{2D17437B-449A-4697-B2F2-D661003E1696}", ClassKind::Creatable, at(iScrollbarClass), at(eScrollbarClass)},
    {"YStackClass", "{2F8318CD-B6BF-4B51-9B48-628FCD8655EA}", ClassKind::Creatable, at(iYStackClass), nullptr},
    {"PrintClass", "{2F97FE69-0FEB-4792-BFC8-7DFA65422450}", ClassKind::Creatable, at(iPrintClass), nullptr},
    {"TrendClass", "{F19117CC-D42F-4B85-AD0F-C42F51F9EEC4}", ClassKind::Creatable, at(iTrendClass), at(eTrendClass)},
    {"ToolbarClass", "{D1A18637-1506-47FC-AFE3-5E99861D0C8A}", ClassKind::Creatable, at(iToolbarClass), at(eToolbarClass)},
    {"ToolbarButtonClass", "{E1ECC89F-8E58-42C1-8CB5-2FEBDD5656F7}", ClassKind::Creatable, at(iToolbarButtonClass), at(eToolbarButtonClass)},
    {"LogClass", "{063938C6-2654-4FCD-AB3D-B7D3C9FD8EA8}", ClassKind::Creatable, at(iLogClass), at(eLogClass)},
    {"ChartPPGeneral", "{FAF8BC56-60AD-427A-959B-2F6A672C3C67}", ClassKind::PropertyPage, at(iChartPPGeneral), nullptr},
    {"ChartPPPlot", "{E5705464-031C-43D6-A3AC-57B580AFCC9F}", ClassKind::PropertyPage, at(iChartPPPlot), nullptr},
    {"ChartPPXAxis", "{DF66C64D-3B75-4275-B162-10D40D768271}", ClassKind::PropertyPage, at(iChartPPXAxis), nullptr},
    {"ChartPPYAxis", "{6E7A61E7-A893-4322-A8CA-5666DEB00590}", ClassKind::PropertyPage, at(iChartPPYAxis), nullptr},
    {"ChartPPProfile", "{B7A77E5E-A87C-44A9-8F8C-78339496E667}", ClassKind::PropertyPage, at(iChartPPProfile), nullptr},
};

// Designated initialisers must keep the order in which Library declares its fields, or the code
// won't compile. The locale 0x0409 is US English. `pictureIid` is the standard IID of OLE's
// IPictureDisp and not one of this library's own, so it must stay as it is even if the other GUIDs
// are ever renewed.
constexpr Library kLibrary{
    .name = "Orvane4_4",
    .help = "Orvane4_4",
    .libid = "{EF9D041D-D4DF-4781-BE70-87E2FBCAF21A}",
    .majorVersion = 1,
    .minorVersion = 0,
    .lcid = 0x0409,
    .holdsControls = true,
    .helpFile = "Orvane4_4CtlHlp.chm",
    .helpContext = 0,
    .progId = "Orvane4_4.Orvane4Ctl",
    .pictureInterface = kPicture,
    .pictureIid = "{7BF80981-BF32-101A-8BBB-00AA00300CAB}",
};

} // namespace

// Returns a reference to constant data, so the caller neither owns nor frees it, and it can be
// called at any time, even while other static objects are being set up.
const Library& library() { return kLibrary; }
// The views stay valid for the whole run. The control comes first and the property pages last;
// ClassKind tells them apart without relying on that order.
std::span<const Class> classes() { return kClasses; }
// Dual and event interfaces come in one sequence. A caller that wants one kind only has to check
// InterfaceKind, and the five property-page entries have neither members nor events.
std::span<const Interface> interfaces() { return kInterfaces; }
// Each entry brings its own view of its members, so a walk over all values takes two nested loops
// and copies nothing.
std::span<const Enumeration> enumerations() { return kEnumerations; }

} // namespace Orvane4_4::typelib

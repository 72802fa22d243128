/*
 * Builds the starting state of a chart control and connects its member objects' events to their
 * handlers. InitProperties creates the objects and the first profile's arrays, then runs
 * InitChartVariables, which computes pixel metrics, resets flags and zeroes the samples. The order
 * matters: the instance names go into the log file object, that object goes into the settings
 * created after it, and the scale counts must be set before stacks and profiles take their bounds
 * from them. Much of the work runs in separate guarded steps, so a failure in one does not keep
 * the following ones from running.
 */
#include "face/Creation.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "face/Children.h"
#include "state/DataStore.h"
#include "state/ProfileClassInternal.h"
#include "state/SettingInternal.h"
#include "state/StepTrap.h"
#include "face/TrendAppend.h"
#include "state/YStackClassInternal.h"
#include "interact/ToolbarState.h"
#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/Convert.h"
#include "platform/Screen.h"
#include "scales/ScaleFormat.h"

namespace Orvane4_4 {

// One value for the whole process, not one per ChartState. It is 0 until InitChartVariables sets
// it to three pixels in twips, for example 45 at 15 twips per pixel.
short LayoutGap = 0;

// Hands over the log folder and file held at the time of the call, which is why InitProperties
// creates m_LogFile before it serves the first object.
void GiveLogContext(ChartState& s, CheckingSetting& obj)
{
    CheckingSetting::Internal::Class_SetLogContext(obj, s.log.LogFolder, s.log.m_LogFile);
    CheckingSetting::Internal::Class_SetRangeInputs(obj, s.RangeInputs);
}

std::shared_ptr<YStackClass> NewYStack(ChartState& s)
{
    auto st = std::make_shared<YStackClass>();
    YStackClass::Internal::Class_SetNumYScalesUB(*st, s.NumYScales);
    GiveLogContext(s, *st);
    return st;
}

// The label is not set here, and the object is not stored in s.Profile; both are left to the
// caller.
std::shared_ptr<ProfileClass> NewProfile(ChartState& s, int n)
{
    auto p = std::make_shared<ProfileClass>();
    ProfileClass::Internal::Class_SetYScaleUB(*p, s.NumYScales);
    ProfileClass::Internal::Class_SetXScaleUB(*p, s.NumXScales);
    ProfileClass::Internal::Class_SetProfileIndex(*p, short(n));
    GiveLogContext(s, *p);
    return p;
}

void GiveScaleLogContext(ChartState& s, ScaleClass& scale)
{
    GiveLogContext(s, scale);
    // A scale without one of these fonts is passed over, because GiveLogContext takes a reference
    // and needs an existing object.
    for (const auto& font : {scale.LabelFont(), scale.LabelVerticalFont(), scale.TicksFont()})
        if (font)
            GiveLogContext(s, *font);
}

void UserControl_Initialize(ChartState& s)
{
    // Stays false until InitChartVariables has got past its metrics and scale settings.
    s.ChartInitialised = false;
    s.RedrawPending = false;
}

void InitLogFolderAndNames(ChartState& s)
{
    Steps::quietly([&] { InitLogFolder(s.log); });
    const bool named = Steps::quietly([&] {
        s.ExtenderName = s.container->extenderName();
        s.ParentFormName = s.container->parentName();
    });
    // Both names are read in one guarded step, so a failure on the second leaves the first already
    // assigned. Clearing both avoids a half-filled pair.
    if (!named) {
        s.ExtenderName.clear();
        s.ParentFormName.clear();
    }
}

void InitProperties(ChartState& s)
{
    InitLogFolderAndNames(s);

    s.log.StepText.clear();
    Steps step{s, QStringLiteral("InitProperties"), Boxes::OnePerRun};

    step([&] {
        s.log.m_LogFile = std::make_shared<LogClass>();
        s.log.m_LogFile->setCTRLInstName(s.ExtenderName);
        s.log.m_LogFile->setFormName(s.ParentFormName);
    });
    step([&] {
        s.m_Trend = std::make_shared<TrendClass>();
        GiveLogContext(s, *s.m_Trend);
    });

    // The counts are assigned directly, since the public setters would work on profiles and stacks
    // that do not exist yet. NewYStack and NewProfile read these values as their bounds.
    s.log.StepText = QStringLiteral("General page initialization");
    s.NumProfiles = 1;
    s.NumYScales = 1;
    s.NumXScales = 1;
    s.YStacking = false;
    s.NumYStacks = 1;
    // Every slot gets a stack although one is in use, because setNumYStacks creates none and
    // expects to find the objects here.
    for (int i = 0; i < kMaxStacks; ++i) {
        step([&] { s.YStack[i] = NewYStack(s); });
    }
    step([&] {
        s.m_Scrollbars = std::make_shared<ScrollbarClass>();
        s.m_Toolbar = std::make_shared<ToolbarClass>();
        s.Legend = std::make_shared<LegendClass>();
        s.CrossHairs = std::make_shared<CrossHairsClass>();
        s.PrintSettings = std::make_shared<PrintClass>();
    });
    step([&] {
        GiveLogContext(s, *s.CrossHairs);
        GiveLogContext(s, *s.m_Toolbar);
        GiveLogContext(s, *s.m_Toolbar->Buttons());
    });
    step([&] {
        s.Title.clear();
        s.TitleFont = std::make_shared<FontClass>();
        GiveLogContext(s, *s.TitleFont);
    });

    s.log.StepText = QStringLiteral("Chart page initialization");
    s.BackColor = 12632256;

    s.log.StepText = QStringLiteral("Plot page initialization");
    step([&] {
        s.Plot = std::make_shared<PlotClass>();
        GiveLogContext(s, *s.Plot->Border());
    });

    s.log.StepText = QStringLiteral("Grid page initialization - X-Axis");
    // As with the stacks, the axes are created up to the maximum; raising NumXScales or NumYScales
    // later adds no axis objects.
    for (int i = 0; i < kMaxScales; ++i) {
        step([&] {
            s.XAxis[i].Grid = std::make_shared<LineClass>();
            s.XAxis[i].Scale = std::make_shared<ScaleClass>();
            GiveLogContext(s, *s.XAxis[i].Grid);
            GiveScaleLogContext(s, *s.XAxis[i].Scale);
            s.XAxis[i].Scale->setLabel(QStringLiteral("Time (s)"));
            s.XScaleFactor[i] = 1;
        });
    }

    s.log.StepText = QStringLiteral("Grid page initialization - Y-Axis");
    for (int i = 0; i < kMaxScales; ++i) {
        step([&] {
            s.YAxis[i].Grid = std::make_shared<LineClass>();
            s.YAxis[i].Scale = std::make_shared<ScaleClass>();
            GiveLogContext(s, *s.YAxis[i].Grid);
            GiveScaleLogContext(s, *s.YAxis[i].Scale);
            s.YScaleFactor[i] = 1;
        });
    }

    s.log.StepText = QStringLiteral("Profiles page initialization");
    // Index i means the same profile in both vectors. Slots start out null, so a profile that
    // cannot be created leaves a gap and does not shift the others.
    s.Profile.assign(std::size_t(s.NumProfiles), nullptr);
    s.m_ChartData.assign(std::size_t(s.NumProfiles), ProfileSamples{});
    for (int i = 0; i < s.NumProfiles; ++i) {
        step([&] {
            auto p = NewProfile(s, i);
            p->setLabel(QStringLiteral("Profile") + QString::number(i + 1));
            s.Profile[std::size_t(i)] = std::move(p);
        });
    }

    s.log.StepText = QStringLiteral("Internal variables initialization");
    s.Row = 1;
    s.Column = 1;

    s.log.StepText = QStringLiteral("Chart data initialization");
    // The arrays must have their full length before InitChartVariables runs, because it overwrites
    // existing samples with 0 and does not resize.
    for (int i = 0; i < s.NumProfiles; ++i) {
        step([&] {
            const std::size_t n = std::size_t(s.Profile[std::size_t(i)]->NumSamples());
            ReserveSamples(s.m_ChartData[std::size_t(i)], n);
            s.m_ChartData[std::size_t(i)].X.assign(n, 0.0);
            s.m_ChartData[std::size_t(i)].Y.assign(n, 0.0);
            MarkSamplesChanged(s, s.m_ChartData[std::size_t(i)]);
        });
    }

    s.log.StepText = QStringLiteral("InitChartVariables");
    step([&] { InitChartVariables(s); });

    s.log.StepText = QStringLiteral("Init crosshairs");
    step([&] { InitCoordinateReadouts(s); });

    s.log.StepText = QStringLiteral("Set fonts");
    step([&] { SetReadoutFonts(s); });
}

void InitChartVariables(ChartState& s)
{
    // Metrics come first and outside this procedure's own reporting: a failure here
    // is reported by the caller, and the rest does not run.
    s.TwipsPerPixelX = double(float(platform::twipsPerPixelX()));
    s.TwipsPerPixelY = double(float(platform::twipsPerPixelY()));
    // At 15 twips per pixel the tick lengths become 90 and 60 and the tick label gap 30. XScaleGap
    // and YStackGap use the vertical metric, the other distances the horizontal one.
    LayoutGap = platform::CInt16(3 * s.TwipsPerPixelX);
    s.MajorTickLength = platform::CInt16(6 * s.TwipsPerPixelX);
    s.MinorTickLength = platform::CInt16(4 * s.TwipsPerPixelX);
    s.TickLabelGap = platform::CInt16(2 * s.TwipsPerPixelX);
    s.XScaleGap = platform::CInt16(6 * s.TwipsPerPixelY);
    s.YScaleGap = platform::CInt16(6 * s.TwipsPerPixelX);
    s.YStackGap = platform::CInt16(6 * s.TwipsPerPixelY);

    s.log.StepText.clear();
    Steps step{s, QStringLiteral("InitChartVariables"), Boxes::OnePerRun};

    s.log.StepText = QStringLiteral("Init colors");
    s.ZoomWindowColor = 8421504;
    step([&] { s.DecimalSeparator = GetDecimalSeparator(); });

    s.log.StepText = QStringLiteral("ScalesInit");
    step([&] { InitScaleSettings(s.XScaleState, s.YScaleState); });

    s.log.StepText = QStringLiteral("Variables init");
    // Asks for new ranges and forgets when the last were made. ChartDataLoaded goes back to false
    // here and becomes true once a data setter has stored samples.
    s.RescaleNeeded = true;
    s.RangesMadeAt.reset();
    s.ChartDataLoaded = false;
    s.ChartInitialised = true;
    s.TrendModeActive = false;
    s.UpdatingScrollbars = false;
    s.ScrollbarChangePending = false;
    s.LegendTopRow = 0;

    s.log.StepText = QStringLiteral("Init data");
    for (int p = 0; p < s.NumProfiles; ++p) {
        step([&] {
            ProfileSamples& d = s.m_ChartData.at(std::size_t(p));
            const std::size_t n = std::size_t(s.Profile.at(std::size_t(p))->NumSamples());
            // fill_n writes n values without a bounds check, so short arrays are refused first.
            // With 100 samples and only 80 X values the error is raised before either array is
            // touched.
            if (d.X.size() < n || d.Y.size() < n)
                throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
            std::fill_n(d.X.begin(), n, 0.0);
            std::fill_n(d.Y.begin(), n, 0.0);
            MarkSamplesChanged(s, d);
        });
    }

    s.log.StepText = QStringLiteral("InitToolbarState");
    step([&] { InitToolbarState(s); });
    s.OverrideSaveImageButton = false;
    s.OverrideExportDataButton = false;
    s.OverridePrintButton = false;

    s.log.StepText = QStringLiteral("Init Timer");
    s.LastCrosshairsMoveTime = platform::secondsSinceMidnight();
}

void ValidateProperties(ChartState& s)
{
    // Bounded by the vector as well as by the count, in case the two differ. A value out of range
    // becomes 1, not the nearest limit: a LineStyle of 7 turns into 1, not 5.
    for (int i = 0; i < s.NumProfiles && i < int(s.Profile.size()); ++i) {
        ProfileClass& p = *s.Profile[std::size_t(i)];
        if (p.LineStyle() < 1 || p.LineStyle() > 5)
            p.setLineStyle(1);
        if (p.LineWidth() < 1 || p.LineWidth() > 5)
            p.setLineWidth(1);
        if (p.MarkerStyle() < 1 || p.MarkerStyle() > 4)
            p.setMarkerStyle(1);
    }
}

void BindLogFileEvents(ChartState& s)
{
    // The connection belongs to this particular log object, so a replacement needs a new call,
    // while a second call for the same object would run the handler twice. The lambda holds s by
    // reference; with s.ctl as context, Qt drops the connection when the control is destroyed.
    QObject::connect(s.log.m_LogFile.get(), &LogClass::LogClear, s.ctl, [&s] { LogClearHandler(s.log); });
}

void BindTrendEvents(ChartState& s)
{
    // The append options arrive with the signal but are not passed on to the handler.
    QObject::connect(s.m_Trend.get(), &TrendClass::TrendDataAdded, s.ctl,
                     [&s](int n, const platform::Variant& data, AppendOpts) { m_Trend_TrendDataAdded(s, n, data); });
    QObject::connect(s.m_Trend.get(), &TrendClass::TrendDataAddedSingleProfile, s.ctl,
                     [&s](short idx, int n, const platform::Variant& data, AppendOpts) { m_Trend_TrendDataAddedSingleProfile(s, idx, n, data); });
    QObject::connect(s.m_Trend.get(), &TrendClass::TrendDispLength, s.ctl, [&s] { m_Trend_TrendDispLength(s); });
}

void BindToolbarEvents(ChartState& s)
{
    QObject::connect(s.m_Toolbar.get(), &ToolbarClass::ToolbarButtonChange, s.ctl, [&s] { ApplyToolbarButtonSettings(s); });
}

void BindScrollbarEvents(ChartState& s)
{
    // Only notes that a change is waiting, unlike the toolbar handler, which applies its settings
    // at once.
    QObject::connect(s.m_Scrollbars.get(), &ScrollbarClass::ScrollbarChange, s.ctl, [&s] { s.ScrollbarChangePending = true; });
}

// Needs the log file, trend, toolbar and scrollbar objects to exist already, as each is the sender
// of a connection.
void BindMemberEvents(ChartState& s)
{
    BindLogFileEvents(s);
    BindTrendEvents(s);
    BindToolbarEvents(s);
    BindScrollbarEvents(s);
}

} // namespace Orvane4_4

#pragma once
// How a control comes into being: the start values, the member objects with their
// defaults, the internal variables, and the check of restored profile settings.

#include <memory>

namespace platform {
class Container;
}

namespace Orvane4_4 {

struct ChartState;
class CheckingSetting;
class Orvane4Ctl;
class ProfileClass;
class ScaleClass;
class YStackClass;

// Gives a checking setting object the control's log folder and file, so that what it
// refuses is reported in the control's log, and the control's count of range inputs,
// so that what it changes of them asks for new ranges; a scale's fonts get it with
// their scale.
void GiveLogContext(ChartState& s, CheckingSetting& obj);
void GiveScaleLogContext(ChartState& s, ScaleClass& scale);
// A new stack object, bounded by the current Y scale count, with the log context.
std::shared_ptr<YStackClass> NewYStack(ChartState& s);
// A new profile object n (0-based), bounded by the current scale counts, with the
// log context.
std::shared_ptr<ProfileClass> NewProfile(ChartState& s, int n);

// The start of every instance, new or restored: the state's owner and container,
// the handles, the child windows with their handlers (bound here only, so that a
// later restore does not bind them again), then UserControl_Initialize. The container, when
// none is given, is one reading the widget's own names.
void AttachControl(ChartState& s, Orvane4Ctl* ctl, platform::Container* container);
void UserControl_Initialize(ChartState& s);
// The log folder, and the names of the instance and its form from the container
// (both empty when either cannot be read); failures are ignored.
void InitLogFolderAndNames(ChartState& s);
// A new instance: log folder, names, every member object with its defaults, the data
// arrays, then InitChartVariables and the read-out labels.
void InitProperties(ChartState& s);
// Pixel metrics, colours, scale records, flags, zeroed data and the toolbar state.
void InitChartVariables(ChartState& s);
// Puts restored profile line and marker styles back into their ranges.
void ValidateProperties(ChartState& s);
// Connects the control's handlers to the events of its member objects: all four, or
// one newly created object at a time.
void BindMemberEvents(ChartState& s);
void BindLogFileEvents(ChartState& s);
void BindTrendEvents(ChartState& s);
void BindToolbarEvents(ChartState& s);
void BindScrollbarEvents(ChartState& s);

} // namespace Orvane4_4

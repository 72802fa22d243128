// Part of the shared library only for its debug information (ORVANE_ABI_DEBUG_FLAGS,
// top CMakeLists.txt): the library's own files describe the types moc and the public
// headers use; this one names every installed class, so that the description holds
// those no such file uses too, and scripts/abi.sh compares the layout of each. No code.

#include "Orvane4_4.h"
#include "platform/PropertyBag.h"

namespace Orvane4_4::abi {

struct InstalledTypes {
    Orvane4Ctl* control;
    Picture* picture;
    platform::Variant* variant;
    platform::VariantArray* variantArray;
    platform::RuntimeError* runtimeError;
    platform::Container* container;
    platform::WidgetContainer* widgetContainer;
    platform::MessageBox* messageBox;
    platform::MessageBoxCall* messageBoxCall;
    platform::RecordingMessageSink* messageSink;
    platform::PropertyBag* propertyBag;
    platform::BagProblem* bagProblem;
};

extern const InstalledTypes installedTypes;
const InstalledTypes installedTypes{};

} // namespace Orvane4_4::abi

#pragma once
// Shared fixture of the rendering tests: 15 twips per pixel, a recording message
// sink, and one control with its instance state at hand.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace rendertest {

// A container whose user mode a test switches between design and run time.
class ModeContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmTest"); }
    bool userMode() const override { return runTime; }
    void propertyChanged(const QString&) override {}
    bool runTime = true;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setTwipsPerPixelOverride(15, 15);
        ctl = std::make_unique<Orvane4_4::Orvane4Ctl>(nullptr, &container);
    }
    void TearDown() override
    {
        ctl.reset();
        platform::setTwipsPerPixelOverride(0, 0);
    }
    Orvane4_4::ChartState& st() { return Orvane4_4::Orvane4Ctl::Internal::state(*ctl); }

    platform::RecordingMessageSink boxes;
    ModeContainer container;
    std::unique_ptr<Orvane4_4::Orvane4Ctl> ctl;
};

} // namespace rendertest

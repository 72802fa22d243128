// The host's own labels beside the data points of profile 1: small pictures laid
// over the chart, each printed with its sample's "[X, Y]" and placed beside the
// sample's marker on the side where it stays inside the plot area.

#include "shell/ExampleRegistry.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Format.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallowby {

namespace {

// Member numbers are 16-bit.
constexpr int MaxLabels = std::numeric_limits<short>::max();
// The gap between a point and its label, in twips.
constexpr float LabelGap = 90;

// Runs one step; a step that fails is skipped and the next one runs.
template <typename Step>
void SkipOnFailure(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// A new, hidden label in the template's style.
platform::PictureBox* CopyOfTemplate(const platform::PictureBox& model, QWidget* parent)
{
    auto* label = new platform::PictureBox(parent);
    label->setObjectName(model.objectName());
    label->setVisible(false);
    label->setAutoRedraw(model.AutoRedraw());
    label->setAppearance(model.Appearance());
    label->setBorderStyle(model.BorderStyle());
    label->setFontSpec(model.fontSpec());
    label->setForeColor(model.ForeColor());
    label->setBackColor(model.BackColor());
    return label;
}

bool HasRow(const DataArray& data, int row)
{
    return row >= 1 && row <= data.rows && data.columns >= 2;
}

} // namespace

namespace data_point_labels {

// The label timer's tick: one placing of the labels, then the timer stops.
const bool hooked = RegisterFormHook([](frmMain& form) {
    QObject::connect(form.Timer3, &Timer::Tick, &form, [&form] {
        form.Timer3->setEnabled(false);
        RunGuarded(QStringLiteral("Timer3_Timer"), [&form] { form.PositionDataPointLabels(); });
    });
});

} // namespace data_point_labels

void frmMain::CreateDataPointLabels(int LabelCount)
{
    // Members above the count go, members up to it are made, both in ascending
    // order; member 1, the template, always stays.
    const int highest = int(picLabel.size()) - 1;
    if (highest < LabelCount) {
        for (int i = highest + 1; i <= LabelCount && i <= MaxLabels; ++i)
            picLabel.push_back(CopyOfTemplate(*picLabel[1], picChart));
    } else {
        for (int i = std::max(LabelCount + 1, 2); i <= highest; ++i) {
            delete picLabel[std::size_t(i)];
            picLabel[std::size_t(i)] = nullptr;
        }
        picLabel.resize(std::size_t(std::max(LabelCount, 1)) + 1);
    }

    for (int i = 1; i <= LabelCount; ++i) {
        if (i >= int(picLabel.size()) || !HasRow(DataPointLabelData, i))
            continue;
        platform::PictureBox* label = picLabel[std::size_t(i)];
        SkipOnFailure([&] {
            label->setCurrentX(0);
            label->setCurrentY(0);
        });
        const QString text = QStringLiteral("[") + platform::formatNumber(DataPointLabelData(i, 1), 1) +
                             QStringLiteral(", ") + platform::formatNumber(DataPointLabelData(i, 2), 1) +
                             QStringLiteral("]");
        SkipOnFailure([&] { label->setWidth(label->TextWidth(text)); });
        SkipOnFailure([&] { label->setHeight(label->TextHeight(text)); });
        SkipOnFailure([&] { label->Print(text); });
        SkipOnFailure([&] { label->Refresh(); });
    }
}

void frmMain::PositionDataPointLabels()
{
    Orvane4_4::Orvane4Ctl& chart = *Orvane4Ctl1;
    const int count = chart.Profile(1)->NumSamples();
    const float p = float(platform::twipsPerPixelX());
    const float q = float(platform::twipsPerPixelY());
    // The displayed ranges and the plot of stack 1 are the same for every label.
    const double minX = chart.MinXValue(1);
    const double maxX = chart.MaxXValue(1);
    const double minY = chart.MinYValue(1);
    const double maxY = chart.MaxYValue(1);
    const auto stack = chart.YStack(1);
    const float left = stack->Left();
    const float top = stack->Top();
    const float width = stack->Width();
    const float height = stack->Height();
    for (int i = 1; i <= count; ++i) {
        // Only samples that have a label and a row of data can be placed.
        if (i >= int(picLabel.size()) || !picLabel[std::size_t(i)] || !HasRow(DataPointLabelData, i))
            continue;
        platform::PictureBox* label = picLabel[std::size_t(i)];
        const double x = DataPointLabelData(i, 1);
        const double y = DataPointLabelData(i, 2);
        // Outside the displayed ranges, or on a range of no width where no place
        // can be worked out: hidden.
        if (x < minX || x > maxX || y < minY || y > maxY || maxX == minX || maxY == minY) {
            label->setVisible(false);
            continue;
        }
        const float px = float(left + (x - minX) * width / (maxX - minX));
        const float py = float(top + (maxY - y) * height / (maxY - minY));

        const float w = float(label->Width());
        const float h = float(label->Height());
        const float labelLeft = px + w + LabelGap <= left + width - p ? px + LabelGap : px - w - LabelGap;
        const float labelTop = py + h + LabelGap <= top + height - q ? py + LabelGap : py - h - LabelGap;
        label->Move(labelLeft, labelTop);
        label->raise();
        label->setVisible(true);
        label->Refresh();
    }
}

} // namespace tallowby

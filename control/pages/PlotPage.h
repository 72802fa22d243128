#pragma once
// The "Plot" page: the plot's back colour and its border (None or Custom, style,
// width, colour), with a preview. Its widgets are its edit state.

#include "pages/PageBase.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace platform {
class PictureBox;
}

namespace Orvane4_4::pages {

class ColorButton;

class ChartPPPlot : public PropertyPage {
    Q_OBJECT
public:
    explicit ChartPPPlot(QWidget* parent = nullptr);

    void PropertyPage_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;

    // Draws the preview from the page's widgets.
    void DrawPlotSample();

private:
    void showBorderState(bool custom);
    void BorderOption_Click(int index);

    ColorButton* BGColorCommand = nullptr;
    QWidget* SampleFrame = nullptr;
    platform::PictureBox* SamplePicture = nullptr;
    QRadioButton* BorderOption[2] = {nullptr, nullptr};
    QLabel* BorderStyleLabel = nullptr;
    QComboBox* BorderStyleImageCombo = nullptr;
    QLabel* BorderWidthLabel = nullptr;
    QComboBox* BorderWidthImageCombo = nullptr;
    QLabel* BorderColorLabel = nullptr;
    ColorButton* BorderColorCommand = nullptr;
};

} // namespace Orvane4_4::pages

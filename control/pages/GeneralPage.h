#pragma once
// The "General" page: numbers of profiles and scales, back colour, scroll bars,
// toolbar and its buttons, legend, crosshairs and their read-outs. Its widgets are
// its edit state; Apply writes every value back.

#include "pages/PageBase.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Orvane4_4::pages {

class ColorButton;

class ChartPPGeneral : public PropertyPage {
    Q_OBJECT
public:
    explicit ChartPPGeneral(QWidget* parent = nullptr);

    void PropertyPage_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;

private:
    // The profile count a text stands for, or the message that refuses it.
    struct CountCheck {
        std::optional<short> value;
        QString message;
    };
    static CountCheck checkNumProfiles(const QString& text);

    void NumProfilesText_Change();
    void rebuildScaleList(QComboBox& list, short& items, int count);
    void applyEnablingRules();
    void pickColor(ColorButton& button);

    QLineEdit* NumProfilesText = nullptr;
    QComboBox* NumXScalesComboBox = nullptr;
    QComboBox* NumYScalesComboBox = nullptr;
    ColorButton* BGColorCommand = nullptr;
    QCheckBox* ScrollHorCheck = nullptr;
    QCheckBox* ScrollVertCheck = nullptr;
    QCheckBox* ToolbarCheck = nullptr;
    QCheckBox* CrosshairsVisibleCheck = nullptr;
    QCheckBox* ZoomButtonsCheck = nullptr;
    QCheckBox* PanCheck = nullptr;
    QCheckBox* ExportDataCheck = nullptr;
    QCheckBox* SaveImageCheck = nullptr;
    QCheckBox* PrintCheck = nullptr;
    QCheckBox* LegendCheck = nullptr;
    QCheckBox* LegendBorderCheck = nullptr;
    QCheckBox* LegendYScaleCheck = nullptr;
    QGroupBox* CrosshairsFrame = nullptr;
    QCheckBox* CrosshairsHorizontalCheck = nullptr;
    QCheckBox* CrosshairsVerticalCheck = nullptr;
    QLabel* CrosshairsWidthLabel = nullptr;
    QComboBox* CrosshairsWidthImageCombo = nullptr;
    QLabel* CrosshairsColorLabel = nullptr;
    ColorButton* CrosshairsColorCommand = nullptr;
    QGroupBox* CoordinatesFrame = nullptr;
    QCheckBox* CoordsVisibleCheck = nullptr;
    QLabel* CoordsColorLabel = nullptr;
    ColorButton* CoordsColorCommand = nullptr;
    QGroupBox* ProfileCoordFrame = nullptr;
    QCheckBox* YCoordInLegendCheck = nullptr;

    short NumYScalesItems = 1;
    short NumXScalesItems = 1;
};

} // namespace Orvane4_4::pages

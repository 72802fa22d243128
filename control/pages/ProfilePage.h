#pragma once
// The "Profiles" page: every profile of the control in a cache of plain records,
// one shown at a time with a preview of its line and marker. Apply writes every
// cached profile back through one setting object and redraws once.

#include "pages/PageBase.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStringListModel;

namespace platform {
class PictureBox;
}

namespace Orvane4_4::pages {

class ColorButton;

class ChartPPProfile : public PropertyPage {
    Q_OBJECT
public:
    explicit ChartPPProfile(QWidget* parent = nullptr);

    void PropertyPage_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;

    // Draws the shown profile's line and marker into the sample picture.
    void DrawProfileSample();

    struct ProfileCacheEntry {
        bool Visible = true;
        short YScale = 1;
        short XScale = 1;
        QString Label;
        int NumSamples = 100;
        short LineOption = 1;
        short LineStyle = 1;
        short LineWidth = 1;
        int LineColor = 0;
        short MarkerOption = 1;
        short MarkerStyle = 1;
        short MarkerSize = 2;
        int MarkerBordercolor = 0;
        int MarkerFillcolor = 0;
    };
    static constexpr int kMaxProfiles = 8000;

private:
    ProfileCacheEntry* current();
    // Writes a field of the shown profile's entry, marks the page changed and, when
    // asked, redraws the preview.
    void writeCurrent(bool redraw, const std::function<void(ProfileCacheEntry&)>& write);
    void loadEntry();
    void showEntry(const ProfileCacheEntry& entry);
    void showLineGroup(bool custom);
    void showMarkerGroup(bool custom);
    void resizeScaleList(QComboBox& list, short& cached, int count, short ProfileCacheEntry::*field);
    void setProfileItems(const QStringList& labels);
    void NumSamplesText_Change();
    void ProfileName_Change();

    std::vector<ProfileCacheEntry> ProfileCache;
    short CachedNumProfiles = 1;
    short CachedNumYScales = 1;
    short CachedNumXScales = 1;

    QComboBox* ProfileCombo = nullptr;
    QStringListModel* ProfileItems = nullptr;
    QCheckBox* VisibleCheck = nullptr;
    QLineEdit* NumSamplesText = nullptr;
    QLineEdit* ProfileName = nullptr;
    QComboBox* XScaleCombo = nullptr;
    QComboBox* YScaleCombo = nullptr;
    QRadioButton* LineOption[2] = {nullptr, nullptr};
    QLabel* LineStyleLabel = nullptr;
    QComboBox* LineStyleImageCombo = nullptr;
    QLabel* LineWidthLabel = nullptr;
    QComboBox* LineWidthImageCombo = nullptr;
    QLabel* LineColorLabel = nullptr;
    ColorButton* LineColorCommand = nullptr;
    QRadioButton* MarkOption[2] = {nullptr, nullptr};
    QLabel* MarkStyleLabel = nullptr;
    QComboBox* MarkStyleImageCombo = nullptr;
    QLabel* MarkSizeLabel = nullptr;
    QLineEdit* MarkSizeTextBox = nullptr;
    QSpinBox* MarkSizeUpDown = nullptr;
    QLabel* MarkForeColorLabel = nullptr;
    ColorButton* MarkForeColorCommand = nullptr;
    QLabel* MarkBackColorLabel = nullptr;
    ColorButton* MarkBackColorCommand = nullptr;
    platform::PictureBox* SamplePicture = nullptr;
};

} // namespace Orvane4_4::pages

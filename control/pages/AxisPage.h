#pragma once
// The "X-Axes" and "Y-Axes" pages, one page turned to either axis: the ten scales
// and grids of the axis, edited in a cache of the page's own setting objects. The
// range and tick-label spacing live as texts until Apply checks and hands them on.

#include "pages/PageBase.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QGroupBox;

namespace Orvane4_4 {
class FontClass;
class LineClass;
class ScaleClass;
}

namespace Orvane4_4::pages {

class ColorButton;

class AxisPage : public PropertyPage {
    Q_OBJECT
public:
    enum class Axis { X, Y };
    explicit AxisPage(Axis axis, QWidget* parent = nullptr);

    void PropertyPage_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;
    void PropertyPage_Terminate() override;

    Axis axis() const { return m_axis; }

private:
    static constexpr int kScales = 10;
    struct Entry {
        std::shared_ptr<LineClass> grid;
        std::shared_ptr<ScaleClass> scale;
        QString minText = QStringLiteral("0");
        QString maxText = QStringLiteral("0");
        QString spacingText = QStringLiteral("1");
    };

    // The cache entry of the scale chosen in the scale list, null when there is none.
    Entry* current();
    void readAxis(Orvane4Ctl& ctl, int axis, Entry& entry);
    void loadEntry();
    void showGrid(const Entry& entry);
    void showScale(const Entry& entry);
    void showGridState(bool custom);
    void showFormatStyle(int style, const ScaleClass& scale);
    void showManual(bool manual);
    // The range and spacing texts: an empty or doubly dotted text is refused with its
    // message and not stored.
    void rangeText_Change(QLineEdit& box, QString Entry::*field, const QString& name);
    void pickFont(std::shared_ptr<FontClass> (ScaleClass::*font)() const);
    void applyEntry(Entry& entry);

    Axis m_axis;
    std::array<Entry, kScales> AxisCache;
    short NumScaleItems = 1;

    QComboBox* ScaleCombo = nullptr;
    QCheckBox* ScaleVisibleCheck = nullptr;
    QLineEdit* LabelText = nullptr;            // X: the caption
    QPlainTextEdit* LabelMultiText = nullptr;  // Y: the caption, several lines
    QLineEdit* LabelVerticalText = nullptr;    // Y: the vertical caption
    QComboBox* FormatStyleCombo = nullptr;
    QComboBox* FormatStringCombo[2] = {nullptr, nullptr};
    QLineEdit* TickLabelSpacingText = nullptr;
    QGroupBox* TypeFrame = nullptr;
    QRadioButton* optScaleType[2] = {nullptr, nullptr};
    QCheckBox* chkScaleManual = nullptr;
    QLabel* MinLabel = nullptr;
    QLineEdit* MinText = nullptr;
    QLabel* MaxLabel = nullptr;
    QLineEdit* MaxText = nullptr;
    QRadioButton* GridOption[2] = {nullptr, nullptr};
    QLabel* StyleLabel = nullptr;
    QComboBox* StyleImageCombo = nullptr;
    QLabel* WidthLabel = nullptr;
    QComboBox* WidthImageCombo = nullptr;
    QLabel* ColorLabel = nullptr;
    ColorButton* ColorCommand = nullptr;
};

} // namespace Orvane4_4::pages

#pragma once

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/SettingObject.h"

#include <QString>

namespace Orvane4_4 {

// One plotted series: the scales it is drawn on, its number of samples, its legend
// label, the look of its line and markers, and how it is thinned and drawn. The
// samples themselves live in the control's data store.
//
// Enumerated properties are set as whole numbers so that an out-of-range value can
// be handed in and refused; they read back as their enumeration.
class ProfileClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit ProfileClass(QObject* parent = nullptr);

    // 1 to the chart's NumYScales and NumXScales.
    short YScale() const;
    void setYScale(short v);
    short XScale() const;
    void setXScale(short v);
    // The samples the profile holds, 1 to 1,000,000 (100 at first). In trend mode it is
    // the window an append shifts through: the newest NumSamples samples stay, and an
    // append of more rows than that is refused.
    int NumSamples() const;
    void setNumSamples(int v);
    // 1 to 100 characters.
    QString Label() const;
    void setLabel(const QString& v);
    LineOptions LineOption() const;
    void setLineOption(int v);
    int LineColor() const;
    void setLineColor(int v);
    WidthOptions LineWidth() const;
    void setLineWidth(int v);
    StyleOptions LineStyle() const;
    void setLineStyle(int v);
    // A new profile draws a marker on every sample (MarkerOption loCustom, a circle of
    // size 2, MarkerSampleStep 1); loNone draws none, MarkerSampleStep n every n-th.
    LineOptions MarkerOption() const;
    void setMarkerOption(int v);
    int MarkerBordercolor() const;
    void setMarkerBordercolor(int v);
    int MarkerFillcolor() const;
    void setMarkerFillcolor(int v);
    // 1 to 50.
    short MarkerSize() const;
    void setMarkerSize(short v);
    MarkerStyleOptions MarkerStyle() const;
    void setMarkerStyle(int v);
    bool Visible() const;
    void setVisible(bool v);
    // Each 1 to NumSamples.
    int SampleStep() const;
    void setSampleStep(int v);
    int MarkerSampleStep() const;
    void setMarkerSampleStep(int v);
    bool StairMode() const;
    void setStairMode(bool v);
    bool DisplayInLegend() const;
    void setDisplayInLegend(bool v);

    // Library-internal hooks (bounds, index, sample-count protocol, log context).
    struct Internal;
    friend struct Internal;

private:
    struct Private;
};

} // namespace Orvane4_4

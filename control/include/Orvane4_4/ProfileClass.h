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

    short YScale() const { return m_yScale; }
    void setYScale(short v);
    short XScale() const { return m_xScale; }
    void setXScale(short v);
    int NumSamples() const { return m_numSamples; }
    void setNumSamples(int v);
    QString Label() const { return m_label; }
    void setLabel(const QString& v);
    LineOptions LineOption() const { return static_cast<LineOptions>(m_lineOption); }
    void setLineOption(int v);
    int LineColor() const { return m_lineColor; }
    void setLineColor(int v);
    WidthOptions LineWidth() const { return static_cast<WidthOptions>(m_lineWidth); }
    void setLineWidth(int v);
    StyleOptions LineStyle() const { return static_cast<StyleOptions>(m_lineStyle); }
    void setLineStyle(int v);
    LineOptions MarkerOption() const { return static_cast<LineOptions>(m_markerOption); }
    void setMarkerOption(int v);
    int MarkerBordercolor() const { return m_markerBorderColor; }
    void setMarkerBordercolor(int v);
    int MarkerFillcolor() const { return m_markerFillColor; }
    void setMarkerFillcolor(int v);
    short MarkerSize() const { return m_markerSize; }
    void setMarkerSize(short v);
    MarkerStyleOptions MarkerStyle() const { return static_cast<MarkerStyleOptions>(m_markerStyle); }
    void setMarkerStyle(int v);
    bool Visible() const { return m_visible; }
    void setVisible(bool v);
    int SampleStep() const { return m_sampleStep; }
    void setSampleStep(int v);
    int MarkerSampleStep() const { return m_markerSampleStep; }
    void setMarkerSampleStep(int v);
    bool StairMode() const { return m_stairMode; }
    void setStairMode(bool v);
    bool DisplayInLegend() const { return m_displayInLegend; }
    void setDisplayInLegend(bool v);

    // Library-internal hooks (bounds, index, sample-count protocol, log context).
    struct Internal;
    friend struct Internal;

private:
    // "Profile n" as the messages number the profile.
    QString profileText() const;

    // Fields start neutral; the constructor sets the creation defaults in order.
    short m_yScale = 0;
    short m_xScale = 0;
    short m_profileIndex = 0;
    int m_numSamples = 0;
    int m_sampleStep = 0;
    int m_markerSampleStep = 0;
    int m_lineOption = 0;
    int m_lineStyle = 0;
    int m_lineWidth = 0;
    int m_lineColor = 0;
    int m_markerOption = 0;
    int m_markerStyle = 0;
    short m_markerSize = 0;
    int m_markerBorderColor = 0;
    int m_markerFillColor = 0;
    bool m_visible = false;
    short m_yScaleUB = 0;
    short m_xScaleUB = 0;
    QString m_label;
    bool m_displayInLegend = false;
    bool m_stairMode = false;
    bool m_numSamplesChanged = false;
};

} // namespace Orvane4_4

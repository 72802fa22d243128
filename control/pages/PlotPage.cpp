/*
 * Edits the plot's back colour and border in widgets that are the only store of unapplied values.
 * A handed-over selection fills them from the first selected control, a user's edit marks the page
 * changed and redraws the preview from the widgets, and Apply builds a new plot object from them
 * and gives it to the control. Filling runs under the loading guard, because the combo boxes raise
 * the same signals for code as for the user.
 */
#include "pages/PlotPage.h"

#include "Orvane4_4.h"
#include "pages/Pickers.h"
#include "platform/Color.h"
#include "platform/draw/PictureBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace Orvane4_4::pages {

// Creates the widgets first and connects them last, so the starting choices made here run no
// handler. Widgets made without a parent get one from the layout that takes them, and so are
// deleted with the page.
ChartPPPlot::ChartPPPlot(QWidget* parent) : PropertyPage(QStringLiteral("Plot"), parent)
{
    auto* grid = new QGridLayout(this);

    QGroupBox* background = newFrame(QStringLiteral("PlotBGFrame"), QStringLiteral("Background"));
    auto* bgRow = new QHBoxLayout(background);
    BGColorCommand = new ColorButton(QStringLiteral("BGColorCommand"));
    bgRow->addWidget(newLabel(QStringLiteral("BGColorLabel"), QStringLiteral("Color")));
    bgRow->addWidget(BGColorCommand);
    grid->addWidget(background, 0, 0);

    QGroupBox* sample = newFrame(QStringLiteral("SampleFrame"), QStringLiteral("Sample"));
    SampleFrame = sample;
    QWidget* holder = nullptr;
    SamplePicture = newSamplePicture(89, 49, QStringLiteral("SamplePicture"), holder);
    (new QVBoxLayout(sample))->addWidget(holder);
    grid->addWidget(sample, 1, 0);

    QGroupBox* border = newFrame(QStringLiteral("PlotBorderFrame"), QStringLiteral("Border"));
    auto* borderGrid = new QGridLayout(border);
    BorderOption[0] = newOption(QStringLiteral("BorderOption0"), QStringLiteral("None"));
    BorderOption[1] = newOption(QStringLiteral("BorderOption1"), QStringLiteral("Custom"));
    auto* group = new QButtonGroup(this);
    group->addButton(BorderOption[0]);
    group->addButton(BorderOption[1]);
    BorderOption[1]->setChecked(true);
    BorderStyleLabel = newLabel(QStringLiteral("BorderStyleLabel"), QStringLiteral("Style"));
    BorderStyleImageCombo = newPictureCombo(PictureList::LineStyle, QStringLiteral("BorderStyleImageCombo"), nullptr);
    BorderWidthLabel = newLabel(QStringLiteral("BorderWidthLabel"), QStringLiteral("Width"));
    BorderWidthImageCombo = newPictureCombo(PictureList::LineWidth, QStringLiteral("BorderWidthImageCombo"), nullptr);
    BorderColorLabel = newLabel(QStringLiteral("BorderColorLabel"), QStringLiteral("Color"));
    BorderColorCommand = new ColorButton(QStringLiteral("BorderColorCommand"));
    borderGrid->addWidget(BorderOption[0], 0, 0, 1, 2);
    borderGrid->addWidget(BorderOption[1], 1, 0, 1, 2);
    borderGrid->addWidget(BorderStyleLabel, 2, 0);
    borderGrid->addWidget(BorderStyleImageCombo, 2, 1);
    borderGrid->addWidget(BorderWidthLabel, 3, 0);
    borderGrid->addWidget(BorderWidthImageCombo, 3, 1);
    borderGrid->addWidget(BorderColorLabel, 4, 0);
    borderGrid->addWidget(BorderColorCommand, 4, 1);
    grid->addWidget(border, 0, 1, 2, 1);

    // The options are connected through clicked, which setChecked does not raise, so
    // showBorderState can set them from code without running this handler again.
    for (int index : {0, 1})
        connect(BorderOption[index], &QRadioButton::clicked, this, [this, index] { BorderOption_Click(index); });
    // currentIndexChanged is raised for changes made by code too. While a LoadingGuard lives,
    // markChanged then leaves the page unmarked, though the sample is still redrawn.
    for (QComboBox* combo : {BorderStyleImageCombo, BorderWidthImageCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            markChanged();
            DrawPlotSample();
        });
    for (ColorButton* button : {BGColorCommand, BorderColorCommand})
        connect(button, &QPushButton::clicked, this, [this, button] {
            // A cancelled colour dialog leaves the face as it was, so the page must not be marked
            // changed.
            if (!button->pick())
                return;
            markChanged();
            DrawPlotSample();
        });
}

void ChartPPPlot::PropertyPage_Initialize()
{
    const LoadingGuard loading(*this);
    BorderStyleImageCombo->setCurrentIndex(0);
    BorderWidthImageCombo->setCurrentIndex(0);
    BorderColorCommand->CustomColors.fill(0);
    BGColorCommand->CustomColors.fill(0);
}

void ChartPPPlot::PropertyPage_SelectionChanged()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    {
        const LoadingGuard loading(*this);
        const std::shared_ptr<PlotClass> plot = ctl->Plot();
        BGColorCommand->setFaceColor(plot->BackColor());
        const std::shared_ptr<LineClass> border = plot->Border();
        // showPictureValue ignores a value that has no item; the combo box then keeps its earlier
        // choice.
        showPictureValue(*BorderStyleImageCombo, border->LineStyle());
        showPictureValue(*BorderWidthImageCombo, border->LineWidth());
        BorderColorCommand->setFaceColor(border->LineColor());
        // An option other than loNone is shown as Custom.
        showBorderState(border->LineOption() != loNone);
    }
    // Setting a button's face raises no signal of the page, so the sample is drawn here, once all
    // the widgets hold the new values.
    DrawPlotSample();
}

void ChartPPPlot::showBorderState(bool custom)
{
    // Both calls are needed: Qt ignores setChecked(false) on the checked button of an exclusive
    // group, so the call that passes true is the one that moves the check.
    BorderOption[0]->setChecked(!custom);
    BorderOption[1]->setChecked(custom);
    setEnabledAll({BorderStyleLabel, BorderStyleImageCombo, BorderWidthLabel, BorderWidthImageCombo, BorderColorLabel, BorderColorCommand},
                  custom);
}

void ChartPPPlot::BorderOption_Click(int index)
{
    showBorderState(index == 1);
    markChanged();
    DrawPlotSample();
}

void ChartPPPlot::PropertyPage_ApplyChanges()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    // The plot starts at its defaults and is handed over as a whole, so a property not set here
    // goes over with its default value.
    auto plot = std::make_shared<PlotClass>();
    plot->setBackColor(BGColorCommand->faceColor());
    const std::shared_ptr<LineClass> border = plot->Border();
    border->setLineOption(BorderOption[0]->isChecked() ? loNone : loCustom);
    // pictureValue gives 0 when no picture is chosen; the new border then keeps its own style
    // instead of receiving 0. The width below follows the same rule.
    if (const int style = pictureValue(*BorderStyleImageCombo); style >= 1)
        border->setLineStyle(style);
    if (const int width = pictureValue(*BorderWidthImageCombo); width >= 1)
        border->setLineWidth(width);
    border->setLineColor(BorderColorCommand->faceColor());
    ctl->setPlot(plot);
    refreshControl(*ctl);
}

void ChartPPPlot::DrawPlotSample()
{
    // A preview that cannot be drawn keeps what it shows; the page goes on.
    try {
        platform::PictureBox& pic = *SamplePicture;
        pic.setScaleMode(platform::PictureBox::Pixels);
        pic.setAutoRedraw(true);
        pic.Cls();
        if (BorderOption[0]->isChecked()) {
            pic.setBackColor(BGColorCommand->faceColor());
        } else {
            // With a border, the ground takes the frame's window colour and the plot colour
            // becomes the fill of the box, so the strip outside the border looks like the page
            // around it.
            pic.setBackColor(platform::fromQColor(SampleFrame->palette().color(QPalette::Window)));
            const int w = std::max(1, pictureValue(*BorderWidthImageCombo));
            // List values count from 1 and pen styles from 0, so item 2 gives pen style 1. The
            // lower bound of 1 keeps an empty choice (0) from becoming -1.
            pic.setDrawStyle(short(std::max(1, pictureValue(*BorderStyleImageCombo)) - 1));
            pic.setDrawWidth(short(w));
            pic.setForeColor(BorderColorCommand->faceColor());
            pic.setFillStyle(platform::PictureBox::FillSolid);
            pic.setFillColor(BGColorCommand->faceColor());
            const QSize inner = pic.innerSizePx();
            // The box is inset by one line width on each side to leave room for a thick border:
            // with an inside of 89 x 49 and width 3, its corners are (3, 3) and (86, 46).
            pic.Line(w, w, inner.width() - w, inner.height() - w, std::nullopt, platform::PictureBox::LineShape::Box);
        }
        pic.setAutoRedraw(false);
    } catch (...) {
    }
}

} // namespace Orvane4_4::pages

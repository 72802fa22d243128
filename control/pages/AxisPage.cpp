/*
 * Property page that edits the scales of one axis, X or Y, one scale at a time. AxisCache holds
 * the page's working copy of each scale: a grid line, a scale object and the raw texts of the
 * number boxes. PropertyPage_SelectionChanged fills the cache from the control, ScaleCombo picks
 * the entry that is shown, and the widgets' handlers write edits into that entry.
 * PropertyPage_ApplyChanges turns the texts into numbers and hands the objects to the control.
 * Showing an entry fires the same handlers as typing does, so loading runs under a LoadingGuard
 * and values are copied before widgets are set.
 */
#include "pages/AxisPage.h"

#include "Orvane4_4.h"
#include "pages/Pickers.h"
#include "platform/Str.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace Orvane4_4::pages {

namespace {

// The single-line boxes enforce this through setMaxLength. The multi-line box has no such setting,
// so its handler cuts the text itself.
constexpr int kMaxCaption = 100;

// Suggestions only, as the box is editable and takes other patterns too. The first one is what
// PropertyPage_Initialize selects.
const QStringList& numericPresets()
{
    static const QStringList list{"(Auto)", "#,##0.0", "$#,##0 USD", "#,##0k", "#.0#E+", "0.0%", "On/Off", "True/False", "Yes/No"};
    return list;
}

// The counterpart of numericPresets for the second format box; here too the first pattern is the
// one selected at the start.
const QStringList& dateTimePresets()
{
    static const QStringList list{"hh:mm:ss",       "hh:mm:ss.fff", "h:mm:ss AMPM", "d mmm h:mm:ss AMPM", "m/d/yyyy h:mm:ss AMPM",
                                  "m/d/yyyy",       "mmmm d, yyyy"};
    return list;
}

// Copies value by value instead of sharing the pointer, so that the page's font and the control's
// font remain two objects.
void copyFont(const FontClass& from, FontClass& to)
{
    to.setName(from.Name());
    to.setSize(from.Size());
    to.setColor(from.Color());
    to.setItalic(from.Italic());
    to.setBold(from.Bold());
    to.setStrikethru(from.Strikethru());
    to.setUnderline(from.Underline());
}

// The text of a multi-line caption box as the control holds a caption: the box ends
// its lines with a line feed, the control's captions with CR LF.
QString multiLineCaption(const QPlainTextEdit& box)
{
    return box.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The button is made without a parent; adding it to a layout gives it one.
QPushButton* fontButton(const char* name)
{
    auto* b = new QPushButton(QStringLiteral("Font"));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// One class builds both pages. The Y page has a multi-line caption and a vertical one, the X page
// a single-line caption, and showScale tests the widget pointers to see which it has. The signals
// are connected last, after the widgets have their starting values, so building the page writes
// nothing into the cache.
AxisPage::AxisPage(Axis axis, QWidget* parent)
    : PropertyPage(axis == Axis::X ? QStringLiteral("X-Axes") : QStringLiteral("Y-Axes"), parent), m_axis(axis)
{
    const bool y = axis == Axis::Y;
    const QString p = y ? QStringLiteral("Y") : QStringLiteral("X");
    // Each entry owns its objects from here until PropertyPage_Terminate releases them; readAxis
    // fills them in place.
    for (Entry& e : AxisCache) {
        e.grid = std::make_shared<LineClass>();
        e.scale = std::make_shared<ScaleClass>();
    }

    ScaleCombo = new QComboBox;
    ScaleCombo->setObjectName(p + QStringLiteral("ScaleCombo"));
    QTabWidget* tabs =
        layOutTabs(newLabel(p + QStringLiteral("ScaleLabel"), y ? QStringLiteral("Y-Axis") : QStringLiteral("X-Axis")), ScaleCombo);

    // General: visibility and captions.
    QWidget* general = newTab(*tabs, QStringLiteral("  General "));
    auto* generalGrid = new QGridLayout(general);
    ScaleVisibleCheck = newCheck(p + QStringLiteral("ScaleVisibleCheck"), QStringLiteral("Visible"));
    ScaleVisibleCheck->setChecked(true);
    generalGrid->addWidget(ScaleVisibleCheck, 0, 0, 1, 3);
    QPushButton* cmdLabelFont = fontButton("cmdLabelFont");
    if (y) {
        QGroupBox* labels = newFrame(QStringLiteral("LabelFrame"), QStringLiteral("Labels"));
        auto* labelGrid = new QGridLayout(labels);
        LabelMultiText = new QPlainTextEdit(QStringLiteral("Text1"));
        LabelMultiText->setObjectName(QStringLiteral("YScaleLabelText"));
        LabelMultiText->setFixedHeight(48);
        LabelMultiText->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        LabelVerticalText = new QLineEdit(QStringLiteral("Text1"));
        LabelVerticalText->setObjectName(QStringLiteral("YScaleHorizontalLabelText"));
        LabelVerticalText->setMaxLength(kMaxCaption);
        QPushButton* cmdLabelVerticalFont = fontButton("cmdLabelVerticalFont");
        labelGrid->addWidget(newLabel(QStringLiteral("YScaleLabelLabel"), QStringLiteral("Horizontal")), 0, 0);
        labelGrid->addWidget(LabelMultiText, 0, 1);
        labelGrid->addWidget(cmdLabelFont, 0, 2);
        labelGrid->addWidget(newLabel(QStringLiteral("YScaleVerticalLabelLabel"), QStringLiteral("Vertical")), 1, 0);
        labelGrid->addWidget(LabelVerticalText, 1, 1);
        labelGrid->addWidget(cmdLabelVerticalFont, 1, 2);
        generalGrid->addWidget(labels, 1, 0, 1, 3);
        connect(cmdLabelVerticalFont, &QPushButton::clicked, this, [this] { pickFont(&ScaleClass::LabelVerticalFont); });
    } else {
        LabelText = new QLineEdit(QStringLiteral("Time (s)"));
        LabelText->setObjectName(QStringLiteral("XScaleLabelText"));
        LabelText->setMaxLength(kMaxCaption);
        generalGrid->addWidget(newLabel(QStringLiteral("XScaleLabelLabel"), QStringLiteral("Label")), 1, 0);
        generalGrid->addWidget(LabelText, 1, 1);
        generalGrid->addWidget(cmdLabelFont, 1, 2);
    }
    // The empty row below takes the spare height, which keeps the controls together at the top.
    generalGrid->setRowStretch(2, 1);

    // Scale: format, tick labels, type and range.
    QWidget* scale = newTab(*tabs, QStringLiteral("  Scale "));
    auto* scaleGrid = new QGridLayout(scale);
    QGroupBox* format = newFrame(y ? QStringLiteral("FormatFrame") : QStringLiteral("XValForProfile"), QStringLiteral("Format"));
    auto* formatGrid = new QGridLayout(format);
    FormatStyleCombo = new QComboBox;
    FormatStyleCombo->setObjectName(QStringLiteral("FormatStyleCombo"));
    for (int i : {0, 1}) {
        FormatStringCombo[i] = new QComboBox;
        FormatStringCombo[i]->setObjectName(QStringLiteral("FormatStringCombo%1").arg(i));
        // Editable through a line edit of its own. It brings a completer without
        // candidates, so the combo box does not build its completion popup for a
        // page that may never be shown; the presets are in the drop-down list.
        auto* edit = new QLineEdit;
        edit->setCompleter(new QCompleter(edit));
        FormatStringCombo[i]->setLineEdit(edit);
        // Pressing Enter on a typed pattern would otherwise add it to the list of presets.
        FormatStringCombo[i]->setInsertPolicy(QComboBox::NoInsert);
    }
    TickLabelSpacingText = new QLineEdit;
    TickLabelSpacingText->setObjectName(QStringLiteral("TickLabelSpacingText"));
    formatGrid->addWidget(newLabel(QStringLiteral("StyleLabel"), QStringLiteral("Style")), 0, 0);
    formatGrid->addWidget(FormatStyleCombo, 0, 1);
    formatGrid->addWidget(newLabel(QStringLiteral("FormatStringLabel"), QStringLiteral("String")), 1, 0);
    // Both format boxes share one cell of the grid, and showFormatStyle makes one of them visible
    // at a time.
    formatGrid->addWidget(FormatStringCombo[0], 1, 1);
    formatGrid->addWidget(FormatStringCombo[1], 1, 1);
    QPushButton* cmdTicksFont = fontButton("cmdTicksFont");
    formatGrid->addWidget(cmdTicksFont, 1, 2);
    formatGrid->addWidget(newLabel(QStringLiteral("TickLabelSpacingLabel"), QStringLiteral("Tick Label Spacing")), 2, 0);
    formatGrid->addWidget(TickLabelSpacingText, 2, 1);
    scaleGrid->addWidget(format, 0, 0, 1, 2);

    TypeFrame = newFrame(y ? QStringLiteral("YScaleTypeFrame") : QStringLiteral("XTypeFrame"), QStringLiteral("Type"));
    auto* typeBox = new QVBoxLayout(TypeFrame);
    auto* typeGroup = new QButtonGroup(this);
    // The index is also the value stored: the click handler passes it to setScaleType, so Linear
    // must stay at 0 and Logarithmic at 1.
    for (int i : {0, 1}) {
        optScaleType[i] = newOption(QStringLiteral("opt%1ScaleType%2").arg(p).arg(i),
                                    i == 0 ? QStringLiteral("Linear") : QStringLiteral("Logarithmic"));
        typeGroup->addButton(optScaleType[i]);
        typeBox->addWidget(optScaleType[i]);
    }
    optScaleType[0]->setChecked(true);
    scaleGrid->addWidget(TypeFrame, 1, 0);

    QGroupBox* range = newFrame(y ? QStringLiteral("YScaleRangeFrame") : QStringLiteral("RangeFrame"), QStringLiteral("Range"));
    auto* rangeGrid = new QGridLayout(range);
    chkScaleManual = newCheck(QStringLiteral("chk%1ScaleManual").arg(p), QStringLiteral("Manual"));
    MinLabel = newLabel(y ? QStringLiteral("YMinLabel") : QStringLiteral("MinLabel"), QStringLiteral("Min"));
    MaxLabel = newLabel(y ? QStringLiteral("YMaxLabel") : QStringLiteral("MaxLabel"), QStringLiteral("Max"));
    MinText = new QLineEdit;
    MinText->setObjectName(y ? QStringLiteral("YMinText") : QStringLiteral("MinText"));
    MaxText = new QLineEdit;
    MaxText->setObjectName(y ? QStringLiteral("YMaxText") : QStringLiteral("MaxText"));
    rangeGrid->addWidget(chkScaleManual, 0, 0, 1, 2);
    rangeGrid->addWidget(MinLabel, 1, 0);
    rangeGrid->addWidget(MinText, 1, 1);
    rangeGrid->addWidget(MaxLabel, 2, 0);
    rangeGrid->addWidget(MaxText, 2, 1);
    scaleGrid->addWidget(range, 1, 1);

    // Grid: the grid line of the scale.
    QWidget* grid = newTab(*tabs, QStringLiteral(" Grid "));
    auto* gridGrid = new QGridLayout(grid);
    auto* gridGroup = new QButtonGroup(this);
    // As with the scale type, the button's index goes straight into setLineOption, so the order
    // None, Custom matters.
    for (int i : {0, 1}) {
        GridOption[i] = newOption(QStringLiteral("%1GridOption%2").arg(p).arg(i), i == 0 ? QStringLiteral("None") : QStringLiteral("Custom"));
        gridGroup->addButton(GridOption[i]);
        gridGrid->addWidget(GridOption[i], i, 0, 1, 2);
    }
    GridOption[1]->setChecked(true);
    StyleLabel = newLabel(p + QStringLiteral("StyleLabel"), QStringLiteral("Style"));
    StyleImageCombo = newPictureCombo(PictureList::LineStyle, p + QStringLiteral("StyleImageCombo"), nullptr);
    WidthLabel = newLabel(p + QStringLiteral("WidthLabel"), QStringLiteral("Width"));
    WidthImageCombo = newPictureCombo(PictureList::LineWidth, p + QStringLiteral("WidthImageCombo"), nullptr);
    ColorLabel = newLabel(p + QStringLiteral("ColorLabel"), QStringLiteral("Color"));
    ColorCommand = new ColorButton(p + QStringLiteral("ColorCommand"));
    gridGrid->addWidget(StyleLabel, 2, 0);
    gridGrid->addWidget(StyleImageCombo, 2, 1);
    gridGrid->addWidget(WidthLabel, 3, 0);
    gridGrid->addWidget(WidthImageCombo, 3, 1);
    gridGrid->addWidget(ColorLabel, 4, 0);
    gridGrid->addWidget(ColorCommand, 4, 1);
    gridGrid->setRowStretch(5, 1);

    // Handlers: each writes the field it edits into the entry of the chosen scale.
    const auto edit = [this](auto&& write) {
        // The entry is looked up when the signal fires, not when it is connected, so one
        // connection serves whichever scale is chosen at that time. Without a usable entry nothing
        // is written or marked. The write function is captured by copy because it must outlive
        // this call.
        return [this, write] {
            if (Entry* e = current()) {
                write(*e);
                markChanged();
            }
        };
    };
    // Not wrapped in edit: choosing another scale changes what is shown, not any value.
    connect(ScaleCombo, &QComboBox::currentIndexChanged, this, [this] { loadEntry(); });
    connect(ScaleVisibleCheck, &QCheckBox::toggled, this, edit([this](Entry& e) { e.scale->setVisible(ScaleVisibleCheck->isChecked()); }));
    if (y) {
        connect(LabelMultiText, &QPlainTextEdit::textChanged, this, edit([this](Entry& e) {
            // Filled from the entry, the box shows what the entry holds already, with
            // the caption's own line ends.
            if (Loading())
                return;
            // Converted before it is measured, so the length tested is that of the caption as it
            // will be stored.
            QString t = multiLineCaption(*LabelMultiText);
            if (t.size() > kMaxCaption) {
                // The box takes at most 100 characters, as a single-line box does; a
                // line break counts two and is not cut in half.
                t.truncate(kMaxCaption);
                // For example, 99 letters followed by a line break make 101 characters; cutting at
                // 100 leaves a lone CR, and removing it leaves the 99 letters.
                if (t.endsWith(QLatin1Char('\r')))
                    t.chop(1);
                // Without the blocker, setPlainText would call this handler again from within
                // itself. The shortened text is stored just below, so no signal is needed.
                const QSignalBlocker quiet(LabelMultiText);
                LabelMultiText->setPlainText(t);
            }
            e.scale->setLabel(t);
        }));
        connect(LabelVerticalText, &QLineEdit::textChanged, this, edit([this](Entry& e) { e.scale->setLabelVertical(LabelVerticalText->text()); }));
    } else {
        connect(LabelText, &QLineEdit::textChanged, this, edit([this](Entry& e) { e.scale->setLabel(LabelText->text()); }));
    }
    connect(FormatStyleCombo, &QComboBox::currentIndexChanged, this, edit([this](Entry& e) {
        const int style = FormatStyleCombo->currentIndex() == 1 ? fsDateTime : fsNumeric;
        // Brings up the pattern the entry holds for the new style. The two patterns are stored
        // apart, so switching to the other style and back loses neither.
        showFormatStyle(style, *e.scale);
        e.scale->setFormatStyle(style);
        update();
    }));
    connect(FormatStringCombo[0], &QComboBox::currentTextChanged, this, edit([this](Entry& e) { e.scale->setNumericFormat(FormatStringCombo[0]->currentText()); }));
    connect(FormatStringCombo[1], &QComboBox::currentTextChanged, this, edit([this](Entry& e) { e.scale->setDateTimeFormat(FormatStringCombo[1]->currentText()); }));
    for (int i : {0, 1}) {
        // The clicked signal comes from the user and not from setChecked, so showing an entry does
        // not run these two handlers.
        connect(optScaleType[i], &QRadioButton::clicked, this, edit([i](Entry& e) { e.scale->setScaleType(i); }));
        connect(GridOption[i], &QRadioButton::clicked, this, edit([this, i](Entry& e) {
            e.grid->setLineOption(i);
            showGridState(i == 1);
        }));
    }
    // Unlike clicked, toggled also fires when showScale changes the box, which then writes the
    // mode it was given back into the entry.
    connect(chkScaleManual, &QCheckBox::toggled, this, edit([this](Entry& e) {
        e.scale->setScaleMode(chkScaleManual->isChecked() ? smManual : smAuto);
        showManual(chkScaleManual->isChecked());
    }));
    // The three number boxes do not use edit, because their text must pass a check before it may
    // replace the cached one.
    connect(MinText, &QLineEdit::textChanged, this, [this] { rangeText_Change(*MinText, &Entry::minText, QStringLiteral("Minimum")); });
    connect(MaxText, &QLineEdit::textChanged, this, [this] { rangeText_Change(*MaxText, &Entry::maxText, QStringLiteral("Maximum")); });
    connect(TickLabelSpacingText, &QLineEdit::textChanged, this,
            [this] { rangeText_Change(*TickLabelSpacingText, &Entry::spacingText, QStringLiteral("Tick Label Spacing")); });
    connect(StyleImageCombo, &QComboBox::currentIndexChanged, this, edit([this](Entry& e) {
        // A value below 1 stands for no usable choice in the list; the entry then keeps the style
        // it had.
        if (const int v = pictureValue(*StyleImageCombo); v >= 1)
            e.grid->setLineStyle(v);
    }));
    connect(WidthImageCombo, &QComboBox::currentIndexChanged, this, edit([this](Entry& e) {
        // The same lower limit as for the style: without a usable choice the width stays as it
        // was.
        if (const int v = pictureValue(*WidthImageCombo); v >= 1)
            e.grid->setLineWidth(v);
    }));
    // Not built with edit, which would mark the page as changed even when the user picked no
    // colour.
    connect(ColorCommand, &QPushButton::clicked, this, [this] {
        Entry* e = current();
        if (!e || !ColorCommand->pick())
            return;
        e->grid->setLineColor(ColorCommand->faceColor());
        markChanged();
    });
    // The member pointer tells pickFont which of the scale's fonts to open, so one method serves
    // all the font buttons.
    connect(cmdLabelFont, &QPushButton::clicked, this, [this] { pickFont(&ScaleClass::LabelFont); });
    connect(cmdTicksFont, &QPushButton::clicked, this, [this] { pickFont(&ScaleClass::TicksFont); });
}

// Returns the chosen scale's entry in the cache itself, so writes through the pointer are kept.
// The result is null when nothing is selected, when the index is beyond the cache, or once
// PropertyPage_Terminate has released the objects; callers must test it.
AxisPage::Entry* AxisPage::current()
{
    const int i = ScaleCombo->currentIndex();
    if (i < 0 || i >= kScales || !AxisCache[std::size_t(i)].scale)
        return nullptr;
    return &AxisCache[std::size_t(i)];
}

void AxisPage::PropertyPage_Initialize()
{
    const LoadingGuard loading(*this);
    {
        // Clearing and refilling the list changes its current index, which would run loadEntry on
        // an entry not yet read.
        const QSignalBlocker quiet(ScaleCombo);
        ScaleCombo->clear();
        ScaleCombo->addItem(QStringLiteral("1"));
        ScaleCombo->setCurrentIndex(0);
    }
    // Must match the number of items in ScaleCombo, since PropertyPage_SelectionChanged compares
    // it with the control's count to decide whether to rebuild the list.
    NumScaleItems = 1;
    {
        const QSignalBlocker quiet(FormatStyleCombo);
        FormatStyleCombo->clear();
        FormatStyleCombo->addItems({QStringLiteral("Numeric"), QStringLiteral("DateTime")});
        FormatStyleCombo->setCurrentIndex(0);
    }
    for (int i : {0, 1}) {
        const QSignalBlocker quiet(FormatStringCombo[i]);
        FormatStringCombo[i]->clear();
        FormatStringCombo[i]->addItems(i == 0 ? numericPresets() : dateTimePresets());
        FormatStringCombo[i]->setCurrentIndex(0);
        FormatStringCombo[i]->setVisible(i == 0);
    }
    StyleImageCombo->setCurrentIndex(0);
    WidthImageCombo->setCurrentIndex(0);
    ColorCommand->CustomColors.fill(0);
    for (Entry& e : AxisCache) {
        // Starting texts, which stand until readAxis replaces them with the control's numbers.
        e.minText = e.maxText = QStringLiteral("0");
        e.spacingText = QStringLiteral("1");
    }
}

// Copies one scale of the control, counted from 1, into an entry that must already have its grid
// and scale objects. If the control returns no grid or no scale, the entry stays as it was.
// Copying the values keeps later edits on the page away from the objects read here.
void AxisPage::readAxis(Orvane4Ctl& ctl, int axis, Entry& entry)
{
    const bool y = m_axis == Axis::Y;
    const std::shared_ptr<LineClass> grid = y ? ctl.YGrid(short(axis)) : ctl.XGrid(short(axis));
    const std::shared_ptr<ScaleClass> scale = y ? ctl.YScale(short(axis)) : ctl.XScale(short(axis));
    if (!grid || !scale)
        return;
    entry.grid->setLineOption(grid->LineOption());
    entry.grid->setLineStyle(grid->LineStyle());
    entry.grid->setLineWidth(grid->LineWidth());
    entry.grid->setLineColor(grid->LineColor());

    ScaleClass& s = *entry.scale;
    s.setVisible(scale->Visible());
    s.setLabel(scale->Label());
    if (y)
        s.setLabelVertical(scale->LabelVertical());
    copyFont(*scale->LabelFont(), *s.LabelFont());
    if (y)
        copyFont(*scale->LabelVerticalFont(), *s.LabelVerticalFont());
    copyFont(*scale->TicksFont(), *s.TicksFont());
    s.setScaleType(scale->ScaleType());
    // The range and spacing are held as the control has them, so that a text Apply
    // refuses hands on the control's own value. The range is taken in manual mode.
    s.setScaleMode(smManual);
    s.setMin(scale->Min());
    s.setMax(scale->Max());
    // The control's own mode goes back in once the range is held; without this, a scale in
    // automatic mode would come out as manual.
    s.setScaleMode(scale->ScaleMode());
    s.setTickLabelSpacing(scale->TickLabelSpacing());
    // The boxes work on text, so the numbers are also kept in that form; applyEntry reads them
    // back from it.
    entry.minText = platform::doubleToText(scale->Min());
    entry.maxText = platform::doubleToText(scale->Max());
    entry.spacingText = platform::doubleToText(scale->TickLabelSpacing());
    s.setFormatStyle(scale->FormatStyle());
    s.setDateTimeFormat(scale->DateTimeFormat());
    s.setNumericFormat(scale->NumericFormat());
}

void AxisPage::PropertyPage_SelectionChanged()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    const LoadingGuard loading(*this);
    const int n = m_axis == Axis::Y ? ctl->NumYScales() : ctl->NumXScales();
    // An unchanged count leaves the list alone, so the user's chosen scale stays selected.
    if (n != NumScaleItems) {
        const QSignalBlocker quiet(ScaleCombo);
        // The selection moves to the first item before the list is cut from its end. Going from 3
        // scales to 1 removes "3" and then "2"; going from 1 to 3 adds "2" and "3".
        ScaleCombo->setCurrentIndex(0);
        while (ScaleCombo->count() > n)
            ScaleCombo->removeItem(ScaleCombo->count() - 1);
        for (int k = ScaleCombo->count() + 1; k <= n; ++k)
            ScaleCombo->addItem(QString::number(k));
        NumScaleItems = short(n);
    }
    // Reads the whole cache and not just the n scales in the list, because
    // PropertyPage_ApplyChanges writes the whole cache back.
    for (int i = 0; i < kScales; ++i)
        readAxis(*ctl, i + 1, AxisCache[std::size_t(i)]);
    // Shown explicitly, as the blocked signals of ScaleCombo have not run loadEntry.
    if (Entry* e = current()) {
        showGrid(*e);
        showScale(*e);
    }
}

// Nothing has to be saved for the scale being left: its edits went into the cache as they were
// made.
void AxisPage::loadEntry()
{
    const LoadingGuard loading(*this);
    if (Entry* e = current()) {
        showScale(*e);
        showGrid(*e);
    }
}

void AxisPage::showGrid(const Entry& entry)
{
    // Copies first: the widgets' handlers write back into the entry while it is shown.
    const int style = entry.grid->LineStyle(), width = entry.grid->LineWidth(), color = entry.grid->LineColor();
    // Any option other than loNone is shown as Custom.
    const bool custom = entry.grid->LineOption() != loNone;
    showPictureValue(*StyleImageCombo, style);
    showPictureValue(*WidthImageCombo, width);
    ColorCommand->setFaceColor(color);
    GridOption[0]->setChecked(!custom);
    GridOption[1]->setChecked(custom);
    // Called directly because setChecked does not fire the clicked handlers that would otherwise
    // do it.
    showGridState(custom);
}

// With None chosen the line's settings are greyed out, but the entry keeps them for a return to
// Custom.
void AxisPage::showGridState(bool custom)
{
    setEnabledAll({StyleLabel, StyleImageCombo, WidthLabel, WidthImageCombo, ColorLabel, ColorCommand}, custom);
}

void AxisPage::showScale(const Entry& entry)
{
    const ScaleClass& s = *entry.scale;
    const QString label = s.Label(), vertical = s.LabelVertical();
    const bool visible = s.Visible();
    const int formatStyle = s.FormatStyle(), type = s.ScaleType();
    const bool manual = s.ScaleMode() != smAuto;
    // Copied because setting a box fires rangeText_Change, which assigns to the very field the
    // text came from.
    const QString minText = entry.minText, maxText = entry.maxText, spacing = entry.spacingText;
    if (LabelMultiText) {
        // Compared in the CR LF form that captions use; the box's bare line feeds would make each
        // caption of several lines look different. An equal text is left alone, so the box is not
        // reset for nothing.
        if (multiLineCaption(*LabelMultiText) != label)
            LabelMultiText->setPlainText(label);
        LabelVerticalText->setText(vertical);
    }
    ScaleVisibleCheck->setChecked(visible);
    if (LabelText)
        LabelText->setText(label);
    FormatStyleCombo->setCurrentIndex(formatStyle == fsDateTime ? 1 : 0);
    // Needed even though the combo box has a handler: between two numeric scales its index does
    // not change and no signal comes, yet their patterns may differ.
    showFormatStyle(formatStyle, s);
    TickLabelSpacingText->setText(spacing);
    optScaleType[0]->setChecked(type == stLinear);
    optScaleType[1]->setChecked(type != stLinear);
    MinText->setText(minText);
    MaxText->setText(maxText);
    chkScaleManual->setChecked(manual);
    // Called in any case, since toggled stays silent when the check box already had this state.
    showManual(manual);
}

void AxisPage::showFormatStyle(int style, const ScaleClass& scale)
{
    const bool dateTime = style == fsDateTime;
    // Taken as a copy before the box is set, because setting it makes the box's handler write the
    // pattern back into the scale.
    const QString pattern = dateTime ? scale.DateTimeFormat() : scale.NumericFormat();
    FormatStringCombo[0]->setVisible(!dateTime);
    FormatStringCombo[1]->setVisible(dateTime);
    // On an editable combo box this sets the edit text, so a pattern that is not among the presets
    // is shown as well.
    FormatStringCombo[dateTime ? 1 : 0]->setCurrentText(pattern);
    // A date-time scale offers no choice between linear and logarithmic; the type already stored
    // in the scale is left as it is.
    TypeFrame->setEnabled(!dateTime);
    optScaleType[0]->setEnabled(!dateTime);
    optScaleType[1]->setEnabled(!dateTime);
}

// Disabled boxes keep their text. In automatic mode applyEntry does not read the range, so that
// text is not checked either.
void AxisPage::showManual(bool manual)
{
    setEnabledAll({MinLabel, MinText, MaxLabel, MaxText}, manual);
}

// A light check while the user types, shared by the three number boxes through the field pointer.
// It refuses an empty text and a second decimal point, so "1.2.3" is stopped here, while "-"
// passes as the possible start of a number. The full test for a number waits until applyEntry.
void AxisPage::rangeText_Change(QLineEdit& box, QString Entry::*field, const QString& name)
{
    const QString text = box.text();
    if (text.isEmpty()) {
        reject(&box, name + QStringLiteral(" cannot be empty."));
        return;
    }
    if (text.count(QLatin1Char('.')) > 1) {
        reject(&box, QStringLiteral("Invalid input.  ") + name + QStringLiteral(" field requires a numerical value - only one decimal allowed."));
        return;
    }
    // A refused text leaves the last valid one in the cache, and other edits waiting.
    if (Entry* e = current()) {
        e->*field = text;
        markChanged();
    }
}

void AxisPage::pickFont(std::shared_ptr<FontClass> (ScaleClass::*font)() const)
{
    Entry* e = current();
    if (!e)
        return;
    // The dialog works on the font object the entry's scale hands out, which is why no setter
    // follows; only the change mark is left to do.
    const std::shared_ptr<FontClass> f = ((*e->scale).*font)();
    if (f && PickFont(*f, this))
        markChanged();
}

// Turns an entry's texts into numbers in its scale. Each value is judged by itself: on a
// logarithmic scale with "0" as minimum and "100" as maximum, the maximum is stored and the
// minimum is refused, leaving the scale's earlier minimum in place.
void AxisPage::applyEntry(Entry& entry)
{
    ScaleClass& s = *entry.scale;
    const bool y = m_axis == Axis::Y;
    const bool log = s.ScaleType() == stLog;
    // The range counts only in manual mode, so in automatic mode a text left in the boxes cannot
    // raise a message.
    if (s.ScaleMode() == smManual) {
        if (const std::optional<double> v = numericValue(entry.maxText); !v)
            reject(MaxText, QStringLiteral("Maximum scale value is not numeric.  Value not saved."));
        else if (log && *v <= 0)
            reject(MaxText, QStringLiteral("Maximum log value must be greater than zero for Logarithmic scale.  Value not saved."));
        else
            s.setMax(*v);
        if (const std::optional<double> v = numericValue(entry.minText); !v)
            reject(MinText, QStringLiteral("Minimum scale value is not numeric.  Value not saved."));
        else if (log && *v <= 0)
            reject(MinText, y ? QStringLiteral("Minimum value must be greater than zero for Logarithmic scale.  Value not saved.")
                              : QStringLiteral("Minimum log value must be greater than zero for Logarithmic scale.  Value not saved."));
        else
            s.setMin(*v);
    }
    // The spacing is checked in both modes. Zero is accepted, a negative number is not.
    if (const std::optional<double> v = numericValue(entry.spacingText); !v)
        reject(TickLabelSpacingText, QStringLiteral("Tick Label Spacing value is not numeric.  Value not saved."));
    else if (*v < 0)
        reject(TickLabelSpacingText, QStringLiteral("Tick Label Spacing value must be greater or equal to zero.  Value not saved."));
    else
        s.setTickLabelSpacing(*v);
}

void AxisPage::PropertyPage_ApplyChanges()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    // Every entry is converted before the first one is handed over, so the control receives scales
    // whose texts have already been dealt with. A refused value does not hold back the other
    // values or scales.
    for (Entry& entry : AxisCache)
        if (entry.scale)
            applyEntry(entry);
    for (int i = 0; i < kScales; ++i) {
        const Entry& entry = AxisCache[std::size_t(i)];
        if (!entry.scale)
            continue;
        // The control counts its scales from 1, the cache from 0.
        if (m_axis == Axis::Y) {
            ctl->setYGrid(short(i + 1), entry.grid);
            ctl->setYScale(short(i + 1), entry.scale);
        } else {
            ctl->setXGrid(short(i + 1), entry.grid);
            ctl->setXScale(short(i + 1), entry.scale);
        }
    }
    // Comes after the loop, so the control is refreshed once with all the scales in place.
    refreshControl(*ctl);
}

// Drops the page's hold on the objects. From here on current() returns null and
// PropertyPage_ApplyChanges skips the entries, so a late signal from a widget writes nothing.
void AxisPage::PropertyPage_Terminate()
{
    for (Entry& entry : AxisCache) {
        entry.grid.reset();
        entry.scale.reset();
    }
}

} // namespace Orvane4_4::pages

/*
 * Edits the control's profiles through a cache of entries, of which the widgets show the one
 * chosen in the profile list. A handed-over selection reads the profiles into the cache, and
 * choosing another profile fills the widgets from its entry. Handlers write an accepted edit
 * straight into the shown entry, and Apply carries the entries back to the control. Profile
 * numbers are entry indexes plus 1, so the list, the cache and the cached counts have to agree.
 * Fills run under the loading guard, because many of the widgets raise their handlers for code as
 * well.
 */
#include "pages/ProfilePage.h"

#include "Orvane4_4.h"
#include "state/ProfileClassInternal.h"
#include "pages/Pickers.h"
#include "platform/draw/PictureBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace Orvane4_4::pages {

namespace {
// The refusal text in NumSamplesText_Change spells this number out, so the two have to change
// together.
constexpr int kMaxSamples = 1000000;

// Profile 2 with the label "Flow" gives "2  Flow". The leading number keeps profiles with equal
// labels apart in the list.
QString itemText(int k, const QString& label)
{
    return QString::number(k) + QStringLiteral("  ") + label;
}
} // namespace

// Starting texts and values are set before the connections at the end, so that "100" in the sample
// field, for one, runs no check and writes no entry.
ChartPPProfile::ChartPPProfile(QWidget* parent) : PropertyPage(QStringLiteral("Profiles"), parent)
{
    ProfileCombo = new QComboBox;
    ProfileCombo->setObjectName(QStringLiteral("ProfileCombo"));
    // The items live in a string list model so that setProfileItems can replace all the texts in
    // one step.
    ProfileItems = new QStringListModel(this);
    ProfileCombo->setModel(ProfileItems);
    QTabWidget* tabs = layOutTabs(newLabel(QStringLiteral("ProfileLabel"), QStringLiteral("Profile")), ProfileCombo);

    // General: visibility, samples, label and scales.
    QWidget* general = newTab(*tabs, QStringLiteral("  General  "));
    auto* generalGrid = new QGridLayout(general);
    VisibleCheck = newCheck(QStringLiteral("VisibleCheck"), QStringLiteral("Visible"));
    NumSamplesText = new QLineEdit(QStringLiteral("100"));
    NumSamplesText->setObjectName(QStringLiteral("NumSamplesText"));
    ProfileName = new QLineEdit;
    ProfileName->setObjectName(QStringLiteral("ProfileName"));
    ProfileName->setMaxLength(100);
    generalGrid->addWidget(VisibleCheck, 0, 0, 1, 2);
    generalGrid->addWidget(newLabel(QStringLiteral("NumberOfSamplesLabel"), QStringLiteral("Number of samples")), 1, 0);
    generalGrid->addWidget(NumSamplesText, 1, 1);
    generalGrid->addWidget(newLabel(QStringLiteral("ProfileNameLabel"), QStringLiteral("Legend display label")), 2, 0);
    generalGrid->addWidget(ProfileName, 2, 1);
    QGroupBox* scales = newFrame(QStringLiteral("PlotScaleFrame"), QStringLiteral("Plot series on"));
    auto* scaleGrid = new QGridLayout(scales);
    XScaleCombo = new QComboBox;
    XScaleCombo->setObjectName(QStringLiteral("XScaleCombo"));
    YScaleCombo = new QComboBox;
    YScaleCombo->setObjectName(QStringLiteral("YScaleCombo"));
    scaleGrid->addWidget(newLabel(QStringLiteral("XScaleLabel"), QStringLiteral("X-axis")), 0, 0);
    scaleGrid->addWidget(XScaleCombo, 0, 1);
    scaleGrid->addWidget(newLabel(QStringLiteral("YScaleLabel"), QStringLiteral("Y-axis")), 1, 0);
    scaleGrid->addWidget(YScaleCombo, 1, 1);
    generalGrid->addWidget(scales, 3, 0, 1, 2);
    // The empty last row takes the spare height, which keeps the fields together at the top of the
    // tab.
    generalGrid->setRowStretch(4, 1);

    // Display: line, markers and the sample.
    QWidget* display = newTab(*tabs, QStringLiteral("  Display  "));
    auto* displayGrid = new QGridLayout(display);
    QGroupBox* line = newFrame(QStringLiteral("LineFrame"), QStringLiteral("Line"));
    auto* lineGrid = new QGridLayout(line);
    QGroupBox* markers = newFrame(QStringLiteral("MarkersFrame"), QStringLiteral("Markers"));
    auto* markerGrid = new QGridLayout(markers);
    auto* lineGroup = new QButtonGroup(this);
    auto* markGroup = new QButtonGroup(this);
    // The loop index is also the stored option value: 0 for None, 1 for Custom. The click handlers
    // below write it into the entry as it is.
    for (int i : {0, 1}) {
        const QString caption = i == 0 ? QStringLiteral("None") : QStringLiteral("Custom");
        LineOption[i] = newOption(QStringLiteral("LineOption%1").arg(i), caption);
        MarkOption[i] = newOption(QStringLiteral("MarkOption%1").arg(i), caption);
        lineGroup->addButton(LineOption[i]);
        markGroup->addButton(MarkOption[i]);
        lineGrid->addWidget(LineOption[i], 0, i);
        markerGrid->addWidget(MarkOption[i], 0, i);
    }
    LineStyleLabel = newLabel(QStringLiteral("LineStyleLabel"), QStringLiteral("Style"));
    LineStyleImageCombo = newPictureCombo(PictureList::LineStyle, QStringLiteral("LineStyleImageCombo"), nullptr);
    LineWidthLabel = newLabel(QStringLiteral("LineWidthLabel"), QStringLiteral("Width"));
    LineWidthImageCombo = newPictureCombo(PictureList::LineWidth, QStringLiteral("LineWidthImageCombo"), nullptr);
    LineColorLabel = newLabel(QStringLiteral("LineColorLabel"), QStringLiteral("Color"));
    LineColorCommand = new ColorButton(QStringLiteral("LineColorCommand"));
    lineGrid->addWidget(LineStyleLabel, 1, 0);
    lineGrid->addWidget(LineStyleImageCombo, 1, 1);
    lineGrid->addWidget(LineWidthLabel, 2, 0);
    lineGrid->addWidget(LineWidthImageCombo, 2, 1);
    lineGrid->addWidget(LineColorLabel, 3, 0);
    lineGrid->addWidget(LineColorCommand, 3, 1);
    MarkStyleLabel = newLabel(QStringLiteral("MarkStyleLabel"), QStringLiteral("Style"));
    MarkStyleImageCombo = newPictureCombo(PictureList::MarkerStyle, QStringLiteral("MarkStyleImageCombo"), nullptr);
    MarkSizeLabel = newLabel(QStringLiteral("MarkSizeLabel"), QStringLiteral("Size (pts)"));
    MarkSizeTextBox = new QLineEdit(QStringLiteral("2"));
    MarkSizeTextBox->setObjectName(QStringLiteral("MarkSizeTextBox"));
    MarkSizeTextBox->setAlignment(Qt::AlignCenter);
    MarkSizeTextBox->setMaximumWidth(40);
    MarkSizeUpDown = new QSpinBox;
    MarkSizeUpDown->setObjectName(QStringLiteral("MarkSizeUpDown"));
    // The range limits what the spin box can store as a marker size; the starting 2 matches the
    // text given to the text box above.
    MarkSizeUpDown->setRange(1, 50);
    MarkSizeUpDown->setValue(2);
    MarkForeColorLabel = newLabel(QStringLiteral("MarkForeColorLabel"), QStringLiteral("Border color"));
    MarkForeColorCommand = new ColorButton(QStringLiteral("MarkForeColorCommand"));
    MarkBackColorLabel = newLabel(QStringLiteral("MarkBackColorLabel"), QStringLiteral("Fill color"));
    MarkBackColorCommand = new ColorButton(QStringLiteral("MarkBackColorCommand"));
    auto* size = new QHBoxLayout;
    size->addWidget(MarkSizeTextBox);
    size->addWidget(MarkSizeUpDown);
    markerGrid->addWidget(MarkStyleLabel, 1, 0);
    markerGrid->addWidget(MarkStyleImageCombo, 1, 1);
    markerGrid->addWidget(MarkSizeLabel, 2, 0);
    markerGrid->addLayout(size, 2, 1);
    markerGrid->addWidget(MarkForeColorLabel, 3, 0);
    markerGrid->addWidget(MarkForeColorCommand, 3, 1);
    markerGrid->addWidget(MarkBackColorLabel, 4, 0);
    markerGrid->addWidget(MarkBackColorCommand, 4, 1);
    QGroupBox* sample = newFrame(QStringLiteral("SampleFrame"), QStringLiteral("Sample"));
    QWidget* holder = nullptr;
    SamplePicture = newSamplePicture(169, 25, QStringLiteral("SamplePicture"), holder);
    (new QVBoxLayout(sample))->addWidget(holder);
    displayGrid->addWidget(line, 0, 0);
    displayGrid->addWidget(markers, 0, 1);
    displayGrid->addWidget(sample, 1, 0, 1, 2);

    // Handlers: each writes its field of the shown profile's entry.
    const auto edit = [this](bool redraw, auto write) {
        // The handler holds its own copies of the flag and the write function, since it outlives
        // the constructor's locals.
        return [this, redraw, write] { writeCurrent(redraw, write); };
    };
    // When this runs, current() already gives the newly chosen entry. Nothing has to be saved
    // first, because edits went into the former entry as they were made.
    connect(ProfileCombo, &QComboBox::currentIndexChanged, this, [this] { loadEntry(); });
    connect(VisibleCheck, &QCheckBox::toggled, this, edit(false, [this](ProfileCacheEntry& e) { e.Visible = VisibleCheck->isChecked(); }));
    // The handlers below capture the loop's names by init-capture: clang before 16
    // cannot capture a structured binding itself.
    for (auto [combo, field] : {std::pair{YScaleCombo, &ProfileCacheEntry::YScale}, std::pair{XScaleCombo, &ProfileCacheEntry::XScale}})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, field = field](int index) {
            // An index of -1 means that no scale is chosen and must not be stored. Otherwise the
            // position from 0 gives the scale from 1: index 2 stores scale 3.
            if (index >= 0)
                writeCurrent(false, [&](ProfileCacheEntry& e) { e.*field = short(index + 1); });
        });
    connect(ProfileName, &QLineEdit::textChanged, this, [this] { ProfileName_Change(); });
    connect(NumSamplesText, &QLineEdit::textChanged, this, [this] { NumSamplesText_Change(); });
    for (int i : {0, 1}) {
        // setChecked does not raise clicked, so this enables the group for a user's choice, while
        // showEntry does it for a loaded entry.
        connect(LineOption[i], &QRadioButton::clicked, this, edit(true, [this, i](ProfileCacheEntry& e) {
            e.LineOption = short(i);
            showLineGroup(i == 1);
        }));
        connect(MarkOption[i], &QRadioButton::clicked, this, edit(true, [this, i](ProfileCacheEntry& e) {
            e.MarkerOption = short(i);
            showMarkerGroup(i == 1);
        }));
    }
    for (auto [combo, field] : {std::pair{LineStyleImageCombo, &ProfileCacheEntry::LineStyle},
                                std::pair{LineWidthImageCombo, &ProfileCacheEntry::LineWidth},
                                std::pair{MarkStyleImageCombo, &ProfileCacheEntry::MarkerStyle}})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo = combo, field = field] {
            // An empty choice gives 0, which is no valid item value and is kept out of the entry.
            if (const int v = pictureValue(*combo); v >= 1)
                writeCurrent(true, [&](ProfileCacheEntry& e) { e.*field = short(v); });
        });
    connect(MarkSizeUpDown, &QSpinBox::valueChanged, this, edit(true, [this](ProfileCacheEntry& e) {
        // The entry takes its size from the text box, so the text has to be set before it is read
        // on the next line.
        MarkSizeTextBox->setText(QString::number(MarkSizeUpDown->value()));
        e.MarkerSize = MarkSizeTextBox->text().toShort();
    }));
    for (auto [button, field] : {std::pair{LineColorCommand, &ProfileCacheEntry::LineColor},
                                 std::pair{MarkForeColorCommand, &ProfileCacheEntry::MarkerBordercolor},
                                 std::pair{MarkBackColorCommand, &ProfileCacheEntry::MarkerFillcolor}})
        connect(button, &QPushButton::clicked, this, [this, button = button, field = field] {
            // Asking for the entry first keeps the dialog from opening when there is nothing to
            // edit. writeCurrent looks the entry up again after the dialog has closed, so no
            // pointer is held while it is open.
            if (current() && button->pick())
                writeCurrent(true, [&](ProfileCacheEntry& e) { e.*field = button->faceColor(); });
        });
}

// The write comes first because the sample is drawn from the entry, not from the widgets. A write
// function should touch only its own field: while showEntry fills the widgets, those not yet
// reached still show the former profile, and their values must not get into the new entry. Without
// an entry nothing is written and the page is not marked.
void ChartPPProfile::writeCurrent(bool redraw, const std::function<void(ProfileCacheEntry&)>& write)
{
    ProfileCacheEntry* e = current();
    if (!e)
        return;
    write(*e);
    markChanged();
    if (redraw)
        DrawProfileSample();
}

// The result points into ProfileCache and may be invalid once the vector grows, so use it at once
// and do not store it. It is null when the list has no choice or the choice lies beyond the cache.
ChartPPProfile::ProfileCacheEntry* ChartPPProfile::current()
{
    const int i = ProfileCombo->currentIndex();
    if (i < 0 || i >= int(ProfileCache.size()))
        return nullptr;
    return &ProfileCache[std::size_t(i)];
}

void ChartPPProfile::setProfileItems(const QStringList& labels)
{
    // Replaces every item text at once, keeping the chosen item and raising nothing.
    const int chosen = ProfileCombo->currentIndex();
    // The blocker silences the combo box only; the model still tells it about the new rows. That
    // reset can move the choice, which is why the index is read beforehand.
    const QSignalBlocker quiet(ProfileCombo);
    ProfileItems->setStringList(labels);
    // A choice beyond the new labels falls back to the first item: index 4 with 3 labels becomes
    // 0. loadEntry does not run for this, so a caller that may move the choice has to fill the
    // widgets itself.
    ProfileCombo->setCurrentIndex(chosen >= 0 && chosen < labels.size() ? chosen : 0);
}

// Sets up one profile and one scale per axis, so that the lists, the cache and the counts agree
// before a control is read.
void ChartPPProfile::PropertyPage_Initialize()
{
    const LoadingGuard loading(*this);
    // Entries at their defaults; the cache grows with the largest number of profiles
    // read, and entries beyond the current number keep their last values.
    ProfileCache.assign(1, ProfileCacheEntry{});
    {
        const QSignalBlocker quiet(ProfileCombo);
        ProfileItems->setStringList({itemText(1, QStringLiteral("Profile 1"))});
        ProfileCombo->setCurrentIndex(0);
    }
    CachedNumProfiles = 1;
    // setChecked raises no click, hence the explicit calls below that enable both groups.
    LineOption[1]->setChecked(true);
    MarkOption[1]->setChecked(true);
    showLineGroup(true);
    showMarkerGroup(true);
    LineStyleImageCombo->setCurrentIndex(0);
    LineWidthImageCombo->setCurrentIndex(0);
    MarkStyleImageCombo->setCurrentIndex(0);
    for (ColorButton* button : {LineColorCommand, MarkForeColorCommand, MarkBackColorCommand})
        button->CustomColors.fill(0);
    for (QComboBox* list : {YScaleCombo, XScaleCombo}) {
        // Adding an item to an empty combo box selects it; without the blocker the handler would
        // write that choice into the entry.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(QStringLiteral("1"));
        list->setCurrentIndex(0);
    }
    // The counts must match the single item just added to each list, since resizeScaleList works
    // from the difference.
    CachedNumYScales = 1;
    CachedNumXScales = 1;
    DrawProfileSample();
}

// Reads the profiles anew, so edits in the cache that were not applied give way to the control's
// values.
void ChartPPProfile::PropertyPage_SelectionChanged()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    {
        const LoadingGuard loading(*this);
        // The lower bound of 1 leaves an entry to show even when the control reports no profiles.
        const int n = std::clamp<int>(ctl->NumProfiles(), 1, kMaxProfiles);
        if (ProfileCache.size() < std::size_t(n))
            ProfileCache.resize(std::size_t(n));
        QStringList labels;
        labels.reserve(n);
        for (int k = 1; k <= n; ++k) {
            const std::shared_ptr<ProfileClass> p = ctl->Profile(short(k));
            ProfileCacheEntry& e = ProfileCache[std::size_t(k - 1)];
            // When the control returns no object for a number, the entry keeps its earlier values.
            if (p) {
                e.Visible = p->Visible();
                e.YScale = p->YScale();
                e.XScale = p->XScale();
                e.Label = p->Label();
                e.NumSamples = p->NumSamples();
                e.LineOption = short(p->LineOption());
                e.LineStyle = short(p->LineStyle());
                e.LineWidth = short(p->LineWidth());
                e.LineColor = p->LineColor();
                e.MarkerOption = short(p->MarkerOption());
                e.MarkerStyle = short(p->MarkerStyle());
                e.MarkerSize = p->MarkerSize();
                e.MarkerFillcolor = p->MarkerFillcolor();
                e.MarkerBordercolor = p->MarkerBordercolor();
            }
            labels.append(itemText(k, e.Label));
        }
        // A new number of profiles shows the first one. The list is rebuilt without
        // loading the entry it showed before the re-read: that one may be stale.
        if (n != CachedNumProfiles) {
            const QSignalBlocker quiet(ProfileCombo);
            ProfileCombo->setCurrentIndex(0);
        }
        // With an unchanged number of profiles the choice is kept, so the user stays on the same
        // profile.
        setProfileItems(labels);
        // Stored before the scale lists are resized, because resizeScaleList checks this many
        // entries: going from 2 profiles to 6, it would otherwise pass over entries 3 to 6.
        CachedNumProfiles = short(n);
        resizeScaleList(*YScaleCombo, CachedNumYScales, ctl->NumYScales(), &ProfileCacheEntry::YScale);
        resizeScaleList(*XScaleCombo, CachedNumXScales, ctl->NumXScales(), &ProfileCacheEntry::XScale);
        // The scale lists must have their new length by now: choosing an index that a list does
        // not have would clear its choice.
        if (const ProfileCacheEntry* e = current())
            showEntry(ProfileCacheEntry(*e));
    }
    DrawProfileSample();
}

// Adjusts one scale list by the difference from the cached count; the member pointer selects the
// axis. From 2 to 4 it adds "3" and "4". From 4 to 2 it removes "4" and "3", and entries on scale
// 3 or 4 go back to scale 1. After a change the list stands on its first item, so the caller has
// to show the entry again.
void ChartPPProfile::resizeScaleList(QComboBox& list, short& cached, int count, short ProfileCacheEntry::*field)
{
    if (count == cached)
        return;
    // Unblocked, choosing the first item would write scale 1 into the shown entry.
    const QSignalBlocker quiet(list);
    list.setCurrentIndex(0);
    for (int k = cached + 1; k <= count; ++k)
        list.addItem(QString::number(k));
    while (list.count() > count)
        list.removeItem(list.count() - 1);
    if (count < cached)
        for (int i = 0; i < CachedNumProfiles; ++i)
            if (ProfileCache[std::size_t(i)].*field > count)
                ProfileCache[std::size_t(i)].*field = 1;
    cached = short(count);
}

void ChartPPProfile::loadEntry()
{
    if (const ProfileCacheEntry* e = current()) {
        const LoadingGuard loading(*this);
        // A copy: the handlers the widgets raise write back into the entry.
        showEntry(ProfileCacheEntry(*e));
    }
    // Drawn without an entry too, which clears the sample.
    DrawProfileSample();
}

void ChartPPProfile::showEntry(const ProfileCacheEntry& e)
{
    VisibleCheck->setChecked(e.Visible);
    // Scales count from 1 and list positions from 0.
    YScaleCombo->setCurrentIndex(e.YScale - 1);
    XScaleCombo->setCurrentIndex(e.XScale - 1);
    ProfileName->setText(e.Label);
    NumSamplesText->setText(QString::number(e.NumSamples));
    // A value without a picture leaves the combo box unchanged and raises nothing, so the entry's
    // own value is not overwritten.
    showPictureValue(*LineStyleImageCombo, e.LineStyle);
    showPictureValue(*LineWidthImageCombo, e.LineWidth);
    LineColorCommand->setFaceColor(e.LineColor);
    LineOption[0]->setChecked(e.LineOption == 0);
    // A nonzero option is shown as Custom.
    LineOption[1]->setChecked(e.LineOption != 0);
    showLineGroup(e.LineOption != 0);
    showPictureValue(*MarkStyleImageCombo, e.MarkerStyle);
    MarkSizeUpDown->setValue(e.MarkerSize);
    // Set separately, because the spin box raises its handler only when its value really changes.
    MarkSizeTextBox->setText(QString::number(e.MarkerSize));
    MarkForeColorCommand->setFaceColor(e.MarkerBordercolor);
    MarkBackColorCommand->setFaceColor(e.MarkerFillcolor);
    MarkOption[0]->setChecked(e.MarkerOption == 0);
    MarkOption[1]->setChecked(e.MarkerOption != 0);
    showMarkerGroup(e.MarkerOption != 0);
}

void ChartPPProfile::showLineGroup(bool custom)
{
    // The None and Custom buttons are left out of the list, so Custom can still be chosen while
    // the rest is disabled.
    setEnabledAll({LineStyleLabel, LineWidthLabel, LineColorLabel, LineStyleImageCombo, LineWidthImageCombo, LineColorCommand}, custom);
}

void ChartPPProfile::showMarkerGroup(bool custom)
{
    setEnabledAll({MarkStyleLabel, MarkSizeLabel, MarkForeColorLabel, MarkBackColorLabel, MarkStyleImageCombo, MarkSizeTextBox,
                   MarkSizeUpDown, MarkForeColorCommand, MarkBackColorCommand},
                  custom);
}

// Runs on each change of the text, so every step of typing is checked and, if valid, stored.
// Deleting "100" from the end stores 10, then 1, and refuses the empty text, which leaves 1 in the
// entry.
void ChartPPProfile::NumSamplesText_Change()
{
    int value = 0;
    QString message;
    // The first character decides before the others are looked at: "05" is reported as zero, "12a"
    // as not numerical, and "1000001" as above the limit.
    switch (checkCountText(NumSamplesText->text(), kMaxSamples, value)) {
    case CountText::Empty:
        message = QStringLiteral("Number of Samples cannot be empty.");
        break;
    case CountText::Zero:
        message = QStringLiteral("Invalid input.  Number of Samples cannot be zero.");
        break;
    case CountText::NotDigits:
        message = QStringLiteral("Invalid input.  Number of Samples field requires a numerical value greater than zero.");
        break;
    case CountText::AboveLimit:
        message = QStringLiteral("Invalid input.  Number of Samples cannot exceed maximum of 1,000,000.");
        break;
    case CountText::Valid:
        break;
    }
    // A refused text is not stored and leaves other edits waiting.
    if (!message.isEmpty()) {
        reject(NumSamplesText, message);
        return;
    }
    // Reached only with a valid text, so the starting 0 of value cannot get into the entry.
    if (ProfileCacheEntry* e = current()) {
        e->NumSamples = value;
        markChanged();
    }
}

void ChartPPProfile::ProfileName_Change()
{
    const QString text = ProfileName->text();
    if (text.isEmpty()) {
        reject(ProfileName, QStringLiteral("Label cannot be empty."));
        return;
    }
    if (ProfileCacheEntry* e = current()) {
        // Only the entry takes the new label here; the text in the profile list follows with the
        // next Apply or selection handover.
        e->Label = text;
        markChanged();
    }
}

void ChartPPProfile::PropertyPage_ApplyChanges()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    // One object serves all the profiles, so each pass of the loop must set every field: one left
    // out would carry over the value of the profile before.
    auto p = std::make_shared<ProfileClass>();
    ProfileClass::Internal::Class_SetYScaleUB(*p, CachedNumYScales);
    ProfileClass::Internal::Class_SetXScaleUB(*p, CachedNumXScales);
    // Profiles and scales another page took away in the same Apply are not written:
    // the control would refuse and report each of them.
    const int n = std::min<int>(CachedNumProfiles, ctl->NumProfiles());
    const short numY = ctl->NumYScales(), numX = ctl->NumXScales();
    // Entries are written whether edited or not, since no record is kept of which ones changed.
    for (int i = 0; i < n; ++i) {
        const ProfileCacheEntry& e = ProfileCache[std::size_t(i)];
        p->setVisible(e.Visible);
        // A scale the control no longer has goes out as 1: with 2 scales left, an entry on scale 3
        // is written as scale 1, while the entry itself keeps 3.
        p->setYScale(e.YScale <= numY ? e.YScale : short(1));
        p->setXScale(e.XScale <= numX ? e.XScale : short(1));
        p->setLabel(e.Label);
        p->setNumSamples(e.NumSamples);
        p->setLineOption(e.LineOption);
        p->setLineStyle(e.LineStyle);
        p->setLineWidth(e.LineWidth);
        p->setLineColor(e.LineColor);
        p->setMarkerOption(e.MarkerOption);
        p->setMarkerStyle(e.MarkerStyle);
        p->setMarkerSize(e.MarkerSize);
        p->setMarkerBordercolor(e.MarkerBordercolor);
        p->setMarkerFillcolor(e.MarkerFillcolor);
        ctl->setProfile(short(i + 1), p);
    }
    // The redraw is asked for once, after the last profile is written.
    refreshControl(*ctl);

    // Labels are read back from the control, so the list shows what it holds after the write.
    // Items above n keep their texts.
    QStringList labels = ProfileItems->stringList();
    for (int k = 1; k <= n && k <= labels.size(); ++k)
        if (const std::shared_ptr<ProfileClass> own = ctl->Profile(short(k)))
            labels[k - 1] = itemText(k, own->Label());
    setProfileItems(labels);
}

void ChartPPProfile::DrawProfileSample()
{
    // A preview that cannot be drawn keeps what it shows; the page goes on.
    try {
        platform::PictureBox& pic = *SamplePicture;
        pic.setScaleMode(platform::PictureBox::Pixels);
        pic.setAutoRedraw(true);
        pic.Cls();
        if (const ProfileCacheEntry* e = current()) {
            // The centre is rounded down to whole pixels: a picture of 169 x 25 gives (84, 12).
            const int cx = int(std::floor(std::round(pic.ScaleWidth()) / 2));
            const int cy = int(std::floor(std::round(pic.ScaleHeight()) / 2));
            // The line is drawn before the marker, which then covers its middle. The marker's half
            // side stops at 12: around row 12 of a picture 25 pixels high it spans rows 0 to 24,
            // the full height. With both options at 0 the picture stays cleared.
            if (e->LineOption == 1)
                drawLineSample(pic, e->LineStyle, e->LineWidth, e->LineColor);
            // The marker keeps the pen style the line (or an earlier preview) left.
            if (e->MarkerOption == 1)
                drawMarkerSample(pic, e->MarkerStyle, std::min<int>(e->MarkerSize, 12), cx, cy, e->MarkerBordercolor, e->MarkerFillcolor);
        }
        pic.setAutoRedraw(false);
    } catch (...) {
    }
}

} // namespace Orvane4_4::pages

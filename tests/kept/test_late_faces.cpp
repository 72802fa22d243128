// A face the host adds after a chart named it: the chart's next Refresh measures and
// draws its text in that face, as a chart made after the face was added does. A face
// the host removes, or a substitution it makes, after a chart or a label measured
// text: what is measured next is measured in the face found then. A chart that loses
// its face draws as in a process where the face was never added, whichever changes of
// the font database its fonts lived through.

#include "Pictures.h"
#include "ScreenScale.h"
#include "platform/draw/Label.h"
#include "render/RenderFixture.h"

#include <QByteArray>
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/PictureBox.h"
#include "support/AsUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

#include <memory>

namespace late_faces {

using LateFaces = rendertest::RenderTest;

// Faces installed nowhere: Liberation Mono and Liberation Sans read from the system's
// fonts with their families renamed (to names of the same length, in both encodings of
// the name table).
constexpr char kFamily[] = "Late Added Mono";
constexpr char kOtherFamily[] = "Late Added Sans";

QByteArray renamedFace(const char* file = "LiberationMono-Regular.ttf", const char* from = "Liberation Mono",
                       const char* to = kFamily)
{
    QDirIterator files(QStringLiteral("/usr/share/fonts"), {QString::fromLatin1(file)}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return {};
    QFile found(files.next());
    if (!found.open(QIODevice::ReadOnly))
        return {};
    QByteArray face = found.readAll();
    const QString original = QString::fromLatin1(from), renamed = QString::fromLatin1(to);
    if (original.size() != renamed.size())
        return {};
    const auto utf16be = [](const QString& s) {
        QByteArray out;
        for (const QChar c : s)
            out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return out;
    };
    face.replace(original.toLatin1(), renamed.toLatin1());
    face.replace(utf16be(original), utf16be(renamed));
    return face;
}

// Every font of the first X and Y scales in `family`.
void nameScaleFonts(Orvane4_4::Orvane4Ctl& ctl, const QString& family)
{
    for (const auto& scale : {ctl.XScale(1), ctl.YScale(1)}) {
        scale->LabelFont()->setName(family);
        scale->LabelVerticalFont()->setName(family);
        scale->TicksFont()->setName(family);
    }
}

void name(Orvane4_4::Orvane4Ctl& ctl, const QString& family = QString::fromLatin1(kFamily))
{
    ctl.resize(600, 400);
    ctl.setTitle(QStringLiteral("A late face 0123456789"));
    ctl.TitleFont()->setName(family);
    ctl.XScale(1)->LabelFont()->setName(family);
}

TEST_F(LateFaces, AFaceAddedAfterTheChartNamedItIsMeasuredAndDrawn)
{
    const QByteArray face = renamedFace();
    ASSERT_FALSE(face.isEmpty()) << "Liberation Mono is not installed";
    ASSERT_FALSE(QFontDatabase::families().contains(QString::fromLatin1(kFamily)));

    name(*ctl);
    ctl->Refresh();
    const QImage before = ctl->grab().toImage();

    const int id = QFontDatabase::addApplicationFontFromData(face);
    ASSERT_GE(id, 0);
    struct Remove {
        int id;
        ~Remove() { QFontDatabase::removeApplicationFont(id); }
    } remove{id};
    ASSERT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(kFamily)));

    ctl->Refresh();
    const QImage after = ctl->grab().toImage();

    Orvane4_4::Orvane4Ctl fresh(nullptr, &container);
    name(fresh);
    fresh.Refresh();
    const QImage expected = fresh.grab().toImage();
    EXPECT_NE(before, expected) << "the face added should not look like the one served before";
    EXPECT_EQ(after, expected);
    kept_test::againAtScaleTwo();
}

// A label sized to its text in a face the host removes afterwards takes the size of
// its text in the face that serves it then, as a label made after the removal does.
TEST_F(LateFaces, ALabelSizedInAFaceThatGoesTakesItsSubstitutesSize)
{
    const QByteArray face = renamedFace();
    ASSERT_FALSE(face.isEmpty()) << "Liberation Mono is not installed";
    const auto made = [] {
        auto label = std::make_unique<platform::Label>();
        label->setAutoSize(true);
        label->setFontName(QString::fromLatin1(kFamily));
        label->setCaption(QStringLiteral("A caption in a face that goes Wj"));
        return label;
    };
    const QSize neverAdded = made()->size();

    const int id = QFontDatabase::addApplicationFontFromData(face);
    ASSERT_GE(id, 0);
    const std::unique_ptr<platform::Label> label = made();
    EXPECT_NE(label->size(), neverAdded) << "the face added should not measure as the one served before";

    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    EXPECT_EQ(label->size(), neverAdded) << "the label sized in the face";
    EXPECT_EQ(made()->size(), neverAdded) << "a label made after the removal";
}

TEST_F(LateFaces, ASubstitutionMadeAfterTheChartDrewServesItsFace)
{
    const QString unserved = QStringLiteral("Late Substituted Face");
    const QString substitute = QStringLiteral("Liberation Serif");
    ASSERT_TRUE(QFontDatabase::families().contains(substitute)) << "Liberation Serif is not installed";
    ASSERT_FALSE(QFontDatabase::families().contains(unserved));

    name(*ctl, unserved);
    ctl->Refresh();
    const QImage before = ctl->grab().toImage();

    QFont::insertSubstitution(unserved, substitute);
    struct Remove {
        QString family;
        ~Remove() { QFont::removeSubstitutions(family); }
    } remove{unserved};
    ctl->Refresh();
    const QImage after = ctl->grab().toImage();

    Orvane4_4::Orvane4Ctl fresh(nullptr, &container);
    name(fresh, unserved);
    fresh.Refresh();
    // The face the substitute serves, named directly.
    Orvane4_4::Orvane4Ctl direct(nullptr, &container);
    name(direct, substitute);
    direct.Refresh();
    const QImage expected = direct.grab().toImage();
    EXPECT_NE(before, expected) << "the substitute should not look like the face served before";
    EXPECT_EQ(after, expected) << "the chart that drew before the substitution";
    EXPECT_EQ(fresh.grab().toImage(), expected) << "a chart made after the substitution";
    kept_test::againAtScaleTwo();
}

// Qt finds a font's face again after a change of the font database only for the fonts
// its cache holds then. A surface whose font found its substitute before the face was
// added, and the face while it was there, measures in the substitute once the face
// goes, and so does a surface made after that: with its own font, and with a font
// selected into its device context, each of its own size so that neither finds what
// the other left in Qt's font caches.
struct HeldFont {
    const char* name;
    void (*hold)(platform::PictureBox&);
};
const HeldFont kHeldFonts[] = {
    {"its own font",
     [](platform::PictureBox& surface) {
         surface.setFontName(QString::fromLatin1(kFamily));
         surface.setFontSize(14);
     }},
    {"a selected font",
     [](platform::PictureBox& surface) {
         platform::LogFont font;
         font.height = -23;
         font.faceName = QString::fromLatin1(kFamily);
         platform::SelectObject(surface.hDC(), platform::CreateFontIndirect(font));
     }},
};

TEST_F(LateFaces, ASurfaceThatMeasuredBeforeAndWhileItsFaceWasThereMeasuresItsSubstituteAfter)
{
    const QByteArray face = renamedFace();
    ASSERT_FALSE(face.isEmpty()) << "Liberation Mono is not installed";
    const QString text = QStringLiteral("A title in a face that goes Wj");
    for (const HeldFont& held : kHeldFonts) {
        SCOPED_TRACE(held.name);
        const auto made = [&] {
            auto surface = std::make_unique<platform::PictureBox>();
            held.hold(*surface);
            return surface;
        };
        const std::unique_ptr<platform::PictureBox> surface = made();
        const double neverAdded = surface->TextWidth(text);

        const int id = QFontDatabase::addApplicationFontFromData(face);
        ASSERT_GE(id, 0);
        EXPECT_NE(surface->TextWidth(text), neverAdded) << "the face added should not measure as its substitute";

        ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
        EXPECT_EQ(surface->TextWidth(text), neverAdded) << "the surface that measured before and while the face was there";
        EXPECT_EQ(made()->TextWidth(text), neverAdded) << "a surface made after the removal";
    }
}

// A chart that loses its face draws, on the screen and in its captures, as it draws in
// a process where the face was never added: redrawn, with a new title, after a change
// of the palette, and a chart made after the removal. Each process is a child of this
// program, one per scale, history and whether the face is added; the parent compares
// their pictures.
namespace chart_that_loses_its_face {

// How the chart comes to hold fonts that found their faces before an earlier change of
// the font database: it drew before the face was added, or another face was added
// after it first drew in the face.
struct History {
    const char* name;
    bool drawnBeforeAdded;
    bool otherFaceAddedSince;
};
const History kHistories[] = {{"drawn-before-added", true, false}, {"other-face-added-since", false, true}};
const char* const kScales[] = {"1", "1.5", "2"};
// Drawn while the face is there; then after its removal.
constexpr char kWhileAdded[] = "while-added";
const char* const kAfterRemoval[] = {"redrawn", "retitled", "new-chart", "palette-changed"};
const char* const kViews[] = {"screen", "capture"};

constexpr char kFolderVariable[] = "LATE_FACES_FOLDER";
constexpr char kHistoryVariable[] = "LATE_FACES_HISTORY";
constexpr char kAddedVariable[] = "LATE_FACES_ADDED";

// The title, caption, Y captions, ticks and legend, every font of the chart in the face;
// the titles end in wide letters, where a width measured in another face shows.
void dress(Orvane4_4::Orvane4Ctl& ctl)
{
    const QString family = QString::fromLatin1(kFamily);
    ctl.resize(600, 400);
    ctl.setTitle(QStringLiteral("A title in a face that goes, measured once Wj"));
    ctl.TitleFont()->setName(family);
    ctl.TitleFont()->setSize(14);
    ctl.XScale(1)->setLabel(QStringLiteral("Seconds Wj"));
    ctl.YScale(1)->setLabel(QStringLiteral("Amps Wj"));
    ctl.YScale(1)->setLabelVertical(QStringLiteral("Volts Wj"));
    nameScaleFonts(ctl, family);
    ctl.Legend()->setVisible(true);
    ctl.Profile(1)->setDisplayInLegend(true);
}

QString fileOf(const QString& folder, const char* shot, const char* view)
{
    return QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(shot), QLatin1String(view)));
}

// The child: the chart's history with the face added and removed, or without it.
void drawHistory(rendertest::ModeContainer& container, const QString& folder, const History& history, bool added)
{
    const auto save = [&](Orvane4_4::Orvane4Ctl& ctl, const char* shot) {
        ctl.Refresh();
        ctl.show();
        QCoreApplication::processEvents();
        QImage screen = ctl.grab().toImage(), capture = ctl.Image();
        screen.setDevicePixelRatio(1); // the files keep the device pixels
        capture.setDevicePixelRatio(1);
        ASSERT_TRUE(screen.save(fileOf(folder, shot, "screen")));
        ASSERT_TRUE(capture.save(fileOf(folder, shot, "capture")));
    };
    const auto add = [](const QByteArray& face) {
        const int id = QFontDatabase::addApplicationFontFromData(face);
        EXPECT_GE(id, 0);
        return id;
    };
    Orvane4_4::Orvane4Ctl chart(nullptr, &container);
    dress(chart);
    if (history.drawnBeforeAdded)
        save(chart, "before");
    const int id = added ? add(renamedFace()) : -1;
    if (history.otherFaceAddedSince) {
        save(chart, "before");
        add(renamedFace("LiberationSans-Regular.ttf", "Liberation Sans", kOtherFamily));
    }
    save(chart, kWhileAdded);
    if (added) {
        ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    }
    save(chart, "redrawn");
    chart.setTitle(QStringLiteral("Another title after the face went Wj"));
    save(chart, "retitled");
    {
        Orvane4_4::Orvane4Ctl made(nullptr, &container);
        dress(made);
        made.setTitle(chart.Title());
        save(made, "new-chart");
    }
    // A palette that shows nothing of itself in the chart, which moves the kept epoch.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(palette);
    save(chart, "palette-changed");
}

} // namespace chart_that_loses_its_face

TEST_F(LateFaces, AChartThatLosesItsFaceDrawsAsWhereItWasNeverAdded)
{
    using namespace chart_that_loses_its_face;
    if (testsupport::inRerunChild()) {
        for (const History& history : kHistories)
            if (qEnvironmentVariable(kHistoryVariable) == QLatin1String(history.name))
                drawHistory(container, qEnvironmentVariable(kFolderVariable), history,
                            qEnvironmentVariable(kAddedVariable) == QLatin1String("1"));
        return;
    }
    ASSERT_FALSE(renamedFace().isEmpty()) << "Liberation Mono is not installed";
    ASSERT_FALSE(renamedFace("LiberationSans-Regular.ttf", "Liberation Sans", kOtherFamily).isEmpty())
        << "Liberation Sans is not installed";
    for (const char* scale : kScales) {
        for (const History& history : kHistories) {
            QTemporaryDir added, never;
            ASSERT_TRUE(added.isValid() && never.isValid());
            for (const auto& [folder, flag] : {std::pair{&added, "1"}, std::pair{&never, "0"}}) {
                const testsupport::UserRunResult run = testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", scale},
                                                                                          {kFolderVariable, folder->path().toStdString()},
                                                                                          {kHistoryVariable, history.name},
                                                                                          {kAddedVariable, flag}});
                ASSERT_TRUE(run.started) << run.output;
                ASSERT_EQ(run.exitCode, 0) << history.name << " at scale " << scale << ": " << run.output;
            }
            const auto compared = [&](const char* shot, const char* view) {
                return kept_test::differing(QImage(fileOf(added.path(), shot, view)), QImage(fileOf(never.path(), shot, view)));
            };
            for (const char* view : kViews) {
                SCOPED_TRACE(QStringLiteral("%1 at scale %2, %3").arg(QLatin1String(history.name), QLatin1String(scale), QLatin1String(view)).toStdString());
                EXPECT_GT(compared(kWhileAdded, view), 0) << "the face added should not look like its substitute";
                for (const char* shot : kAfterRemoval)
                    EXPECT_EQ(compared(shot, view), 0) << shot << ": pixels that differ from a process where the face was never added";
            }
        }
    }
}

// A chart that drew before a change of the fonts served and is refreshed after it
// draws as a chart made after the change, with every font of the chart in the face
// concerned: its legend (labels and line-and-marker samples) and, in crosshair mode,
// the value boxes of the crosshairs.
namespace refreshed_after_a_font_change {

constexpr char kSubstituted[] = "Late Substituted Face";

struct Change {
    const char* name;
    const char* family; // the family the chart's fonts name
    // What stands before the chart is made; then the change, after which the fresh
    // chart is made. Each returns false where it could not be made.
    bool (*before)(int& id);
    bool (*change)(int& id);
    void (*undo)(int id);
};

bool addFace(int& id)
{
    id = QFontDatabase::addApplicationFontFromData(renamedFace());
    return id >= 0;
}
bool nothing(int&)
{
    return true;
}
bool removeFace(int& id)
{
    const bool removed = QFontDatabase::removeApplicationFont(id);
    id = -1;
    return removed;
}
bool substitute(int&)
{
    QFont::insertSubstitution(QString::fromLatin1(kSubstituted), QStringLiteral("Liberation Serif"));
    return true;
}

const Change kChanges[] = {
    {"a face added", kFamily, nothing, addFace, [](int id) { QFontDatabase::removeApplicationFont(id); }},
    {"a face removed", kFamily, addFace, removeFace, [](int id) { QFontDatabase::removeApplicationFont(id); }},
    {"a substitution inserted", kSubstituted, nothing, substitute,
     [](int) { QFont::removeSubstitutions(QString::fromLatin1(kSubstituted)); }},
};

void dress(Orvane4_4::Orvane4Ctl& ctl, const QString& family)
{
    ctl.resize(600, 400);
    ctl.setTitle(QStringLiteral("A title in the face concerned Wj"));
    ctl.TitleFont()->setName(family);
    ctl.XScale(1)->setLabel(QStringLiteral("Seconds Wj"));
    ctl.YScale(1)->setLabel(QStringLiteral("Amps Wj"));
    nameScaleFonts(ctl, family);
    ctl.YScale(1)->TicksFont()->setSize(14); // the crosshair's Y value box is as high as its text
    ctl.setNumProfiles(2);
    for (short p = 1; p <= 2; ++p) {
        const auto prof = ctl.Profile(p);
        prof->setLineOption(Orvane4_4::loCustom);
        prof->setMarkerOption(Orvane4_4::loCustom);
        prof->setMarkerStyle(short(p + 1)); // square, diamond
        prof->setMarkerSize(5);
        prof->setMarkerFillcolor(0x00C000);
        prof->setDisplayInLegend(true);
    }
    ctl.Legend()->setVisible(true);
    ctl.Legend()->setBorderVisible(true);
    ctl.CrossHairs()->setYCoordInLegend(true);
    ctl.Refresh();
    ctl.SetCrosshairs(true);
}

} // namespace refreshed_after_a_font_change

TEST_F(LateFaces, AChartRefreshedAfterAFontChangeDrawsAsOneMadeAfterIt)
{
    using namespace refreshed_after_a_font_change;
    ASSERT_FALSE(renamedFace().isEmpty()) << "Liberation Mono is not installed";
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        const QString family = QString::fromLatin1(change.family);
        int id = -1;
        ASSERT_TRUE(change.before(id));
        Orvane4_4::Orvane4Ctl chart(nullptr, &container);
        dress(chart, family);
        chart.show();
        QCoreApplication::processEvents();
        const QImage before = chart.grab().toImage();

        ASSERT_TRUE(change.change(id));
        chart.Refresh();
        QCoreApplication::processEvents();
        const QImage after = chart.grab().toImage();

        // Made after the change.
        Orvane4_4::Orvane4Ctl fresh(nullptr, &container);
        dress(fresh, family);
        fresh.show();
        QCoreApplication::processEvents();
        const QImage expected = fresh.grab().toImage();
        change.undo(id);
        EXPECT_GT(kept_test::differing(before, expected), 0) << "the change should show in the chart";
        EXPECT_EQ(kept_test::differing(after, expected), 0) << "pixels that differ from a chart made after the change";
    }
    kept_test::againAtScaleTwo();
}

} // namespace late_faces

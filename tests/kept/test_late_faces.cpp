// A face the host adds after a chart named it: the chart's next Refresh measures and
// draws its text in that face, as a chart made after the face was added does. A face
// the host removes, or a substitution it makes, after a chart or a label measured
// text: what is measured next is measured in the face found then.

#include "ScreenScale.h"
#include "platform/draw/Label.h"
#include "render/RenderFixture.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>

#include <memory>

namespace late_faces {

using LateFaces = rendertest::RenderTest;

// A face installed nowhere: Liberation Mono read from the system's fonts with its
// family renamed (to a name of the same length, in both encodings of the name table).
constexpr char kFamily[] = "Late Added Mono";

QByteArray renamedFace()
{
    QDirIterator files(QStringLiteral("/usr/share/fonts"), {QStringLiteral("LiberationMono-Regular.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    if (!files.hasNext())
        return {};
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray face = file.readAll();
    const QString from = QStringLiteral("Liberation Mono"), to = QString::fromLatin1(kFamily);
    static_assert(sizeof(kFamily) - 1 == 15);
    const auto utf16be = [](const QString& s) {
        QByteArray out;
        for (const QChar c : s)
            out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return out;
    };
    face.replace(from.toLatin1(), to.toLatin1());
    face.replace(utf16be(from), utf16be(to));
    return face;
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

} // namespace late_faces

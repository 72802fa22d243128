// A face the host adds after a chart named it: the chart's next Refresh measures and
// draws its text in that face, as a chart made after the face was added does.

#include "ScreenScale.h"
#include "render/RenderFixture.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>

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

void name(Orvane4_4::Orvane4Ctl& ctl)
{
    ctl.resize(600, 400);
    ctl.setTitle(QStringLiteral("A late face 0123456789"));
    ctl.TitleFont()->setName(QString::fromLatin1(kFamily));
    ctl.XScale(1)->LabelFont()->setName(QString::fromLatin1(kFamily));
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

} // namespace late_faces

// What a chart keeps of the fonts it measured: after the labels went through many
// other faces (installed ones and names nothing serves), a font named again is
// measured as it was the first time, so the chart draws the same pixels.

#include "ScreenScale.h"
#include "render/RenderFixture.h"

#include <QFontDatabase>
#include <QImage>

namespace face_measures {

using FaceMeasures = rendertest::RenderTest;

TEST_F(FaceMeasures, ALabelFontTakenThroughManyFacesAndBackDrawsAsBefore)
{
    ctl->resize(800, 600);
    ctl->setTitle(QStringLiteral("Face measures"));
    ctl->Refresh();
    const QImage before = ctl->grab().toImage();

    const std::shared_ptr<Orvane4_4::FontClass> font = ctl->XScale(1)->LabelFont();
    const QString own = font->Name();
    QStringList names = QFontDatabase::families().mid(0, 100);
    for (int i = 0; names.size() < 200; ++i)
        names << QStringLiteral("No Such Face %1").arg(i);
    for (const QString& name : names) {
        font->setName(name);
        ctl->Refresh();
    }
    font->setName(own);
    ctl->Refresh();
    const QImage after = ctl->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            differing += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels that differ from the first drawing";
    kept_test::againAtScaleTwo();
}

} // namespace face_measures

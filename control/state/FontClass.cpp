#include "Orvane4_4/FontClass.h"

#include "state/SettingInternal.h"

#include "platform/draw/Fonts.h"

namespace Orvane4_4 {

struct FontClass::Private : CheckingSetting::Private {
    QString name = QStringLiteral("Arial");
    float size = 8.0f;
    int color = 0;
    bool italic = false;
    bool bold = false;
    bool strikethru = false;
    bool underline = false;
};

// The creation defaults ("Arial", 8 points, black, no flags) are the fields'
// initial values; nothing notifies while the object is made.
FontClass::FontClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent) {}

void FontClass::setName(const QString& v)
{
    auto& d = impl<Private>();
    d.name = v;
    notifyChanged(QStringLiteral("Name"));
}

void FontClass::setSize(float v)
{
    auto& d = impl<Private>();
    // A size that no font can take would only fail later, in a drawing step that
    // does not name the font.
    if (!platform::fontSizeFits(v)) {
        ReportError(QStringLiteral("Font.Size"), QStringLiteral("Invalid input for Size."));
        return;
    }
    d.size = v;
    notifyChanged(QStringLiteral("Size"));
}

void FontClass::setColor(int v)
{
    auto& d = impl<Private>();
    d.color = v;
    notifyChanged(QStringLiteral("Color"));
}

void FontClass::setItalic(bool v)
{
    auto& d = impl<Private>();
    d.italic = v;
    notifyChanged(QStringLiteral("Italic"));
}

void FontClass::setBold(bool v)
{
    auto& d = impl<Private>();
    d.bold = v;
    notifyChanged(QStringLiteral("Bold"));
}

void FontClass::setStrikethru(bool v)
{
    auto& d = impl<Private>();
    d.strikethru = v;
    notifyChanged(QStringLiteral("Strikethru"));
}

void FontClass::setUnderline(bool v)
{
    auto& d = impl<Private>();
    d.underline = v;
    notifyChanged(QStringLiteral("Underline"));
}

QString FontClass::Name() const { return impl<Private>().name; }
float FontClass::Size() const { return impl<Private>().size; }
int FontClass::Color() const { return impl<Private>().color; }
bool FontClass::Italic() const { return impl<Private>().italic; }
bool FontClass::Bold() const { return impl<Private>().bold; }
bool FontClass::Strikethru() const { return impl<Private>().strikethru; }
bool FontClass::Underline() const { return impl<Private>().underline; }

} // namespace Orvane4_4

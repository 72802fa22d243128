/*
 * Keeps font descriptions in one process-wide table, under numbers from the same counter that
 * numbers the surfaces' device contexts and windows.
 */
#include "platform/draw/GdiObjects.h"

#include <QHash>

namespace platform {
namespace {

QHash<int, LogFont>& fontObjects()
{
    static QHash<int, LogFont> objects;
    return objects;
}

} // namespace

int newHandle()
{
    static int next = 0x1000;
    // The first handle is 0x1004, the next 0x1008; 0 stays free to mean none.
    next += 4;
    if (next <= 0)
        next = 0x1000;
    return next;
}

int CreateFontIndirect(const LogFont& logFont)
{
    const int h = newHandle();
    fontObjects().insert(h, logFont);
    return h;
}

std::optional<LogFont> fontObject(int handle)
{
    const auto& objects = fontObjects();
    const auto it = objects.constFind(handle);
    if (it == objects.constEnd())
        return std::nullopt;
    return it.value();
}

void removeFontObject(int handle)
{
    fontObjects().remove(handle);
}

} // namespace platform

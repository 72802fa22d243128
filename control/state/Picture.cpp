/*
 * Keeps one QImage in a private struct that is complete only here, hence the out-of-line
 * destructor.
 */
#include "Orvane4_4/Dispatch.h"

namespace Orvane4_4 {

struct Picture::Private {
    QImage image;
};

Picture::Picture(QImage image) : d(std::make_unique<Private>(Private{std::move(image)})) {}

Picture::~Picture() = default;

const QImage& Picture::image() const
{
    return d->image;
}

} // namespace Orvane4_4

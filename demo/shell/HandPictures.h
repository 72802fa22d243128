#pragma once
// The program's own hand pointers, an open hand over a scale that can be dragged
// and a closed hand while it is dragged, and the files they are read from.

#include <QImage>
#include <QString>

namespace tallowby {

// A 32 x 32 picture of an open (or closed) hand on a transparent ground; at a
// device pixel ratio above 1 the same drawing at that resolution (32 x 32 logical
// pixels, the ratio set on the picture).
QImage HandPicture(bool closed, qreal ratio = 1.0);
// Writes "Hand.ico" and "HandClosed.ico" into `folder`; false when either failed.
bool WriteHandCursorFiles(const QString& folder);

} // namespace tallowby

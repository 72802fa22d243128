#pragma once
// The program's own hand pointers, an open hand over a scale that can be dragged
// and a closed hand while it is dragged, and the files they are read from.

#include <QImage>
#include <QString>

namespace tallowby {

// A 32 x 32 picture of an open (or closed) hand on a transparent ground.
QImage HandPicture(bool closed);
// Writes "Hand.ico" and "HandClosed.ico" into `folder`; false when either failed.
bool WriteHandCursorFiles(const QString& folder);

} // namespace tallowby

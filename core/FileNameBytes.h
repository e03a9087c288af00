#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kestrix {

// A file name on this system is bytes, usually UTF-8 but not always (a name
// made by another program, or copied from an older system). Text made from
// such bytes by the usual conversion turns each stray byte into U+FFFD and so
// names another file. These keep every byte: a byte that starts no valid
// UTF-8 character becomes the lone surrogate U+DC80 + (byte - 0x80), which
// valid text never holds, and turns back into the same byte.

// The text of a file name given as bytes.
QString FileNameFromBytes(QByteArrayView bytes);
// The bytes of a file name made by FileNameFromBytes (or typed as text).
QByteArray FileNameToBytes(const QString& name);
// The name as a message shows it: each kept stray byte as U+FFFD.
QString ShownFileName(const QString& name);

} // namespace kestrix

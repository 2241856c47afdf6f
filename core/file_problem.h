#pragma once

#include <QString>

class QFileDevice;

namespace tvp {

// Why the file at path could not be opened for reading, in the program's language: from the error
// number the system left (errno, 0 when unknown) and what stands at the path. The system's own
// words are for the log only. (Writing: DDValFile::SaveFailureReason.)
QString ReadFailureReason(const QString& path, int error);
// Why file could not be written (opened, written or committed), in the program's language, from
// the error number the failed step left and its folder's state; the device's own words go to the
// log (as information: the failure itself is the caller's to tell).
QString WriteFailureReason(const QFileDevice& file, int error);

} // namespace tvp
